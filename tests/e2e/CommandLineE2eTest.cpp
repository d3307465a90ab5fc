// The real program's command line: without a display and an instance it imports and exports
// itself; while an instance runs it hands the request over and that instance does it.

#include "E2eHome.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QByteArray cards =
    "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Nov=C3=A1kov=C3=A1;"
    "Jana\r\nBDAY:1985-03-14\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Zlý;Dátum\r\nBDAY:1990-02-30\r\nEND:VCARD\r\n";

// A home whose store file records a data folder with empty tables, as after a first run.
class Profile : public Home {
public:
    Profile() {
        const QString data = path(u"data"_s);
        for (const char* folder : {"data_pozn", "data_mena"})
            QDir().mkpath(data + u'/' + QLatin1String(folder));
        for (const char* f :
             {"poz", "c", "aktivne", "vyber", "d", "d_m", "m", "vt", "zvuk", "ps", "cesty"})
            write(data + u"/data_pozn/"_s + QLatin1String(f) + u".dat"_s, {});
        for (const char* f : {"mena", "priezviska", "dni", "mesiace", "v1", "v2", "meniny",
                              "postart", "cest", "zvk", "men", "c1", "c2"})
            write(data + u"/data_mena/"_s + QLatin1String(f) + u".dat"_s, {});
        QDir().mkpath(path(u"config/tolvena"_s));
        write(path(u"config/tolvena/registry.ini"_s),
              "[\\Software\\Kelborvandix\\Tolvena 1.7]\nPATH=sz:" + QFile::encodeName(data) +
                  "\nFirstRun=dword:0\n");
        write(path(u"k.vcf"_s), cards);
    }
    static void write(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST(CommandLineE2e, ImportsAndExportsWithoutADisplay) {
    Profile home;
    auto import = home.run({u"--import-vcard"_s, u"k.vcf"_s});
    EXPECT_EQ(import->exitCode(), 0) << import->readAllStandardError().toStdString();
    const QString said = QString::fromLocal8Bit(import->readAllStandardOutput());
    EXPECT_TRUE(said.startsWith(u"Pridaná 1 osoba."_s)) << said.toStdString();
    EXPECT_TRUE(said.contains(u"„1990-02-30“"_s)) << said.toStdString();
    EXPECT_EQ(home.read(u"data/data_mena/mena.dat"_s), QByteArray("Jana\r\n"));

    auto again = home.run({u"--import-vcard"_s, u"k.vcf"_s});
    EXPECT_EQ(again->exitCode(), 0);
    EXPECT_EQ(home.read(u"data/data_mena/mena.dat"_s), QByteArray("Jana\r\n"));

    auto exported = home.run({u"--export-ics"_s, u"k.ics"_s});
    EXPECT_EQ(exported->exitCode(), 0) << exported->readAllStandardError().toStdString();
    EXPECT_TRUE(home.read(u"k.ics"_s).contains("SUMMARY:Narodeniny: Jana Nov"));

    auto bad = home.run({u"--import-vcard"_s, u"events.log"_s});
    EXPECT_EQ(bad->exitCode(), 1);
    EXPECT_FALSE(bad->readAllStandardError().isEmpty());
    auto wrong = home.run({u"--importvcard"_s});
    EXPECT_EQ(wrong->exitCode(), 2);
    auto help = home.run({u"--help"_s});
    EXPECT_EQ(help->exitCode(), 0);
    EXPECT_TRUE(help->readAllStandardOutput().contains("--import-vcard"));
}

TEST(CommandLineE2e, HandsTheRequestToTheRunningInstance) {
    Profile home;
    auto first = home.start();
    ASSERT_TRUE(home.waitFor(u"started"_s)) << home.events().join(u' ').toStdString();

    const QString ics = home.path(u"k.ics"_s);
    auto exported = home.run({u"--export-ics"_s, ics});
    EXPECT_EQ(exported->exitCode(), 0) << exported->readAllStandardError().toStdString();
    // The instance writes it (and says so in a message box).
    const QDeadlineTimer deadline(15000);
    while (!QFile::exists(ics) && !deadline.hasExpired()) QThread::msleep(20);
    EXPECT_TRUE(home.read(u"k.ics"_s).startsWith("BEGIN:VCALENDAR"));

    // The import opens the preview there and writes nothing behind its back.
    auto import = home.run({u"--import-vcard"_s, u"k.vcf"_s});
    EXPECT_EQ(import->exitCode(), 0) << import->readAllStandardError().toStdString();
    EXPECT_TRUE(import->readAllStandardOutput().contains("odovzdan"));
    EXPECT_TRUE(home.read(u"data/data_mena/mena.dat"_s).isEmpty());
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_FALSE(home.events().contains(u"restore"_s));
    stop(*first);
}

}  // namespace
