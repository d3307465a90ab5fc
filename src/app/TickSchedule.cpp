#include "TickSchedule.h"

#include "platform/core/TimeFormat.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

constexpr qint64 secondsPerDay = 86400;
constexpr qint64 julianDayOfEpoch = 2440588;  // 1 January 1970
// A forward step of the local time larger than this between two seconds is not a zone's change
// but a broken zone description: its local times are not tested one by one.
constexpr qint64 longestSkip = 3 * 3600;

qint64 floorDiv(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// An item as a number of 40 bits: its row (below 2^32), kind, birthday and lead code.
quint64 itemKey(const DueItem& item) {
    return (static_cast<quint64>(static_cast<quint32>(item.number)) << 8) |
           (static_cast<quint64>(item.kind) << 6) | (item.birthday ? 0x20u : 0u) |
           (static_cast<quint64>(item.code) & 0x1f);
}

QString formatKey(const TimeFormat& f) {
    return f.longPattern() + QChar(0) + f.amString() + QChar(0) + f.pmString();
}

}  // namespace

TickSchedule::TickSchedule(const TimeFormat& format, QTimeZone zone)
    : format(format), zone(std::move(zone)) {}

void TickSchedule::start(qint64 epochMs) {
    last = floorDiv(epochMs, 1000) - 1;
    restart();
}

void TickSchedule::restart() {
    prevEpoch.reset();
    prevText.clear();
    prevDate = QDate();
}

TickSchedule::Local TickSchedule::localOfWall(qint64 wall) const {
    const qint64 day = floorDiv(wall, secondsPerDay);
    Local l;
    l.date = QDate::fromJulianDay(julianDayOfEpoch + day);
    l.secOfDay = static_cast<int>(wall - day * secondsPerDay);
    l.wall = wall;
    return l;
}

TickSchedule::Local TickSchedule::localOf(qint64 epochSecond) {
    if (epochSecond < offsetFrom || epochSecond >= offsetUntil) {
        // Asking the zone is slow; its offset holds until its next transition.
        const QDateTime utc = QDateTime::fromSecsSinceEpoch(epochSecond, QTimeZone::utc());
        offset = zone.offsetFromUtc(utc);
        offsetFrom = epochSecond;
        offsetUntil = std::numeric_limits<qint64>::max();
        if (zone.hasTransitions()) {
            const QTimeZone::OffsetData next = zone.nextTransition(utc);
            if (next.atUtc.isValid()) offsetUntil = next.atUtc.toSecsSinceEpoch();
        }
    }
    return localOfWall(epochSecond + offset);
}

const QString& TickSchedule::textOf(int secOfDay) {
    if (!texts) {
        // Shared by every schedule of the same format: making a day's texts is not free.
        static QHash<QString, std::shared_ptr<DayTexts>> byFormat;
        auto& shared = byFormat[textsKey];
        if (!shared) shared = std::make_shared<DayTexts>();
        texts = shared;
    }
    std::unique_ptr<QString[]>& hour = texts->hours[static_cast<size_t>(secOfDay / 3600)];
    if (!hour) hour = std::make_unique<QString[]>(3600);
    QString& t = hour[secOfDay % 3600];
    if (t.isNull()) t = format.clockText(QTime::fromMSecsSinceStartOfDay(secOfDay * 1000));
    return t;
}

std::vector<std::pair<int, QString>> TickSchedule::runStarts(const QSet<QString>& used, bool all) {
    std::vector<std::pair<int, QString>> starts;
    for (int t = 1; t < secondsPerDay; ++t) {
        const QString& text = textOf(t);
        if (text != textOf(t - 1) && (all || used.contains(text))) starts.emplace_back(t, text);
    }
    return starts;
}

void TickSchedule::visit(qint64 epochSecond, const RunVisitor& run, bool missed) {
    const Local l = localOf(epochSecond);
    if (prevEpoch && epochSecond == *prevEpoch + 1 && l.wall > prevWall + 1 &&
        l.wall - prevWall <= longestSkip) {
        // Local times the zone skips (spring): tested now, at the first second after them.
        for (qint64 w = prevWall + 1; w < l.wall; ++w) {
            const Local k = localOfWall(w);
            const QString& t = textOf(k.secOfDay);
            if (t != prevText || k.date != prevDate)
                run(TickRun{t, k.date, epochSecond, missed}, false);
            prevText = t;
            prevDate = k.date;
        }
    }
    // A local time that comes again (the repeated autumn hour, the clock set back) is tested
    // again; what of it was shown already is left out where it is due.
    const QString& t = textOf(l.secOfDay);
    if (t != prevText || l.date != prevDate) run(TickRun{t, l.date, epochSecond, missed}, !missed);
    prevText = t;
    prevDate = l.date;
    prevWall = l.wall;
    prevEpoch = epochSecond;
}

void TickSchedule::keepDaysFor(const QDate& date) {
    const qint64 day = date.toJulianDay();
    if (latestDay != 0 && day >= latestDay - 1 && day <= latestDay) return;
    // Forward, the days before the one before drop out. Back by more than a day, the days kept
    // lie ahead of the clock: the memory starts afresh from the day it shows.
    const bool back = latestDay != 0 && day < latestDay;
    latestDay = day;
    for (ShownDay& d : shown) {
        if (d.julianDay == 0 || (!back && d.julianDay >= day - 1)) continue;
        d = ShownDay();
    }
}

TickSchedule::ShownDay* TickSchedule::shownDay(const QDate& date) {
    const qint64 day = date.toJulianDay();
    for (ShownDay& d : shown)
        if (d.julianDay == day) return &d;
    return nullptr;
}

bool TickSchedule::markShown(const TickRun& run, const DueItem& item) {
    keepDaysFor(run.date);
    ShownDay* day = shownDay(run.date);
    if (!day) {
        // keepDaysFor leaves at most the other kept day in use.
        day = shown[0].julianDay == 0 ? &shown[0] : &shown[1];
        *day = ShownDay();
        day->julianDay = run.date.toJulianDay();
    }
    auto id = day->textIds.constFind(run.clockText);
    if (id == day->textIds.cend())
        id = day->textIds.insert(run.clockText, static_cast<quint32>(day->textIds.size()));
    const quint64 key = (itemKey(item) << 24) | *id;
    if (day->keys.contains(key)) return false;
    day->keys.insert(key);
    return true;
}

void TickSchedule::forget(const TickRun& run, const DueItem& item) {
    ShownDay* day = shownDay(run.date);
    if (!day) return;
    const auto id = day->textIds.constFind(run.clockText);
    if (id != day->textIds.cend()) day->keys.remove((itemKey(item) << 24) | *id);
}

qsizetype TickSchedule::remembered() const {
    qsizetype n = 0;
    for (const ShownDay& d : shown) n += d.keys.size();
    return n;
}

QList<TickSecond> TickSchedule::advance(qint64 nowMs, const DueQuery& due,
                                        const TextsInUse& inUse) {
    const QString key = formatKey(format);
    if (key != textsKey) {
        texts.reset();
        textsKey = key;
    }
    const qint64 now = floorDiv(nowMs, 1000);
    QList<TickSecond> out;
    auto secondAt = [this](qint64 s) {
        const Local l = localOf(s);
        TickSecond sec;
        sec.date = l.date;
        sec.time = QTime::fromMSecsSinceStartOfDay(l.secOfDay * 1000);
        sec.clockText = textOf(l.secOfDay);
        return sec;
    };
    if (!last) {
        last = now - 1;
        restart();
    }

    std::optional<QSet<QString>> used;
    auto collect = [&](QList<Opening>& into) {
        return [this, &into, &used, &due, &inUse](const TickRun& r, bool direct) {
            if (!direct && inUse) {
                if (!used) used = inUse();
                if (!used->contains(r.clockText)) return;
            }
            for (const DueItem& item : due(r.clockText, r.date))
                if (markShown(r, item)) into.append(Opening{item, r});
        };
    };

    if (now <= *last) {
        // The same second again (a doubled tick) is done. The clock set back goes on from the
        // second it shows; what it passes again was shown or is shown now.
        if (now == *last) return out;
        last = now;
        TickSecond sec = secondAt(now);
        visit(now, collect(sec.openings), false);
        out.append(std::move(sec));
        return out;
    }

    const qint64 first = *last + 1;
    last = now;
    if (now - first < catchUpSeconds) {
        for (qint64 s = first; s <= now; ++s) {
            TickSecond sec = secondAt(s);
            visit(s, collect(sec.openings), false);
            out.append(std::move(sec));
        }
        return out;
    }

    // A gap: what fell into it opens now, marked as missed.
    qint64 from = first;
    if (now - from > lookBackDays * secondsPerDay) {
        from = now - lookBackDays * secondsPerDay;
        restart();
    }
    QList<Opening> missed;
    const auto intoMissed = collect(missed);
    const std::vector<std::pair<int, QString>> starts =
        runStarts(inUse ? inUse() : QSet<QString>(), !inUse);
    for (qint64 s = from; s < now;) {
        const Local l = localOf(s);
        visit(s, intoMissed, true);
        // The rest of a local day without a change of the zone's offset goes as every day does:
        // its runs start where the day's table of clock texts says, so a long gap costs a few
        // steps a day, not one a second. A repeated hour is such a stretch too.
        const qint64 end = std::min({now, offsetUntil, s + secondsPerDay - l.secOfDay});
        if (end - s > 1) {
            const int t0 = l.secOfDay;
            const int t1 = t0 + static_cast<int>(end - s);
            auto it = std::upper_bound(starts.begin(), starts.end(), t0,
                                       [](int t, const auto& start) { return t < start.first; });
            for (; it != starts.end() && it->first < t1; ++it)
                intoMissed(TickRun{it->second, l.date, s + (it->first - t0), true}, false);
            const Local lastOne = localOfWall(l.wall + (end - 1 - s));
            prevText = textOf(lastOne.secOfDay);
            prevDate = lastOne.date;
            prevWall = lastOne.wall;
            prevEpoch = end - 1;
        }
        s = end;
    }
    TickSecond sec = secondAt(now);
    sec.openings = std::move(missed);
    visit(now, collect(sec.openings), false);
    if (now - first > missedAllSeconds) {
        // Only the last occurrence of each, which may be the one of this second. The others
        // were not shown, so they are not remembered as shown.
        QList<Opening> kept;
        QSet<quint64> seen;
        for (qsizetype i = sec.openings.size() - 1; i >= 0; --i) {
            const Opening& o = sec.openings.at(i);
            const quint64 k = itemKey(o.item);
            if (seen.contains(k)) {
                forget(o.run, o.item);
                continue;
            }
            seen.insert(k);
            kept.append(o);
        }
        std::reverse(kept.begin(), kept.end());
        sec.openings = std::move(kept);
    }
    out.append(std::move(sec));
    return out;
}

QString missedNote(const TickRun& run, const QDate& today) {
    if (run.date == today) return QStringLiteral(u"zmeškané o %1").arg(run.clockText);
    return QStringLiteral(u"zmeškané %1.%2.%3 o %4")
        .arg(run.date.day())
        .arg(run.date.month())
        .arg(run.date.year())
        .arg(run.clockText);
}
