#include "../acquaintances/AcquaintanceEditorSession.h"
#include "app/Exchange.h"
#include "platform/gui/RecordList.h"
#include "exchange/Najblizsie.h"
#include "exchange/Vizitky.h"
#include "platform/core/IniFile.h"
#include "profile/Settings.h"

#include <QCheckBox>

#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace af = acquaintancefiles;

namespace {

const QByteArray cards =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Nováková;Žofia\r\nBDAY:--0510\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Horváth;Peter\r\nBDAY:--0510\r\nEND:VCARD\r\n";

class ExchangeInApp : public ::testing::Test {
protected:
    // Peter Horváth, born 10 May, is in the table already.
    AcquaintanceEditorSession s{{af::person(u"Peter"_s, u"Horváth"_s)}};
    Exchange exchange{*s.app};
    QString vcf = s.tp.root + u"/k.vcf"_s;

    void SetUp() override {
        QFile f(vcf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cards);
    }
    void TearDown() override {
        exchange.preview().hide();
        exchange.upcomingWindow().hide();
        s.list().hide();
    }
};

TEST_F(ExchangeInApp, IntoTheOpenListAsTheEditorAddsAndTheListSaves) {
    s.list().show();
    const auto saved = af::snapshot(s.data);
    s.tp.dialogs.openFileAnswers << vcf;
    exchange.chooseAndImport();
    Tvizitky& preview = exchange.preview();
    ASSERT_TRUE(preview.isVisible());
    EXPECT_FALSE(s.list().isEnabled());
    ASSERT_EQ(preview.ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(preview.ListView1->topLevelItem(1)->checkState(0), Qt::Unchecked);
    preview.Button1->click();

    EXPECT_TRUE(s.list().isEnabled());
    ASSERT_EQ(s.app->model.acquaintances.count(), 2);
    EXPECT_EQ(s.list().ListBox1->text(1), u"Žofia Nováková - 10.máj"_s);
    // The calendar knows Žofia: her name day is on, at the same time as her birthday.
    const AcquaintanceTable::Record zofia = s.app->model.acquaintances.record(1);
    EXPECT_EQ(zofia.men, u"15.5"_s);
    EXPECT_EQ(zofia.meniny, u"1"_s);
    EXPECT_EQ(zofia.c1, u"08:00:00"_s);
    EXPECT_EQ(af::snapshot(s.data), saved) << "the list saves, not the import";
}

TEST_F(ExchangeInApp, WithTheListClosedStraightIntoTheSavedTable) {
    exchange.importFiles({vcf});
    exchange.preview().Button1->click();
    EXPECT_EQ(af::readFile(s.data, u"mena"_s),
              QByteArray("Peter\r\nŽofia\r\n").replace("Ž", "\x8E"));
    EXPECT_EQ(s.app->model.acquaintances.count(), 2) << "in force for the tick at once";
    // A file that is no file of cards: said, nothing opens.
    s.tp.dialogs.clear();
    exchange.importFiles({s.tp.root});
    EXPECT_FALSE(exchange.preview().isVisible());
    ASSERT_EQ(s.tp.dialogs.shown.size(), 1);
    EXPECT_TRUE(s.tp.dialogs.shown[0].text.contains(u"Nič sa nenačítalo."_s));
}

TEST_F(ExchangeInApp, ExportsToTheChosenFileAndKeepsTolvenaIcsCurrentWhenAsked) {
    const QString out = s.tp.root + u"/k.ics"_s;
    s.tp.dialogs.saveFileAnswers << out;
    exchange.chooseAndExport();
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("SUMMARY:Narodeniny: Peter Horváth"));
    EXPECT_EQ(s.tp.dialogs.texts(FakeDialogs::Kind::Information),
              QStringList{u"Kalendár je zapísaný do „%1“."_s.arg(out)});

    exchange.afterSave();
    EXPECT_FALSE(QFile::exists(s.data + u"/tolvena.ics"_s));
    IniFile(s.data + u"/vestrany.ini"_s).writeBool(u"kalendar"_s, u"tolvena.ics"_s, true);
    exchange.afterSave();
    EXPECT_TRUE(QFile::exists(s.data + u"/tolvena.ics"_s));
}

TEST_F(ExchangeInApp, ShowsTheNextDaysFromToday) {
    exchange.showUpcoming();  // 3 May 2023
    Tnajblizsie& w = exchange.upcomingWindow();
    ASSERT_TRUE(w.isVisible());
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(1), u"o 7 dní"_s);
}

// What the windows offer: the list's buttons and the settings' box, through the application's
// own exchange.
TEST_F(ExchangeInApp, TheListAndTheSettingsReachTheExchange) {
    const QString ics = s.data + u"/tolvena.ics"_s;
    s.list().show();
    s.list().Button8->click();
    EXPECT_TRUE(s.app->exchange().upcomingWindow().isVisible());
    s.app->exchange().upcomingWindow().hide();

    s.app->nastavenia->CheckBox4->setChecked(true);  // writes the file at once
    EXPECT_TRUE(QFile::exists(ics));
    EXPECT_TRUE(
        IniFile(s.data + u"/vestrany.ini"_s).readBool(u"kalendar"_s, u"tolvena.ics"_s, false));
    QFile::remove(ics);
    s.list().Button5->click();  // "U&ložiť zmeny"
    EXPECT_TRUE(QFile::exists(ics)) << "every save keeps it current";

    s.app->nastavenia->CheckBox4->setChecked(false);
    QFile::remove(ics);
    s.app->model.saveAcquaintances();
    EXPECT_FALSE(QFile::exists(ics));
}

}  // namespace
