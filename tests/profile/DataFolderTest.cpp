#include "platform/core/PlatformError.h"
#include "profile/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

QStringList filesIn(const QString& folder) {
    return sorted(QDir(folder).entryList(QDir::Files | QDir::Hidden));
}

TEST(DataFolder, NamesTheTablesFilesInTheirOrder) {
    EXPECT_EQ(
        datafolder::reminderFiles(),
        QStringList({QStringLiteral("poz.dat"), QStringLiteral("c.dat"),
                     QStringLiteral("aktivne.dat"), QStringLiteral("vyber.dat"),
                     QStringLiteral("d.dat"), QStringLiteral("d_m.dat"), QStringLiteral("m.dat"),
                     QStringLiteral("vt.dat"), QStringLiteral("zvuk.dat"), QStringLiteral("ps.dat"),
                     QStringLiteral("cesty.dat")}));
    EXPECT_EQ(
        datafolder::acquaintanceFiles(),
        QStringList(
            {QStringLiteral("mena.dat"), QStringLiteral("priezviska.dat"),
             QStringLiteral("dni.dat"), QStringLiteral("mesiace.dat"), QStringLiteral("v1.dat"),
             QStringLiteral("v2.dat"), QStringLiteral("meniny.dat"), QStringLiteral("postart.dat"),
             QStringLiteral("cest.dat"), QStringLiteral("zvk.dat"), QStringLiteral("men.dat"),
             QStringLiteral("c1.dat"), QStringLiteral("c2.dat")}));
}

TEST(DataFolder, CreatesBothTableFoldersWithEveryFileEmptyAndNothingElse) {
    QTemporaryDir tmp;
    const QString p = tmp.path() + QStringLiteral(u"/Môj priečinok");
    datafolder::create(p);

    EXPECT_EQ(sorted(QDir(p).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)),
              QStringList({QStringLiteral("data_mena"), QStringLiteral("data_pozn")}));
    EXPECT_EQ(filesIn(p + QStringLiteral("/data_pozn")), sorted(datafolder::reminderFiles()));
    EXPECT_EQ(filesIn(p + QStringLiteral("/data_mena")), sorted(datafolder::acquaintanceFiles()));
    for (const QString& f : datafolder::reminderFiles())
        EXPECT_EQ(QFileInfo(p + QStringLiteral("/data_pozn/") + f).size(), 0) << f.toStdString();
    for (const QString& f : datafolder::acquaintanceFiles())
        EXPECT_EQ(QFileInfo(p + QStringLiteral("/data_mena/") + f).size(), 0) << f.toStdString();
}

// Under the usual umask 022 every local user could read the reminders and birthdays: the folders
// are made 0700 and the files 0600, whatever the umask.
TEST(DataFolder, WhatItCreatesOnlyItsOwnerMayRead) {
    const mode_t before = ::umask(022);
    QTemporaryDir tmp;
    const QString p = tmp.path() + QStringLiteral("/Tolvena");
    datafolder::create(p);
    ::umask(before);
    const auto modeOf = [](const QString& path) {
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        return st.st_mode & 0777;
    };
    for (const QString& folder :
         {p, p + QStringLiteral("/data_pozn"), p + QStringLiteral("/data_mena")})
        EXPECT_EQ(modeOf(folder), 0700u) << folder.toStdString();
    for (const QString& f : datafolder::reminderFiles())
        EXPECT_EQ(modeOf(p + QStringLiteral("/data_pozn/") + f), 0600u) << f.toStdString();
    for (const QString& f : datafolder::acquaintanceFiles())
        EXPECT_EQ(modeOf(p + QStringLiteral("/data_mena/") + f), 0600u) << f.toStdString();
}

// The first file that cannot be written is the one named; the ones before it stay written.
TEST(DataFolder, StopsAtTheFirstFileThatCannotBeWritten) {
    const struct {
        const char* name;
        const char* blockedFolder;  // made a plain file before create runs
        const char* namedFile;
        int reminderFilesWritten;
    } cases[] = {
        {"reminder folder", "data_pozn", "data_pozn/poz.dat", 0},
        {"acquaintance folder", "data_mena", "data_mena/mena.dat", 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        const QString p = tmp.path() + QStringLiteral("/Tolvena");
        QDir().mkdir(p);
        QFile blocker(p + u'/' + QLatin1String(c.blockedFolder));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        try {
            datafolder::create(p);
            ADD_FAILURE() << "no error";
        } catch (const PlatformError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral(u"Súbor „") + p + u'/' +
                                               QLatin1String(c.namedFile) +
                                               QStringLiteral(u"“ sa nedá vytvoriť")))
                << e.message().toStdString();
        }
        EXPECT_EQ(filesIn(p + QStringLiteral("/data_pozn")).size(), c.reminderFilesWritten);
    }
}

TEST(DataFolder, AMissingParentIsNamedAndNotMadeUp) {
    QTemporaryDir tmp;
    const QString p = tmp.path() + QStringLiteral("/chyba/Tolvena");
    try {
        datafolder::create(p);
        ADD_FAILURE() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral(u"Súbor „%1/data_pozn/poz.dat“ sa nedá vytvoriť: priečinok "
                                 u"„%2/chyba“ neexistuje.")
                      .arg(p, tmp.path()));
    }
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + QStringLiteral("/chyba")));
}

// A pasted path of megabytes is not laid out whole in the message box.
TEST(DataFolder, AVeryLongPathIsShownCut) {
    QTemporaryDir tmp;
    const QString p = tmp.path() + u'/' + QString(1'000'000, u'x') + QStringLiteral("/Tolvena");
    try {
        datafolder::create(p);
        ADD_FAILURE() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_LT(e.message().size(), 600);
        EXPECT_TRUE(e.message().contains(QStringLiteral(u"x…x"))) << e.message().toStdString();
    }
}

TEST(DataFolder, AFolderWithoutWriteAccessIsNamed) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
    QTemporaryDir tmp;
    const QString parent = tmp.path() + QStringLiteral("/zamknuty");
    QDir().mkdir(parent);
    QFile::setPermissions(parent, QFile::ReadOwner | QFile::ExeOwner);
    try {
        datafolder::create(parent + QStringLiteral("/Tolvena"));
        ADD_FAILURE() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_TRUE(e.message().endsWith(
            QStringLiteral(u"do priečinka „%1“ nemáte prístup na zápis.").arg(parent)))
            << e.message().toStdString();
    }
    QFile::setPermissions(parent, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(DataFolder, AFolderTextIsAbsoluteOnOneLineWithoutItsTrailingSlash) {
    const QString home = QStringLiteral("/home/jana");
    const struct {
        QString text;
        QString path;     // when usable
        const char* why;  // the refusal's beginning, empty when usable
    } cases[] = {
        {QStringLiteral("/data/Tolvena"), QStringLiteral("/data/Tolvena"), ""},
        {QStringLiteral("/data/Tolvena//"), QStringLiteral("/data/Tolvena"), ""},
        {QStringLiteral("/"), QStringLiteral("/"), ""},
        {QStringLiteral(u"/dáta/Tolvena 2"), QStringLiteral(u"/dáta/Tolvena 2"), ""},
        {QString(), QString(), "Nie je zadaná žiadna cesta."},
        {QStringLiteral(" \t"), QString(), "Nie je zadaná žiadna cesta."},
        {QStringLiteral("Tolvena"), QString(), "Zadajte úplnú cestu k priečinku"},
        {QStringLiteral("~/Tolvena"), QString(), "Zadajte úplnú cestu k priečinku"},
        {QStringLiteral("./Tolvena/"), QString(), "Zadajte úplnú cestu k priečinku"},
        {QStringLiteral("/a\nb"), QString(), "Cesta nesmie obsahovať zalomenie riadka"},
        {QStringLiteral("/a\rb"), QString(), "Cesta nesmie obsahovať zalomenie riadka"},
        {QStringLiteral("/a\tb"), QString(), "Cesta nesmie obsahovať zalomenie riadka"},
        {QStringLiteral(u"/a\u2028b"), QString(), "Cesta nesmie obsahovať zalomenie riadka"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const datafolder::FolderText checked = datafolder::checkFolderText(c.text, home);
        EXPECT_EQ(checked.usable(), *c.why == 0);
        if (checked.usable())
            EXPECT_EQ(checked.path, c.path);
        else
            EXPECT_TRUE(checked.refusal.startsWith(QString::fromUtf8(c.why)))
                << checked.refusal.toStdString();
    }
    EXPECT_TRUE(datafolder::checkFolderText(QStringLiteral("x"), home)
                    .refusal.contains(QStringLiteral("/home/jana/Tolvena")));
}

}  // namespace
