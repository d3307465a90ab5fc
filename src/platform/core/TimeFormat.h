#pragma once

#include <QString>
#include <QTime>
#include <optional>

// The desktop's time-of-day format: the long time pattern, the time separator and the AM/PM
// markers, as the C library's LC_TIME gives them. The pattern uses the strftime conversions that
// time formats are made of: %H %k %I %l %M %S %p %P %T %R %r, and %% for a percent sign.
class TimeFormat {
public:
    TimeFormat(QString longPattern, QChar separator, QString am, QString pm);

    // From nl_langinfo(T_FMT), AM_STR and PM_STR of the current LC_TIME.
    static TimeFormat fromSystem();

    // The character between the hours and the minutes of a pattern; ':' when there is none.
    static QChar separatorOf(const QString& pattern);

    const QString& longPattern() const { return pattern; }
    QChar separator() const { return sep; }
    const QString& amString() const { return am; }
    const QString& pmString() const { return pm; }

    // The clock text of a time: the time in the long pattern (seconds are whole seconds).
    QString clockText(const QTime& time) const;
    // The longest clock text of the day (the AM and PM markers may differ in length).
    QString longestClockText() const;

    // Reads a typed time: an hour and minutes, optionally seconds, joined by the separator (a bare
    // hour such as "14" is refused), optional blanks around the parts, an optional AM or PM marker
    // (case-insensitive) before or after; hours 0 to 23 (1 to 12 with a marker), minutes and
    // seconds 0 to 59. nullopt when the text cannot be read so.
    std::optional<QTime> parse(const QString& text) const;

private:
    QString pattern;
    QChar sep;
    QString am;
    QString pm;
};
