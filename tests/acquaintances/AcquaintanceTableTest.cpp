#include "AcquaintanceFiles.h"
#include "acquaintances/AcquaintanceTable.h"
#include "platform/core/PlatformError.h"
#include "platform/fakes/FakeFileOps.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace af = acquaintancefiles;

namespace {

class AcquaintanceTableFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString data = dir.path() + u"/data"_s;

    void SetUp() override {
        for (const QString& stem : af::stems()) af::writeFile(data, stem, {});
    }
};

TEST_F(AcquaintanceTableFiles, AFreshFolderHoldsNoOne) {
    AcquaintanceTable t;
    EXPECT_TRUE(t.load(data).isEmpty());
    EXPECT_EQ(t.count(), 0);
}

TEST_F(AcquaintanceTableFiles, FilesAreTheThirteenNamedOnesInDataMena) {
    AcquaintanceTable t;
    t.append(af::person(u"Jana"_s, u"Nováková"_s));
    t.save(data);
    const QStringList files = QDir(data + u"/data_mena"_s).entryList(QDir::Files, QDir::Name);
    QStringList expected;
    for (const QString& stem : af::stems()) expected << stem + u".dat"_s;
    expected.sort();
    EXPECT_EQ(files, expected);
    EXPECT_EQ(AcquaintanceTable::folder(u"/x"_s), u"/x/data_mena"_s);
}

TEST_F(AcquaintanceTableFiles, EmptySurnamesKeepEveryFileTheSameLength) {
    AcquaintanceTable t;
    t.append(af::person(u"Ján"_s, u""_s));  // no surname in the middle
    t.append(af::person(u"Žofia"_s, u"Šťastná"_s));
    t.append(af::person(u"Peter"_s, u""_s));  // and on the last record
    t.save(data);

    EXPECT_EQ(af::readFile(data, u"priezviska"_s), QByteArray("\r\n\x8a\x9d"
                                                              "astn\xe1\r\n\r\n"));
    for (const QString& stem : af::stems())
        EXPECT_EQ(af::readFile(data, stem).count("\r\n"), 3) << qPrintable(stem);

    AcquaintanceTable back;
    EXPECT_TRUE(back.load(data).isEmpty());
    ASSERT_EQ(back.count(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(af::fieldsOf(back.record(r)), af::fieldsOf(t.record(r))) << r;
}

TEST_F(AcquaintanceTableFiles, DeletingTheOnlyRecordWritesZeroByteFiles) {
    AcquaintanceTable t;
    t.append(af::person(u"Jana"_s, u"Nováková"_s));
    t.save(data);
    t.remove(0);
    t.save(data);
    for (const QString& stem : af::stems())
        EXPECT_EQ(af::readFile(data, stem), QByteArray()) << qPrintable(stem);
}

TEST_F(AcquaintanceTableFiles, ALeapDayBirthdayIsStoredAsDayAndMonth) {
    AcquaintanceTable t;
    auto r = af::person(u"Radomír"_s, u""_s);
    r.dni = u"29"_s;
    r.mesiace = u"2"_s;
    t.append(r);
    t.save(data);
    EXPECT_EQ(af::readFile(data, u"dni"_s), QByteArray("29\r\n"));
    EXPECT_EQ(af::readFile(data, u"mesiace"_s), QByteArray("2\r\n"));
}

TEST_F(AcquaintanceTableFiles, FilesOfDifferentLengthsAreReportedAndPadded) {
    af::writeRecords(data,
                     {af::person(u"Jana"_s, u"Nováková"_s), af::person(u"Ján"_s, u"Kováč"_s)});
    af::writeFile(data, u"zvk"_s, {u"0"_s});
    af::writeFile(data, u"men"_s, {});
    AcquaintanceTable t;
    const QString warning = t.load(data);
    EXPECT_FALSE(warning.isEmpty());
    EXPECT_TRUE(warning.contains(u"zvk.dat"_s)) << qPrintable(warning);
    ASSERT_EQ(t.count(), 2);
    for (const Column* column : {&t.priezviska, &t.zvk, &t.men, &t.c2})
        EXPECT_EQ(column->size(), 2);
    EXPECT_EQ(t.zvk.at(1), QString());
    EXPECT_EQ(t.priezviska.at(1), u"Kováč"_s);
}

TEST_F(AcquaintanceTableFiles, ALoadOutOfMemoryIsNamedAndLeavesEveryFileUnread) {
    af::writeRecords(data, {af::person(u"Jana"_s, u"Nováková"_s)});
    FakeFileOps ops;
    AcquaintanceTable t(&ops);
    ops.inject(3, FakeFileOps::Fault::OutOfMemory);
    try {
        t.load(data);
        FAIL() << "the load did not fail";
    } catch (const PlatformError& e) {
        EXPECT_TRUE(e.message().startsWith(
            u"Sviatky známych sa nepodarilo načítať z priečinka "
            u"„%1“, lebo nie je dosť pamäte. Nič sa nezapísalo"_s.arg(data + u"/data_mena"_s)))
            << e.message().toStdString();
    }
    EXPECT_EQ(t.count(), 0);
    EXPECT_EQ(t.unreadFiles().size(), 13);
    EXPECT_TRUE(t.replaceQuestion(data).contains(u"mena.dat"_s));
}

TEST_F(AcquaintanceTableFiles, AFileThatCannotBeReadIsNamedAndRememberedUntilASave) {
    af::writeRecords(data,
                     {af::person(u"Jana"_s, u"Nováková"_s), af::person(u"Ján"_s, u"Kováč"_s)});
    QFile::remove(af::path(data, u"v2"_s));
    AcquaintanceTable t;
    const QString warning = t.load(data);
    EXPECT_TRUE(warning.contains(af::path(data, u"v2"_s))) << qPrintable(warning);
    EXPECT_EQ(t.unreadFiles(), QStringList{u"v2.dat"_s});
    ASSERT_EQ(t.count(), 2);
    EXPECT_EQ(t.priezviska, (QStringList{u"Nováková"_s, u"Kováč"_s}));
    EXPECT_EQ(t.v2, (QStringList{QString(), QString()}));
    EXPECT_TRUE(t.replaceQuestion(data).contains(u"v2.dat"_s));
    t.save(data);
    EXPECT_TRUE(t.unreadFiles().isEmpty());
    EXPECT_EQ(af::readFile(data, u"v2"_s), QByteArray("\r\n\r\n"));
}

TEST(AcquaintanceTableRecords, AppendReplaceRemoveKeepTheColumnsInStep) {
    AcquaintanceTable t;
    t.append(af::person(u"A"_s, u"1"_s));
    t.append(af::person(u"B"_s, u"2"_s));
    t.append(af::person(u"C"_s, u"3"_s));
    auto changed = af::person(u"B2"_s, u"22"_s);
    changed.men = u"1.1"_s;
    t.replace(1, changed);
    EXPECT_EQ(af::fieldsOf(t.record(1)), af::fieldsOf(changed));
    t.remove(0);
    ASSERT_EQ(t.count(), 2);
    EXPECT_EQ(t.mena, (QStringList{u"B2"_s, u"C"_s}));
    EXPECT_EQ(t.men, (QStringList{u"1.1"_s, u""_s}));
    // Rows that are not there change nothing and read as empty.
    t.remove(7);
    t.remove(-1);
    t.replace(-1, changed);
    EXPECT_EQ(t.count(), 2);
    EXPECT_EQ(af::fieldsOf(t.record(9)), QStringList(13, QString()));
    t.clear();
    EXPECT_EQ(t.count(), 0);
    EXPECT_TRUE(t.men.isEmpty());
}

TEST(AcquaintanceTableRecords, AnAppendAfterAShortenedColumnStillLandsOnOneRow) {
    AcquaintanceTable t;
    t.append(af::person(u"A"_s, u"1"_s));
    t.append(af::person(u"B"_s, u"2"_s));
    t.men.removeLast();
    t.append(af::person(u"C"_s, u"3"_s));
    EXPECT_EQ(t.count(), 3);
    EXPECT_EQ(t.men.size(), 3);
    EXPECT_EQ(t.record(2).mena, u"C"_s);
}

TEST(AcquaintanceListLine, NameSurnameDayAndMonthName) {
    struct Case {
        QString mena, priezviska, dni, mesiace, line;
    };
    const Case cases[] = {
        {u"Jana"_s, u"Nováková"_s, u"5"_s, u"5"_s, u"Jana Nováková - 5.máj"_s},
        {u"Peter"_s, u""_s, u"29"_s, u"6"_s, u"Peter  - 29.jún"_s},
        {u"Ema"_s, u"Malá"_s, u"5"_s, u"13"_s, u"Ema Malá - 5."_s},
        {u"Ema"_s, u"Malá"_s, u"5"_s, u"x"_s, u"Ema Malá - 5."_s},
        {u"Ema"_s, u"Malá"_s, u"5"_s, u"0"_s, u"Ema Malá - 5."_s},
    };
    for (const Case& c : cases) {
        AcquaintanceTable t;
        auto r = af::person(c.mena, c.priezviska);
        r.dni = c.dni;
        r.mesiace = c.mesiace;
        t.append(r);
        EXPECT_EQ(t.listLine(0), c.line);
    }
    const QStringList months{u"január"_s,    u"február"_s, u"marec"_s,    u"apríl"_s,
                             u"máj"_s,       u"jún"_s,     u"júl"_s,      u"august"_s,
                             u"september"_s, u"október"_s, u"november"_s, u"december"_s};
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(AcquaintanceTable::monthName(m), months.at(m - 1));
}

}  // namespace
