#include "acquaintances/NameDayCalendar.h"
#include "acquaintances/NewPerson.h"
#include "exchange/VCardImport.h"
#include "../acquaintances/AcquaintanceFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using vcardimport::Verdict;

namespace {

QByteArray card(const char* n, const char* bday) {
    QByteArray out = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:" + QByteArray(n) + "\r\n";
    if (bday) out += "BDAY:" + QByteArray(bday) + "\r\n";
    return out + "END:VCARD\r\n";
}

class Import : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString calendarPath = dir.filePath(u"mena.dat"_s);
    AcquaintanceTable table;
    const QString time = u"08:00:00"_s;

    void SetUp() override {
        QFile f(calendarPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Jana 24 June, Eva 24 December, counted as in a leap year.
        f.write("[Meniny]\r\nJana=176\r\nEva=359\r\n");
        f.close();
        table.append(acquaintancefiles::person(u"Peter"_s, u"Horváth"_s));  // 10 May
    }

    QList<vcardimport::Row> plan(const QByteArray& bytes) {
        return vcardimport::plan(vcard::parse(bytes), table, NameDayCalendar(calendarPath), time);
    }
};

TEST_F(Import, ChecksNewPeopleAndSaysWhyTheOthersAreNot) {
    const QList<vcardimport::Row> rows = plan(
        card("Nováková;Jana", "1985-03-14") + card("horváth;PETER", "--0510") +
        card("Malá;Eva", "--1224") + card("Malá;Eva", "1990-12-24") + card("Bez;Dátumu", nullptr) +
        card("Zlý;Dátum", "1990-02-30") + card("李;Wei", "2001-01-01") + card(";", "2001-01-01"));
    const struct {
        Verdict verdict;
        bool checked, checkable;
        QString reasonHas;
    } expected[] = {
        {Verdict::Add, true, true, QString()},
        {Verdict::AlreadyInTable, false, true, u"už je v zozname"_s},
        {Verdict::Add, true, true, QString()},
        {Verdict::AlreadyInFile, false, true, u"v súbore"_s},
        {Verdict::NoBirthday, false, false, u"neuvádza dátum narodenia"_s},
        {Verdict::ImpossibleBirthday, false, false, u"„1990-02-30“"_s},
        {Verdict::Unstorable, false, false, u"„李“"_s},
        {Verdict::NoName, false, false, u"neuvádza meno"_s},
    };
    ASSERT_EQ(rows.size(), std::size(expected));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name.toStdString());
        EXPECT_EQ(rows[i].verdict, expected[i].verdict);
        EXPECT_EQ(rows[i].checked, expected[i].checked);
        EXPECT_EQ(rows[i].checkable, expected[i].checkable);
        EXPECT_EQ(rows[i].reason.isEmpty(), expected[i].reasonHas.isEmpty());
        EXPECT_TRUE(rows[i].reason.contains(expected[i].reasonHas)) << rows[i].reason.toStdString();
    }
    EXPECT_EQ(rows[0].name, u"Jana Nováková"_s);
    EXPECT_EQ(rows[0].day, u"14.3.1985"_s);
    EXPECT_EQ(rows[2].day, u"24.12."_s);

    const QString summary = vcardimport::summary(rows);
    EXPECT_TRUE(summary.startsWith(u"Pridané 2 osoby."_s)) << summary.toStdString();
    EXPECT_TRUE(summary.contains(u"Preskočených 6 vizitiek:"_s)) << summary.toStdString();
    EXPECT_TRUE(summary.contains(u"Zlý"_s));
}

TEST_F(Import, GivesANewPersonsDefaultsWithTheCardsNameDayAndTheNameDay) {
    const QList<vcardimport::Row> rows =
        plan(card("Nováková;Jana", "1985-03-14") + card("Zelený;Ivan", "--0624"));
    const QList<AcquaintanceTable::Record> records = vcardimport::checkedRecords(rows);
    ASSERT_EQ(records.size(), 2);

    AcquaintanceTable::Record jana = newPersonRecord();
    jana.mena = u"Jana"_s;
    jana.priezviska = u"Nováková"_s;
    jana.dni = u"14"_s;
    jana.mesiace = u"3"_s;
    jana.c1 = time;
    jana.meniny = u"1"_s;
    jana.men = u"24.6"_s;
    jana.c2 = time;
    EXPECT_EQ(acquaintancefiles::fieldsOf(records[0]), acquaintancefiles::fieldsOf(jana));

    // A first name the calendar does not hold: no name day, as the editor leaves it.
    EXPECT_EQ(records[1].meniny, u"0"_s);
    EXPECT_TRUE(records[1].men.isEmpty());
    EXPECT_TRUE(records[1].c2.isEmpty());
    EXPECT_EQ(records[1].c1, time);
}

TEST_F(Import, ASecondImportOfTheSameFileAddsNobody) {
    const QByteArray file = card("Nováková;Jana Mária", "1985-03-14") + card("Malá;Eva", "--1224");
    const QList<AcquaintanceTable::Record> first = vcardimport::checkedRecords(plan(file));
    ASSERT_EQ(first.size(), 2);
    // The first of two names is the one celebrated.
    EXPECT_EQ(first[0].men, u"24.6"_s);
    for (const auto& r : first) table.append(r);
    EXPECT_TRUE(vcardimport::checkedRecords(plan(file)).isEmpty());
}

}  // namespace
