#include "platform/core/IniFile.h"
#include "platform/core/PlatformError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <limits>

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

struct IniFixture : ::testing::Test {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("vestrany.ini"));
    IniFile ini{path};
};

}  // namespace

using IniFileTest = IniFixture;

TEST_F(IniFileTest, AMissingFileSectionOrKeyGivesTheDefault) {
    EXPECT_EQ(ini.readString(QStringLiteral("Pozicia"), QStringLiteral("top"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Pozicia"), QStringLiteral("top"), 586), 586);
    EXPECT_TRUE(ini.readBool(QStringLiteral("hod"), QStringLiteral("hod"), true));
    EXPECT_FALSE(ini.readBool(QStringLiteral("hod"), QStringLiteral("hod"), false));
    EXPECT_TRUE(ini.readSection(QStringLiteral("Meniny")).isEmpty());
    EXPECT_FALSE(QFile::exists(path)) << "a read must not create the file";

    writeBytes(path, "[Pozicia]\r\ntop=10\r\nleft=20\r\n");
    EXPECT_EQ(ini.readInteger(QStringLiteral("Pozicia"), QStringLiteral("top"), 0), 10);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Pozicia"), QStringLiteral("right"), 7), 7);
    EXPECT_TRUE(ini.readBool(QStringLiteral("hod"), QStringLiteral("hod"), true));
    EXPECT_TRUE(ini.readBool(QStringLiteral("MoveWindow"), QStringLiteral("MoveWindow"), true));
}

TEST_F(IniFileTest, WritesCreateFileSectionAndKeyAndKeepTheRest) {
    ini.writeInteger(QStringLiteral("Pozicia"), QStringLiteral("top"), 586);
    EXPECT_EQ(bytesOf(path), QByteArray("[Pozicia]\r\ntop=586\r\n"));
    ini.writeInteger(QStringLiteral("Pozicia"), QStringLiteral("left"), -4);
    ini.writeBool(QStringLiteral("hod"), QStringLiteral("hod"), false);
    ini.writeBool(QStringLiteral("historicke"), QStringLiteral("udalosti"), true);
    ini.writeInteger(QStringLiteral("Pozicia"), QStringLiteral("top"), 12);

    EXPECT_EQ(ini.readInteger(QStringLiteral("Pozicia"), QStringLiteral("top"), 0), 12);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Pozicia"), QStringLiteral("left"), 0), -4);
    EXPECT_FALSE(ini.readBool(QStringLiteral("hod"), QStringLiteral("hod"), true));
    EXPECT_EQ(ini.readString(QStringLiteral("historicke"), QStringLiteral("udalosti"), QString()),
              QStringLiteral("1"));
    const QByteArray bytes = bytesOf(path);
    EXPECT_EQ(bytes.count("top="), 1);
    EXPECT_TRUE(bytes.startsWith("[Pozicia]\r\ntop=12\r\nleft=-4\r\n")) << bytes.toStdString();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("vestrany.ini")});
}

TEST_F(IniFileTest, AWriteKeepsOtherContentOfTheFile) {
    writeBytes(path, "; moje poznamky\r\n[Pozicia]\r\ntop=1\r\n\r\n[Ine]\r\nx = y \r\n");
    ini.writeInteger(QStringLiteral("Pozicia"), QStringLiteral("left"), 5);
    EXPECT_EQ(bytesOf(path), QByteArray("; moje poznamky\r\n[Pozicia]\r\ntop=1\r\nleft=5\r\n\r\n"
                                        "[Ine]\r\nx = y \r\n"));
    EXPECT_EQ(ini.readString(QStringLiteral("Ine"), QStringLiteral("x"), QString()),
              QStringLiteral("y"));
}

TEST_F(IniFileTest, NamesMatchWithoutRegardToCase) {
    writeBytes(path, "[MENINY]\r\n\x8Eofia=135\r\n\xC8\x65stm\xEDr=8\r\n");
    EXPECT_EQ(ini.readInteger(QStringLiteral("meniny"), QStringLiteral(u"žofia"), 0), 135);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Meniny"), QStringLiteral(u"ČESTMÍR"), 0), 8);
    ini.writeInteger(QStringLiteral("meniny"), QStringLiteral(u"ŽOFIA"), 136);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Meniny"), QStringLiteral(u"Žofia"), 0), 136);
    EXPECT_EQ(ini.readSection(QStringLiteral("meniny")).size(), 2)
        << "the key was added, not replaced";
    EXPECT_FALSE(bytesOf(path).contains("[meniny]"));
}

TEST_F(IniFileTest, OnlyADecimalIntegerIsAnInteger) {
    struct Case {
        const char* stored;
        int expected;  // the default is 42
    };
    const Case cases[] = {
        {"7", 7},
        {" 7 ", 7},
        {"-15", -15},
        {"+3", 3},
        {"0", 0},
        {"2147483647", std::numeric_limits<int>::max()},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", 42},
        {"99999999999999999999", 42},
        {"", 42},
        {"abc", 42},
        {"12abc", 42},
        {"1.5", 42},
        {"0x10", 42},
        {"$10", 42},
        {"1 2", 42},
        {"-", 42},
        {"\"5\"", 5},
    };
    for (const Case& c : cases) {
        writeBytes(path, QByteArray("[Pozicia]\r\ntop=") + c.stored + "\r\n");
        EXPECT_EQ(ini.readInteger(QStringLiteral("Pozicia"), QStringLiteral("top"), 42), c.expected)
            << '"' << c.stored << '"';
    }
}

TEST_F(IniFileTest, BooleansAreIntegers) {
    struct Case {
        const char* stored;
        bool whenDefaultTrue;
        bool whenDefaultFalse;
    };
    const Case cases[] = {
        {"1", true, true},  {"0", false, false},  {"2", true, true},
        {"-1", true, true}, {"ano", true, false}, {"", true, false},
    };
    for (const Case& c : cases) {
        writeBytes(path, QByteArray("[hod]\r\nhod=") + c.stored + "\r\n");
        EXPECT_EQ(ini.readBool(QStringLiteral("hod"), QStringLiteral("hod"), true),
                  c.whenDefaultTrue)
            << c.stored;
        EXPECT_EQ(ini.readBool(QStringLiteral("hod"), QStringLiteral("hod"), false),
                  c.whenDefaultFalse)
            << c.stored;
    }
    ini.writeBool(QStringLiteral("hod"), QStringLiteral("hod"), true);
    EXPECT_EQ(ini.readString(QStringLiteral("hod"), QStringLiteral("hod"), QString()),
              QStringLiteral("1"));
}

TEST_F(IniFileTest, NothingIsCached) {
    IniFile other(path);
    ini.writeString(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("1"));
    EXPECT_EQ(other.readString(QStringLiteral("a"), QStringLiteral("k"), QString()),
              QStringLiteral("1"));
    writeBytes(path, "[a]\r\nk=2\r\n");
    EXPECT_EQ(ini.readString(QStringLiteral("a"), QStringLiteral("k"), QString()),
              QStringLiteral("2"));
    other.writeString(QStringLiteral("a"), QStringLiteral("j"), QStringLiteral("3"));
    ini.writeString(QStringLiteral("a"), QStringLiteral("i"), QStringLiteral("4"));
    EXPECT_EQ(other.readSection(QStringLiteral("a")).size(), 3);
}

TEST_F(IniFileTest, SectionsInFileOrderFromTheFirstHeaderOfThatName) {
    writeBytes(path,
               "k=outside\r\n[udalosti]\r\n1.1=Prv\xE1;Druh\xE1;\r\nbez rovn\xEDtka\r\n"
               " 2.1 = x;\r\n1.1=dvakr\xE1t\r\n[ine]\r\n3.1=nie\r\n[UDALOSTI]\r\n4.1=x\r\n");
    const auto section = ini.readSection(QStringLiteral("udalosti"));
    ASSERT_EQ(section.size(), 3);
    EXPECT_EQ(section.at(0), std::make_pair(QStringLiteral("1.1"), QStringLiteral(u"Prvá;Druhá;")));
    EXPECT_EQ(section.at(1), std::make_pair(QStringLiteral("2.1"), QStringLiteral("x;")));
    EXPECT_EQ(section.at(2), std::make_pair(QStringLiteral("1.1"), QStringLiteral(u"dvakrát")));
    EXPECT_EQ(ini.readString(QStringLiteral("udalosti"), QStringLiteral("1.1"), QString()),
              QStringLiteral(u"Prvá;Druhá;"));
    EXPECT_EQ(
        ini.readString(QStringLiteral("udalosti"), QStringLiteral("4.1"), QStringLiteral("-")),
        QStringLiteral("-"));
}

TEST_F(IniFileTest, TextIsCodePage1250AndAValueIsOneLine) {
    ini.writeString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral(u"Ľadové kráľovstvo"));
    EXPECT_EQ(bytesOf(path), QByteArray("[s]\r\nk=\xBC\x61\x64ov\xE9 kr\xE1\xBEovstvo\r\n"));
    ini.writeString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("a\r\n[x]\r\nb=c"));
    EXPECT_TRUE(ini.readSection(QStringLiteral("x")).isEmpty());
    EXPECT_EQ(ini.readSection(QStringLiteral("s")).size(), 1);
}

TEST_F(IniFileTest, ALongValueIsReadUpToItsLimit) {
    const QByteArray value(3000, 'a');
    writeBytes(path, "[udalosti]\r\n1.1=" + value + "\r\n");
    EXPECT_EQ(ini.readString(QStringLiteral("udalosti"), QStringLiteral("1.1"), QString()).size(),
              2047);
}

// The settings at the close are written at once: the file is what the writes one after another
// would leave, and one failure cannot leave some of them written and others not.
TEST_F(IniFileTest, SeveralKeysInOneWriteAreAsSeparateWritesLeaveThem) {
    writeBytes(path, "[hod]\r\nhod=1\r\n; mine\r\n");
    IniFile one(path);
    one.writeStrings({{QStringLiteral("Pozicia"), QStringLiteral("top"), QStringLiteral("5")},
                      {QStringLiteral("Pozicia"), QStringLiteral("left"), QStringLiteral("7")},
                      {QStringLiteral("HOD"), QStringLiteral("hod"), QStringLiteral("0")}});
    const QByteArray together = bytesOf(path);
    writeBytes(path, "[hod]\r\nhod=1\r\n; mine\r\n");
    ini.writeInteger(QStringLiteral("Pozicia"), QStringLiteral("top"), 5);
    ini.writeInteger(QStringLiteral("Pozicia"), QStringLiteral("left"), 7);
    ini.writeBool(QStringLiteral("HOD"), QStringLiteral("hod"), false);
    EXPECT_EQ(together, bytesOf(path));
    EXPECT_EQ(together,
              QByteArray("[hod]\r\nhod=0\r\n; mine\r\n\r\n[Pozicia]\r\ntop=5\r\nleft=7\r\n"));
}

TEST_F(IniFileTest, AWriteThatFailsNamesTheFile) {
    IniFile nowhere(dir.filePath(QStringLiteral("nie/vestrany.ini")));
    try {
        nowhere.writeBool(QStringLiteral("hod"), QStringLiteral("hod"), true);
        FAIL() << "wrote into a missing folder";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral(u"Súbor „%1“ sa nedá zapísať. Súbor alebo priečinok neexistuje.")
                      .arg(nowhere.fileName()));
    }
    // A file that exists but cannot be read is not replaced by one holding just the new key.
    QDir().mkdir(path);
    try {
        ini.writeInteger(QStringLiteral("a"), QStringLiteral("b"), 1);
        FAIL() << "wrote over a folder";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.message(), QStringLiteral(u"Súbor „%1“ sa nedá zapísať, lebo sa nedá "
                                              u"prečítať. Je to priečinok, nie súbor.")
                                   .arg(path));
    }
    EXPECT_TRUE(QFileInfo(path).isDir());
}
