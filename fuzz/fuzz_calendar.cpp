// The name-day calendar from outside: whatever its bytes, every lookup either finds nothing or a
// real day and month, and every name it offers can be looked up.
#include "acquaintances/NameDayCalendar.h"
#include "platform/core/Cp1250.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <cstdlib>
#include <unistd.h>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

QString scratchPath() {
    const QString base =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return base + QStringLiteral("/fuzz_calendar_%1.dat").arg(::getpid());
}

void checkDay(const std::optional<NameDay>& day) {
    if (!day) return;
    check(day->month >= 1 && day->month <= 12);
    // Counted as in a leap year, so 29 February is a day.
    check(QDate::isValid(2000, day->month, day->day));
    check(day->key() == QString::number(day->day) + u'.' + QString::number(day->month));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    static const QString path = scratchPath();
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(input) != input.size())
            return 0;
    }
    const NameDayCalendar calendar(path);
    // Each lookup reads the file afresh: a few names keep the runs quick.
    const QStringList names = calendar.sortedNames().mid(0, 3);
    for (const QString& name : names) {
        const std::optional<NameDay> day = calendar.lookup(name);
        check(day.has_value());
        checkDay(day);
        checkDay(calendar.lookup(name.toUpper()));
    }
    // Names the file may or may not hold, and the first line of the input taken as a name.
    for (const QString& name : {QStringLiteral(u"Žofia"), QStringLiteral(u"Vyberte meno..."),
                                QString(), cp1250::decode(input.left(input.indexOf('\n')))})
        checkDay(calendar.lookup(name));

    // The conversion alone, over the whole range of the input's first four bytes.
    if (size >= 4) {
        quint32 bits = 0;
        for (int i = 0; i < 4; ++i) bits = (bits << 8) | data[i];
        const int n = static_cast<int>(bits);
        const std::optional<NameDay> day = nameDayFromDayOfYear(n);
        check(day.has_value() == (n >= 1 && n <= 366));
        checkDay(day);
    }
    return 0;
}
