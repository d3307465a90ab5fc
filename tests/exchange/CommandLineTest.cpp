#include "acquaintances/NameDayCalendar.h"
#include "app/CommandLine.h"
#include "platform/fakes/TestPlatform.h"
#include "../acquaintances/AcquaintanceFiles.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using commandline::Action;

namespace {

TEST(CommandLineParse, TakesTheOptionsAndLeavesEveryOtherStartAlone) {
    const struct {
        QStringList arguments;
        Action action;
        QStringList files;
    } cases[] = {
        {{}, Action::Start, {}},
        {{u"/min"_s}, Action::Start, {}},
        {{u"/min"_s, u"--help"_s}, Action::Start, {}},  // only the first argument counts
        {{u"--help"_s}, Action::Help, {}},
        {{u"-h"_s}, Action::Help, {}},
        {{u"--version"_s}, Action::Version, {}},
        {{u"--import-vcard"_s, u"a.vcf"_s, u"/x/b.vcf"_s},
         Action::ImportVCard,
         {u"/work/a.vcf"_s, u"/x/b.vcf"_s}},
        {{u"--export-ics"_s, u"../k.ics"_s}, Action::ExportIcs, {u"/k.ics"_s}},
        {{u"--import-vcard"_s}, Action::Refused, {}},
        {{u"--export-ics"_s}, Action::Refused, {}},
        {{u"--export-ics"_s, u"a"_s, u"b"_s}, Action::Refused, {}},
        {{u"--min"_s}, Action::Refused, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const commandline::Request r = commandline::parse(c.arguments, u"/work"_s);
        EXPECT_EQ(r.action, c.action);
        EXPECT_EQ(r.files, c.files);
        EXPECT_EQ(r.refusal.isEmpty(), c.action != Action::Refused);
    }
}

TEST(CommandLineRequest, TravelsWholeAndOnlyAsSent) {
    const commandline::Request sent{Action::ImportVCard, {u"/a/ľ.vcf"_s, u"/b c.vcf"_s}, {}};
    const auto back = commandline::decode(commandline::encode(sent));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->action, Action::ImportVCard);
    EXPECT_EQ(back->files, sent.files);
    const QByteArray wrong[] = {"", "import-vcard", QByteArray("export-ics\0a.ics", 16),
                                QByteArray("export-ics\0/a\0/b", 16), QByteArray("delete\0/a", 9)};
    for (const QByteArray& bytes : wrong) EXPECT_FALSE(commandline::decode(bytes)) << bytes.data();
}

class CommandLineRun : public ::testing::Test {
protected:
    TestPlatform tp;
    QString data;
    const QDateTime now{QDate(2027, 1, 2), QTime(12, 0)};

    void SetUp() override { data = tp.setUpProfile(); }

    QString file(const char* name, const QByteArray& bytes) {
        const QString path = tp.root + u'/' + QString::fromLatin1(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    commandline::Outcome import(const QStringList& files) {
        return commandline::importCards(tp.registry, files, NameDayCalendar(tp.root + u"/x"_s),
                                        tp.timeFormat, u"08:00:00"_s, now);
    }
};

const QByteArray twoCards =
    "BEGIN:VCARD\r\nN:Nováková;Jana\r\nBDAY:1985-03-14\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nN:Bez;Dátumu\r\nEND:VCARD\r\n";

TEST_F(CommandLineRun, ImportsIntoTheSavedTableAndASecondTimeNobody) {
    const QString cards = file("k.vcf", twoCards);
    const commandline::Outcome first = import({cards});
    EXPECT_EQ(first.exitCode, 0) << first.errors.toStdString();
    EXPECT_TRUE(first.output.startsWith(u"Pridaná 1 osoba."_s)) << first.output.toStdString();
    EXPECT_TRUE(first.output.contains(u"Bez"_s));
    EXPECT_EQ(acquaintancefiles::readFile(data, u"mena"_s), QByteArray("Jana\r\n"));
    EXPECT_FALSE(QFile::exists(data + u"/tolvena.ics"_s));  // the switch is off

    const commandline::Outcome again = import({cards});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_TRUE(again.output.startsWith(u"Pridaných 0 osôb."_s)) << again.output.toStdString();
    EXPECT_EQ(acquaintancefiles::readFile(data, u"mena"_s), QByteArray("Jana\r\n"));
}

TEST_F(CommandLineRun, OneBadFileImportsNothing) {
    const auto before = acquaintancefiles::snapshot(data);
    const commandline::Outcome out = import({file("k.vcf", twoCards), file("e.vcf", "")});
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_TRUE(out.errors.contains(u"prázdny"_s)) << out.errors.toStdString();
    EXPECT_TRUE(out.errors.contains(u"Nič sa nenačítalo."_s));
    EXPECT_EQ(acquaintancefiles::snapshot(data), before);
}

TEST_F(CommandLineRun, KeepsTolvenaIcsCurrentWhenTheSettingsAskAndExports) {
    QFile ini(data + u"/vestrany.ini"_s);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[kalendar]\r\ntolvena.ics=1\r\n");
    ini.close();
    EXPECT_EQ(import({file("k.vcf", twoCards)}).exitCode, 0);
    QFile ics(data + u"/tolvena.ics"_s);
    ASSERT_TRUE(ics.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ics.readAll().contains("SUMMARY:Narodeniny: Jana Nováková"));

    const QString out = tp.root + u"/out.ics"_s;
    const commandline::Outcome exported =
        commandline::exportCalendar(tp.registry, out, tp.timeFormat, now);
    EXPECT_EQ(exported.exitCode, 0) << exported.errors.toStdString();
    EXPECT_TRUE(QFile::exists(out));
    const commandline::Outcome refused = commandline::exportCalendar(
        tp.registry, tp.root + u"/no/such/folder/out.ics"_s, tp.timeFormat, now);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.errors.contains(u"out.ics"_s)) << refused.errors.toStdString();
}

TEST_F(CommandLineRun, ATimeTheFilesCannotHoldImportsNothing) {
    const auto before = acquaintancefiles::snapshot(data);
    const commandline::Outcome out = commandline::importCards(
        tp.registry, {file("k.vcf", twoCards)}, NameDayCalendar(tp.root + u"/x"_s), tp.timeFormat,
        u"08:00:00 午前"_s, now);
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_TRUE(out.errors.contains(u"„午“"_s)) << out.errors.toStdString();
    EXPECT_EQ(acquaintancefiles::snapshot(data), before);
}

TEST_F(CommandLineRun, SaysWhenThereIsNoDataFolder) {
    FakeRegistry empty;
    const commandline::Outcome out =
        commandline::exportCalendar(empty, tp.root + u"/o.ics"_s, tp.timeFormat, now);
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_TRUE(out.errors.contains(u"nemá priečinok s údajmi"_s)) << out.errors.toStdString();
    tp.registry.writeString(u"\\Software\\Kelborvandix\\Tolvena 1.7"_s, u"PATH"_s,
                            tp.root + u"/gone"_s);
    const commandline::Outcome gone = import({file("k.vcf", twoCards)});
    EXPECT_EQ(gone.exitCode, 1);
    EXPECT_TRUE(gone.errors.contains(u"neexistuje"_s)) << gone.errors.toStdString();
}

}  // namespace
