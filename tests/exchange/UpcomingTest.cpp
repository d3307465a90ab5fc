#include "exchange/Upcoming.h"
#include "reminders/ReminderTable.h"
#include "../acquaintances/AcquaintanceFiles.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(HowSoon, TakesTheSlovakFormOfTheNumber) {
    const std::pair<int, QString> cases[] = {
        {0, u"dnes"_s},      {1, u"zajtra"_s},   {2, u"o 2 dni"_s},   {3, u"o 3 dni"_s},
        {4, u"o 4 dni"_s},   {5, u"o 5 dní"_s},  {11, u"o 11 dní"_s}, {21, u"o 21 dní"_s},
        {22, u"o 22 dní"_s}, {29, u"o 29 dní"_s}};
    for (const auto& [days, text] : cases) EXPECT_EQ(upcoming::howSoon(days), text) << days;
}

class Next30Days : public ::testing::Test {
protected:
    AcquaintanceTable people;
    ReminderTable reminders;

    void SetUp() override {
        auto add = [&](const QString& name, int day, int month, const QString& nameDay) {
            auto r = acquaintancefiles::person(name, u"X"_s);
            r.dni = QString::number(day);
            r.mesiace = QString::number(month);
            r.men = nameDay;
            r.meniny = nameDay.isEmpty() ? u"0"_s : u"1"_s;
            people.append(r);
        };
        add(u"Dnes"_s, 20, 2, QString());
        add(u"Vcera"_s, 19, 2, QString());  // a year away
        add(u"Leap"_s, 29, 2, u"21.2"_s);
        add(u"Marec"_s, 20, 3,
            QString());  // the last of the 30 days from 20 February in a leap year
        ReminderTable::Record weekly;
        weekly.poz = u"Pondelok"_s;
        weekly.aktivne = u"1"_s;
        weekly.vyber = u"2"_s;
        weekly.d = u"2"_s;
        weekly.c[1] = u"19:00:00"_s;
        weekly.d_m = weekly.m = weekly.zvuk = weekly.ps = u"0"_s;
        weekly.vt = u"týždeň"_s;
        reminders.append(weekly);
        weekly.aktivne = weekly.vyber = u"0"_s;
        weekly.poz = u"Vypnutá"_s;
        reminders.append(weekly);
    }

    QStringList lines(const QDate& today) {
        QStringList out;
        for (const upcoming::Entry& e : upcoming::entries(reminders, people, today))
            out << e.date.toString(u"d.M."_s) + u' ' + upcoming::kindName(e.kind) + u' ' + e.text +
                       u' ' + upcoming::howSoon(e.daysAhead);
        return out;
    }
    std::string text(const QDate& today) { return lines(today).join(u'\n').toStdString(); }
};

TEST_F(Next30Days, ListsTheDaysInOrderWithTheLeapDayOnlyInALeapYear) {
    // 20 February 2028 is a Sunday; 29 February is a day of that year.
    EXPECT_EQ(text(QDate(2028, 2, 20)),
              (QStringList{
                  u"20.2. narodeniny Dnes X dnes"_s, u"21.2. meniny Leap X zajtra"_s,
                  u"21.2. pripomienka Pondelok zajtra"_s, u"28.2. pripomienka Pondelok o 8 dní"_s,
                  u"29.2. narodeniny Leap X o 9 dní"_s, u"6.3. pripomienka Pondelok o 15 dní"_s,
                  u"13.3. pripomienka Pondelok o 22 dní"_s, u"20.3. narodeniny Marec X o 29 dní"_s,
                  u"20.3. pripomienka Pondelok o 29 dní"_s}
                   .join(u'\n')
                   .toStdString()));
    // In 2027 there is no 29 February, and 20 March is a day nearer.
    EXPECT_EQ(text(QDate(2027, 2, 20)),
              (QStringList{
                  u"20.2. narodeniny Dnes X dnes"_s, u"21.2. meniny Leap X zajtra"_s,
                  u"22.2. pripomienka Pondelok o 2 dni"_s, u"1.3. pripomienka Pondelok o 9 dní"_s,
                  u"8.3. pripomienka Pondelok o 16 dní"_s, u"15.3. pripomienka Pondelok o 23 dní"_s,
                  u"20.3. narodeniny Marec X o 28 dní"_s}
                   .join(u'\n')
                   .toStdString()));
}

}  // namespace
