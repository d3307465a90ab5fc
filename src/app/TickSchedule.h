#pragma once

#include <QDate>
#include <QHash>
#include <QTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QTimeZone>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TimeFormat;

// One thing that falls due at a clock text: a reminder (its 1-based record number), the quick
// reminder, or an anniversary of an acquaintance (row, birthday or name day, lead code).
struct DueItem {
    enum class Kind { Reminder, QuickNotice, Announcement };
    Kind kind = Kind::Reminder;
    int number = 0;  // record number of a reminder, row of an acquaintance
    bool birthday = true;
    int code = 0;
    bool operator==(const DueItem&) const = default;
};

// A run of consecutive seconds with the same clock text on the same day. What is due at a clock
// text is tested once per run, so a time format without seconds does not fire sixty times.
struct TickRun {
    QString clockText;
    QDate date;              // the local date of the run
    qint64 epochSecond = 0;  // the second at which it is tested
    bool missed = false;     // it fell into a gap no tick saw (sleep, a stopped program)
};

// One due item to open, with the run it fell due in.
struct Opening {
    DueItem item;
    TickRun run;
};

// One second as the tick handles it: the clock labels show it, the alert text blinks once, and
// the openings are made in this order.
struct TickSecond {
    QDate date;
    QTime time;
    QString clockText;
    QList<Opening> openings;
};

// The tick's bookkeeping: which seconds a timer event handles, which runs of clock texts are
// tested in them, and which occurrences (an item, its local date, its clock text) have been
// shown. Kept in seconds since the epoch, so that a repeated or skipped local hour cannot confuse
// it; the local date and clock text are derived for each second.
//
// - Every second after the last one handled is handled once, up to now, at most catchUpSeconds
//   back. The start's own second is handled by the first tick.
// - A gap longer than that (sleep, a stopped process, the clock put forward) is walked too: what
//   fell due in it opens right away, marked as missed; after more than missedAllSeconds only the
//   last occurrence of each item. The walk looks back at most lookBackDays.
// - Each occurrence opens at most once. The clock set back (seconds or hours) goes on from the
//   second it now shows: the seconds it passes again open what was not yet shown on their day
//   (a record made meanwhile) and nothing that was. So a local hour that repeats (autumn) opens
//   each time of day once, in its first pass if the program ran then, else in its second; local
//   times that never occur (spring) are tested at the first second after them.
// - The shown occurrences are remembered for the latest local date handled and the one before
//   it; a clock set back further than that starts its memory afresh.
class TickSchedule {
public:
    static constexpr qint64 catchUpSeconds = 60;
    static constexpr qint64 missedAllSeconds = 24 * 3600;
    static constexpr qint64 lookBackDays = 366;

    // What is due in a run, in opening order.
    using DueQuery = std::function<QList<DueItem>(const QString& clockText, const QDate& date)>;
    // Every clock text something is set for; runs found in a gap or a skipped hour with any other
    // text are not tested, which keeps a long gap cheap.
    using TextsInUse = std::function<QSet<QString>()>;

    explicit TickSchedule(const TimeFormat& format, QTimeZone zone = QTimeZone::systemTimeZone());

    // The program started at epochMs: the first tick handles that second too.
    void start(qint64 epochMs);

    // What a timer event at nowMs handles, in order. The bookkeeping moves on before the caller
    // opens anything, so a tick that runs inside an opening (a message box's loop) goes on from
    // here and nothing is handled twice.
    QList<TickSecond> advance(qint64 nowMs, const DueQuery& due, const TextsInUse& inUse);

    // The last second handled, in seconds since the epoch.
    std::optional<qint64> lastHandled() const { return last; }
    // How many shown occurrences are remembered.
    qsizetype remembered() const;

private:
    struct Local {
        QDate date;
        int secOfDay = 0;
        qint64 wall = 0;  // local seconds since the epoch
    };
    using RunVisitor = std::function<void(const TickRun&, bool direct)>;
    Local localOf(qint64 epochSecond);
    Local localOfWall(qint64 wall) const;
    const QString& textOf(int secOfDay);
    // The seconds of a day (after its first) at which a run of a text in used starts.
    std::vector<std::pair<int, QString>> runStarts(const QSet<QString>& used, bool all);
    void restart();
    // Feeds one second: calls run for each run that starts with it. direct is false for a second
    // of a gap, whose runs are filtered by the texts in use.
    void visit(qint64 epochSecond, const RunVisitor& run, bool missed);

    // The occurrences shown on one local date. A key is an item's key and the number its clock
    // text was given that day (in order of first use; a day has far fewer than 2^24 texts).
    struct ShownDay {
        qint64 julianDay = 0;  // 0: unused
        QHash<QString, quint32> textIds;
        QSet<quint64> keys;
    };
    // Keeps the days a run of this date may need: the date and the one before it.
    void keepDaysFor(const QDate& date);
    ShownDay* shownDay(const QDate& date);
    // Notes an occurrence as shown; false when it was already.
    bool markShown(const TickRun& run, const DueItem& item);
    void forget(const TickRun& run, const DueItem& item);

    const TimeFormat& format;
    QTimeZone zone;
    std::optional<qint64> last;

    // The run in progress: its second, its local time, its text and date.
    std::optional<qint64> prevEpoch;
    qint64 prevWall = 0;
    QString prevText;
    QDate prevDate;

    std::array<ShownDay, 2> shown;
    qint64 latestDay = 0;  // the latest julian day kept in shown; 0 before the first

    // The zone's offset, valid for [offsetFrom, offsetUntil).
    qint64 offsetFrom = 1;
    qint64 offsetUntil = 0;
    int offset = 0;

    // The clock text of every second of the day, made as needed, for the format of textsKey. An
    // hour's slots are made with its first text: a whole day of empty slots, 2 MB, would sit in
    // memory from the start while the clock shows a few seconds of it.
    struct DayTexts {
        std::array<std::unique_ptr<QString[]>, 24> hours;
    };
    std::shared_ptr<DayTexts> texts;
    QString textsKey;
};

// The note of a missed opening in its window: "zmeškané o 08:00:00", with the date when it was
// not today.
QString missedNote(const TickRun& run, const QDate& today);
