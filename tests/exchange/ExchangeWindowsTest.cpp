#include "exchange/Najblizsie.h"
#include "acquaintances/NameDayCalendar.h"
#include "exchange/Vizitky.h"
#include "platform/fakes/TestPlatform.h"
#include "../acquaintances/AcquaintanceFiles.h"
#include "reminders/ReminderTable.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray card(const char* n, const char* bday) {
    QByteArray out = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:" + QByteArray(n) + "\r\n";
    if (bday) out += "BDAY:" + QByteArray(bday) + "\r\n";
    return out + "END:VCARD\r\n";
}

class ImportPreview : public ::testing::Test {
protected:
    TestPlatform tp;
    Tvizitky window{tp.platform};
    AcquaintanceTable table;
    std::optional<QList<AcquaintanceTable::Record>> accepted;

    void open() {
        table.append(acquaintancefiles::person(u"Peter"_s, u"Horváth"_s));  // 10 May
        const QList<vcardimport::Row> rows = vcardimport::plan(
            vcard::parse(card("Nováková;Jana", "1985-03-14") + card("Horváth;Peter", "--0510") +
                         card("Bez;Dátumu", nullptr) + card("Malá;Eva", "--1224")),
            table, NameDayCalendar(tp.root + u"/mena.dat"_s), u"08:00:00"_s);
        window.open(rows, u"/home/jana/kontakty.vcf"_s,
                    [this](const QList<AcquaintanceTable::Record>& r) { accepted = r; });
    }
    QTreeWidgetItem* item(int i) { return window.ListView1->topLevelItem(i); }
    void TearDown() override { window.hide(); }
};

TEST_F(ImportPreview, ShowsEachCardCheckedOrWithItsReason) {
    open();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), u"Načítanie z vizitiek"_s);
    EXPECT_EQ(window.Label1->text(), u"Vizitky zo súboru „kontakty.vcf“"_s);
    ASSERT_EQ(window.ListView1->topLevelItemCount(), 4);
    EXPECT_EQ(item(0)->text(0), u"Jana Nováková"_s);
    EXPECT_EQ(item(0)->text(1), u"14.3.1985"_s);
    EXPECT_EQ(item(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(item(1)->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(item(1)->text(2).contains(u"už je v zozname"_s));
    // A card without a birthday cannot be chosen at all.
    EXPECT_FALSE(item(2)->flags().testFlag(Qt::ItemIsEnabled));
    EXPECT_FALSE(item(2)->flags().testFlag(Qt::ItemIsUserCheckable));
    EXPECT_TRUE(item(2)->text(2).contains(u"dátum narodenia"_s));
    EXPECT_EQ(window.Label2->text(), u"Pridajú sa 2 osoby."_s);
}

TEST_F(ImportPreview, OkHandsOverTheCheckedPeopleAndCancelNobody) {
    open();
    item(0)->setCheckState(0, Qt::Unchecked);
    item(1)->setCheckState(0, Qt::Checked);  // the same person once more, by choice
    EXPECT_EQ(window.Label2->text(), u"Pridajú sa 2 osoby."_s);
    window.Button1->click();
    EXPECT_FALSE(window.isVisible());
    ASSERT_TRUE(accepted.has_value());
    ASSERT_EQ(accepted->size(), 2);
    EXPECT_EQ(accepted->at(0).mena, u"Peter"_s);
    EXPECT_EQ(accepted->at(1).mena, u"Eva"_s);

    accepted.reset();
    open();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(accepted.has_value());
    open();
    window.Button2->click();
    EXPECT_FALSE(accepted.has_value());
}

TEST(UpcomingWindow, ListsTheEntriesAndSaysSoWhenThereAreNone) {
    TestPlatform tp;
    Tnajblizsie window(tp.platform);
    AcquaintanceTable people;
    ReminderTable reminders;
    auto jana = acquaintancefiles::person(u"Jana"_s, u"Nováková"_s);
    jana.dni = u"7"_s;
    jana.mesiace = u"3"_s;
    people.append(jana);
    // 5 March 2007, a Monday: her birthday is on Wednesday.
    window.open(upcoming::entries(reminders, people, QDate(2007, 3, 5)));
    ASSERT_EQ(window.ListView1->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = window.ListView1->topLevelItem(0);
    EXPECT_EQ(row->text(0), u"Streda 7.3."_s);
    EXPECT_EQ(row->text(1), u"o 2 dni"_s);
    EXPECT_EQ(row->text(2), u"narodeniny"_s);
    EXPECT_EQ(row->text(3), u"Jana Nováková"_s);
    EXPECT_EQ(row->text(4), u"08:00:00"_s);

    window.open({});
    ASSERT_EQ(window.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(window.ListView1->topLevelItem(0)->text(0), u"V najbližších 30 dňoch nič nie je."_s);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
