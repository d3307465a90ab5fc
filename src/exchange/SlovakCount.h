#pragma once

#include <QString>

// A count with its noun in the Slovak form the number takes: one for 1, few for 2 to 4, many for
// 0 and 5 on ("1 deň", "3 dni", "5 dní"). %1 in the forms stands for the number.
inline QString slovakCount(long long n, const QString& one, const QString& few,
                           const QString& many) {
    const QString& form = n == 1 ? one : (n >= 2 && n <= 4 ? few : many);
    return QString(form).arg(n);
}
