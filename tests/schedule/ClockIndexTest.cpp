// The tick looks records up by clock text instead of testing every one; whatever happens to the
// tables, what it finds due must be exactly what testing every record finds.

#include "acquaintances/AcquaintanceTable.h"
#include "acquaintances/Anniversaries.h"
#include "reminders/ReminderSchedule.h"
#include "reminders/ReminderTable.h"
#include "schedule/ClockIndex.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>

namespace {

using Rng = std::mt19937;

QString pick(Rng& rng, std::initializer_list<const char16_t*> values) {
    std::uniform_int_distribution<std::size_t> d(0, values.size() - 1);
    return QString::fromUtf16(*(values.begin() + d(rng)));
}

int below(Rng& rng, int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

// Few distinct times, so that records share them, and values a hand-edited file might hold.
QString time(Rng& rng) {
    return pick(rng, {u"08:00:00", u"08:00:01", u"12:30:00", u"23:59:59", u"", u"8:00:00"});
}

ReminderTable::Record randomReminder(Rng& rng) {
    ReminderTable::Record r;
    r.poz = QStringLiteral(u"Pripomienka %1").arg(below(rng, 1000));
    r.c = {time(rng), time(rng), time(rng), time(rng)};
    r.aktivne = pick(rng, {u"1", u"1", u"0", u""});
    r.vyber = pick(rng, {u"0", u"1", u"2", u"3", u"4", u"5", u"x", u" 1"});
    r.d = pick(rng, {u"1", u"2", u"7", u"x"});
    r.d_m = pick(rng, {u"4", u"9", u"x"});
    r.m = pick(rng, {u"2", u"0"});
    r.vt = pick(rng, {u"týždeň", u"víkend", u""});
    r.zvuk = QStringLiteral("0");
    r.cesty = QString();
    r.ps = pick(rng, {u"0", u"1"});
    return r;
}

AcquaintanceTable::Record randomPerson(Rng& rng) {
    AcquaintanceTable::Record p;
    p.mena = QStringLiteral(u"Jana");
    p.priezviska = QStringLiteral(u"Nováková %1").arg(below(rng, 1000));
    p.dni = pick(rng, {u"5", u"6", u"12", u"x"});
    p.mesiace = pick(rng, {u"3", u"4"});
    p.v1 = pick(rng, {u"0", u"1", u"2", u"3", u"4"});
    p.v2 = pick(rng, {u"0", u"1", u"2", u"3"});
    p.c1 = time(rng);
    p.c2 = time(rng);
    p.meniny = pick(rng, {u"0", u"1"});
    p.postart = QStringLiteral("0");
    p.cest = QString();
    p.zvk = QStringLiteral("0");
    p.men = pick(rng, {u"5.3", u"6.3", u"12.3", u""});
    return p;
}

const QList<QDate> dates{QDate(2007, 3, 5), QDate(2007, 3, 10), QDate(2007, 3, 11)};

QList<int> dueByScan(const ReminderTable& t, const QString& text, const QDate& date) {
    QList<int> due;
    for (int k = 0; k < t.count(); ++k)
        if (reminderDueAt(t, k, text, date)) due.append(k);
    return due;
}

QList<int> dueByIndex(const ReminderTable& t, const QString& text, const QDate& date) {
    QList<int> due;
    for (int k : t.candidatesAt(text))
        if (reminderDueAt(t, k, text, date)) due.append(k);
    return due;
}

QList<Announcement> announcedByScan(const AcquaintanceTable& t, const QString& text,
                                    const DayKeys& keys) {
    QList<Announcement> out;
    for (int r = 0; r < t.count(); ++r) out += timedCheck(t, r, text, keys);
    return out;
}

QList<Announcement> announcedByIndex(const AcquaintanceTable& t, const QString& text,
                                     const DayKeys& keys) {
    QList<Announcement> out;
    for (int r : t.candidatesAt(text)) out += timedCheck(t, r, text, keys);
    return out;
}

const QStringList texts{QStringLiteral("08:00:00"),
                        QStringLiteral("08:00:01"),
                        QStringLiteral("12:30:00"),
                        QStringLiteral("23:59:59"),
                        QStringLiteral("8:00:00"),
                        QStringLiteral("10:00:00"),
                        QString()};

void expectSameAsScan(const ReminderTable& r, const AcquaintanceTable& a, const QString& step) {
    for (const QDate& date : dates) {
        const DayKeys keys = dayKeys(date.day(), date.month(), monthLengths(date.year()));
        for (const QString& text : texts) {
            ASSERT_EQ(dueByIndex(r, text, date), dueByScan(r, text, date))
                << step.toStdString() << " at " << text.toStdString();
            ASSERT_EQ(announcedByIndex(a, text, keys), announcedByScan(a, text, keys))
                << step.toStdString() << " at " << text.toStdString();
        }
    }
}

// A data folder in dir with both tables' folders in it.
QString makeDataFolder(const QTemporaryDir& dir) {
    QDir().mkpath(ReminderTable::folder(dir.path()));
    QDir().mkpath(AcquaintanceTable::folder(dir.path()));
    return dir.path();
}

class ClockIndexPin : public ::testing::TestWithParam<unsigned> {};

TEST_P(ClockIndexPin, RandomMutationsFindWhatAScanFinds) {
    Rng rng(GetParam());
    QTemporaryDir dir;
    const QString data = makeDataFolder(dir);
    ReminderTable reminders;
    AcquaintanceTable people;
    reminders.save(data);
    people.save(data);

    for (int step = 0; step < 300; ++step) {
        const int op = below(rng, 10);
        QString what;
        const int n = reminders.count();
        const int m = people.count();
        switch (op) {
            case 0:
            case 1:
                what = QStringLiteral("append");
                reminders.append(randomReminder(rng));
                people.append(randomPerson(rng));
                break;
            case 2:
                what = QStringLiteral("replace");
                if (n > 0) reminders.replace(below(rng, n), randomReminder(rng));
                // Up to two rows past the end: the acquaintance table pads up to the row.
                people.replace(below(rng, m + 3), randomPerson(rng));
                break;
            case 3:
                what = QStringLiteral("remove");
                if (n > 0) reminders.remove(below(rng, n));
                people.remove(below(rng, m + 1));
                break;
            case 4:
                what = QStringLiteral("deactivate");
                if (n > 0) reminders.deactivate(below(rng, n), data);
                break;
            case 5:
                what = QStringLiteral("save");
                reminders.save(data);
                people.save(data);
                break;
            case 6:
                what = QStringLiteral("load");
                reminders.load(data);
                people.load(data);
                break;
            case 7:
                if (below(rng, 4) == 0) {
                    what = QStringLiteral("clear");
                    reminders.clearAll(data);
                    people.clearAll(data);
                } else {
                    what = QStringLiteral("append");
                    reminders.append(randomReminder(rng));
                    people.append(randomPerson(rng));
                }
                break;
            default:
                what = QStringLiteral("append");
                reminders.append(randomReminder(rng));
                people.append(randomPerson(rng));
                break;
        }
        // A loaded table makes its index at the first look: now and then a change comes first.
        if (op == 6 && below(rng, 2) == 0) continue;
        expectSameAsScan(reminders, people, QStringLiteral("step %1 (%2)").arg(step).arg(what));
        if (HasFatalFailure()) return;
    }

    // Every second around the times the tables hold, not only those times.
    const QDate date = dates.first();
    const DayKeys keys = dayKeys(date.day(), date.month(), monthLengths(date.year()));
    for (const QTime& from : {QTime(7, 58, 0), QTime(12, 28, 0), QTime(23, 57, 0)}) {
        for (int s = 0; s < 180; ++s) {
            const QString text = from.addSecs(s).toString(QStringLiteral("HH:mm:ss"));
            ASSERT_EQ(dueByIndex(reminders, text, date), dueByScan(reminders, text, date))
                << text.toStdString();
            ASSERT_EQ(announcedByIndex(people, text, keys), announcedByScan(people, text, keys))
                << text.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ClockIndexPin, ::testing::Values(1u, 2u, 3u, 4u));

// A load pads the files shorter than the others, or missing, with empty values: the index made
// from what it read must find what a scan finds. Large enough tables to be read side by side.
TEST(ClockIndexPin, ALoadOfFilesOfUnequalLengthFindsWhatAScanFinds) {
    Rng rng(9);
    QTemporaryDir dir;
    const QString data = makeDataFolder(dir);
    {
        ReminderTable reminders;
        AcquaintanceTable people;
        for (int i = 0; i < 3000; ++i) {
            reminders.append(randomReminder(rng));
            people.append(randomPerson(rng));
        }
        reminders.save(data);
        people.save(data);
    }
    const auto keepLines = [](const QString& path, int lines) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> all = file.readAll().split('\n');
        file.close();
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (int i = 0; i < lines; ++i) file.write(all.at(i) + '\n');
    };
    const QString reminderFolder = ReminderTable::folder(data) + u'/';
    const QString peopleFolder = AcquaintanceTable::folder(data) + u'/';
    for (const int shortBy : {0, 1, 700}) {
        SCOPED_TRACE(shortBy);
        keepLines(reminderFolder + QStringLiteral("aktivne.dat"), 3000 - shortBy);
        keepLines(reminderFolder + QStringLiteral("c.dat"), 4 * (2900 - shortBy) + 1);
        keepLines(peopleFolder + QStringLiteral("c2.dat"), 3000 - 2 * shortBy);
        if (shortBy == 700) {
            QFile::remove(reminderFolder + QStringLiteral("vyber.dat"));
            QFile::remove(peopleFolder + QStringLiteral("c1.dat"));
        }
        ReminderTable reminders;
        AcquaintanceTable people;
        reminders.load(data);
        people.load(data);
        ASSERT_EQ(reminders.count(), 3000);
        ASSERT_EQ(people.count(), 3000);
        expectSameAsScan(reminders, people, QStringLiteral("load"));
        if (HasFatalFailure()) return;
    }
}

// A load has the index made on a worker while the window goes on reading the columns, which
// decodes their texts: with times all different, c stays undecoded after the load, so both
// sides decode (the ThreadSanitizer run sees a shared column here). A change before the first
// look lands in the index the worker made.
TEST(ClockIndexPin, TheIndexMadeWhileTheColumnsAreReadFindsWhatAScanFinds) {
    QTemporaryDir dir;
    const QString data = makeDataFolder(dir);
    const auto distinct = [](int i, int slot) {
        return QTime(0, 0).addSecs((4 * i + slot) % 86400).toString(QStringLiteral("HH:mm:ss"));
    };
    {
        ReminderTable reminders;
        AcquaintanceTable people;
        Rng rng(5);
        for (int i = 0; i < 3000; ++i) {
            ReminderTable::Record r = randomReminder(rng);
            r.c = {distinct(i, 0), distinct(i, 1), distinct(i, 2), distinct(i, 3)};
            r.aktivne = QStringLiteral("1");
            r.vyber = QStringLiteral("1");
            reminders.append(r);
            AcquaintanceTable::Record p = randomPerson(rng);
            p.c1 = distinct(i, 0);
            p.c2 = distinct(i, 1);
            people.append(p);
        }
        reminders.save(data);
        people.save(data);
    }
    for (const bool changeFirst : {false, true}) {
        SCOPED_TRACE(changeFirst);
        ReminderTable reminders;
        AcquaintanceTable people;
        reminders.load(data);
        people.load(data);
        qsizetype read = 0;
        for (const QString& t : reminders.c) read += t.size();
        for (const QString& t : reminders.aktivne) read += t.size();
        for (const QString& t : people.c1) read += t.size();
        for (const QString& t : people.c2) read += t.size();
        EXPECT_GT(read, 0);
        if (changeFirst) {
            ReminderTable::Record r = reminders.record(7);
            r.c[0] = QStringLiteral("08:00:00");
            reminders.replace(7, r);
            reminders.remove(0);
            people.remove(0);
            AcquaintanceTable::Record p = people.record(9);
            p.c2 = QStringLiteral("12:30:00");
            people.append(p);
        }
        expectSameAsScan(reminders, people, QStringLiteral("load"));
        if (HasFatalFailure()) return;
        const int k = changeFirst ? 999 : 1000;
        EXPECT_EQ(reminders.candidatesAt(reminderDueTime(reminders, k)), QList<int>{k});
    }
}

// The index on its own: rows move up when one before them goes, a row with the same key twice
// is found once, and a key that changes leaves the old one.
TEST(ClockIndex, KeepsRowsInStepWithTheTable) {
    const QString a = QStringLiteral("08:00:00");
    const QString b = QStringLiteral("09:00:00");
    ClockIndex index(2);
    index.appendRow({a, a});
    index.appendRow({b, QString()});
    index.appendRow({a, b});
    EXPECT_EQ(index.rows(a), (QList<int>{0, 2}));
    EXPECT_EQ(index.rows(b), (QList<int>{1, 2}));
    EXPECT_TRUE(index.rows(QString()).isEmpty());

    index.removeRow(0);
    EXPECT_EQ(index.rows(a), (QList<int>{1}));
    EXPECT_EQ(index.rows(b), (QList<int>{0, 1}));

    index.setRow(1, {b, b});
    EXPECT_TRUE(index.rows(a).isEmpty());
    EXPECT_EQ(index.rows(b), (QList<int>{0, 1}));
    index.setRow(0, {a, QString()});
    EXPECT_EQ(index.rows(a), (QList<int>{0}));
    EXPECT_EQ(index.rows(b), (QList<int>{1}));
    EXPECT_EQ(index.rowCount(), 2);
}

// The index against a plain list of rows: thousands of rows on three texts, so that each text's
// rows span many runs and the rows' places many groups, and deletes at the first, the last and
// any row, down to the only one and none, mixed with rows added and changed. Whatever the mix,
// each text's rows must be what a look at every row finds.
TEST(ClockIndex, RandomChangesFindWhatALookAtEveryRowFinds) {
    const QStringList keys{QStringLiteral("08:00:00"), QStringLiteral("09:00:00"),
                           QStringLiteral("10:00:00"), QString()};
    Rng rng(3);
    // Mostly the first text, as when every reminder fires at one time.
    const auto key = [&] { return keys.at(below(rng, 8) < 5 ? 0 : below(rng, keys.size())); };
    ClockIndex index(2);
    QList<std::array<QString, 2>> model;
    const auto expectSame = [&](int step) {
        ASSERT_EQ(index.rowCount(), model.size()) << "step " << step;
        QStringList inUse;
        for (const QString& text : keys) {
            QList<int> expected;
            for (int r = 0; r < model.size(); ++r)
                if (!text.isEmpty() && (model[r][0] == text || model[r][1] == text))
                    expected.append(r);
            ASSERT_EQ(index.rows(text), expected) << "step " << step << " " << text.toStdString();
            if (!expected.isEmpty()) inUse.append(text);
        }
        QStringList texts = index.texts();
        texts.sort();
        ASSERT_EQ(texts, inUse) << "step " << step;
    };
    std::vector<int> numbers;
    for (int r = 0; r < 3000; ++r) {
        model.append({key(), key()});
        numbers.push_back(index.numberOf(model.last()[0]));
        numbers.push_back(index.numberOf(model.last()[1]));
    }
    index.appendRows(numbers);
    expectSame(-1);
    for (int step = 0; step < 1000 && !HasFatalFailure(); ++step) {
        const int n = int(model.size());
        const int op = n == 0 ? 0 : below(rng, 10);
        if (op < 2) {
            model.append({key(), key()});
            index.appendRow({model.last()[0], model.last()[1]});
        } else if (op < 4) {
            const int r = below(rng, n);
            model[r] = {key(), key()};
            index.setRow(r, {model[r][0], model[r][1]});
        } else {
            const int pick = below(rng, 3);
            const int r = pick == 0 ? 0 : pick == 1 ? n - 1 : below(rng, n);
            model.removeAt(r);
            index.removeRow(r);
        }
        expectSame(step);
        // Once, the rows go down to the only one and none, and come again.
        if (step == 500) {
            while (model.size() > 1) {
                const int r = below(rng, int(model.size()));
                model.removeAt(r);
                index.removeRow(r);
            }
            expectSame(step);
            model.removeAt(0);
            index.removeRow(0);
            expectSame(step);
            for (int r = 0; r < 3000; ++r) {
                model.append({key(), key()});
                index.appendRow({model.last()[0], model.last()[1]});
            }
            expectSame(step);
        }
    }
}

// A text's places, taken and given in the middle, around runs that fill up and split and runs
// that empty or join the next, read as the plain set of them.
TEST(ClockIndex, PlacesReadAsTheirSet) {
    Rng rng(4);
    ClockIndex::Places places;
    std::set<int> model;
    const auto same = [&] {
        std::vector<int> read;
        places.forEach([&](int place) { read.push_back(place); });
        return read == std::vector<int>(model.begin(), model.end()) &&
               places.size() == qsizetype(model.size());
    };
    // Every third place first, in one go: then the gaps are filled in the middle.
    const int span = int(4 * ClockIndex::Places::runLength);
    for (int p = 0; p < span; p += 3) {
        places.append(p);
        model.insert(p);
    }
    for (int step = 0; step < 12000; ++step) {
        const int p = below(rng, span);
        // Filling up first, then mostly emptying, and a place given twice or taken while absent.
        if (step < 5000 || below(rng, 4) == 0) {
            places.insert(p);
            model.insert(p);
        } else {
            places.erase(p);
            model.erase(p);
        }
        ASSERT_TRUE(same()) << "step " << step;
    }
    for (const int p : std::vector<int>(model.begin(), model.end())) places.erase(p);
    EXPECT_TRUE(places.isEmpty());
    places.insert(7);
    EXPECT_EQ(places.size(), 1);
}

}  // namespace
