#include "acquaintances/NameDayCalendar.h"
#include "platform/core/Cp1250.h"

#include <QCollator>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

std::optional<QString> keyOf(const std::optional<NameDay>& d) {
    if (!d) return std::nullopt;
    return d->key();
}

TEST(NameDayFromDayOfYear, CountsAsInALeapYear) {
    struct Case {
        int n;
        const char* key;
    };
    for (const Case c :
         {Case{1, "1.1"}, Case{31, "31.1"}, Case{32, "1.2"}, Case{60, "29.2"}, Case{61, "1.3"},
          Case{91, "31.3"}, Case{92, "1.4"}, Case{100, "9.4"}, Case{152, "31.5"}, Case{153, "1.6"},
          Case{244, "31.8"}, Case{245, "1.9"}, Case{305, "31.10"}, Case{306, "1.11"},
          Case{336, "1.12"}, Case{366, "31.12"}})
        EXPECT_EQ(keyOf(nameDayFromDayOfYear(c.n)), QString::fromLatin1(c.key)) << c.n;
}

TEST(NameDayFromDayOfYear, EveryDayOfALeapYearAndNothingElse) {
    for (int n = 1; n <= 366; ++n) {
        const QDate d = QDate(2000, 1, 1).addDays(n - 1);
        const auto day = nameDayFromDayOfYear(n);
        ASSERT_TRUE(day) << n;
        EXPECT_EQ(day->day, d.day()) << n;
        EXPECT_EQ(day->month, d.month()) << n;
    }
    for (int n :
         {0, -1, 367, 1000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
        EXPECT_FALSE(nameDayFromDayOfYear(n)) << n;
}

class CalendarFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.path() + u"/mena.dat"_s;

    void write(const QString& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(cp1250::encode(text));
    }
    std::optional<QString> lookup(const QString& name) const {
        return keyOf(NameDayCalendar(path).lookup(name));
    }
};

TEST_F(CalendarFile, FindsANameWhateverItsLetterCase) {
    write(u"[Meniny]\r\nŽofia=136\r\nĽubomír=226\r\nJán=176\r\n"_s);
    for (const QString& name : {u"Žofia"_s, u"žofia"_s, u"ŽOFIA"_s, u"žOfIa"_s})
        EXPECT_EQ(lookup(name), u"15.5"_s) << qPrintable(name);
    EXPECT_EQ(lookup(u"ľubomír"_s), u"13.8"_s);
    EXPECT_EQ(lookup(u"JÁN"_s), u"24.6"_s);
    // Letters with and without their marks are different names.
    EXPECT_EQ(lookup(u"Zofia"_s), std::nullopt);
    EXPECT_EQ(lookup(u"Jan"_s), std::nullopt);
}

TEST_F(CalendarFile, TheEditorsPlaceholdersAreNotFound) {
    write(u"[Meniny]\r\nJana=234\r\n"_s);
    EXPECT_EQ(lookup(QString()), std::nullopt);
    EXPECT_EQ(lookup(u"Vyberte meno..."_s), std::nullopt);
    EXPECT_EQ(lookup(u"Jano"_s), std::nullopt);
}

TEST_F(CalendarFile, ReadAfreshForEveryLookup) {
    write(u"[Meniny]\r\nJana=234\r\n"_s);
    const NameDayCalendar calendar(path);
    EXPECT_EQ(keyOf(calendar.lookup(u"Jana"_s)), u"21.8"_s);
    write(u"[Meniny]\r\nJana=1\r\n"_s);
    EXPECT_EQ(keyOf(calendar.lookup(u"Jana"_s)), u"1.1"_s);
    QFile::remove(path);
    EXPECT_EQ(calendar.lookup(u"Jana"_s), std::nullopt);
}

TEST_F(CalendarFile, AMissingOrUnreadableFileIsAnEmptyCalendar) {
    EXPECT_EQ(lookup(u"Jana"_s), std::nullopt);
    EXPECT_TRUE(NameDayCalendar(path).sortedNames().isEmpty());
    // A folder where the file should be cannot be read as one.
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_EQ(lookup(u"Jana"_s), std::nullopt);
    EXPECT_TRUE(NameDayCalendar(path).sortedNames().isEmpty());
}

TEST_F(CalendarFile, OnlyTheMeninySectionCounts) {
    write(u"[Sviatky]\r\nKarol=309\r\n[MENINY]\r\nJana=234\r\n[Iné]\r\nPeter=181\r\n"_s);
    EXPECT_EQ(lookup(u"Jana"_s), u"21.8"_s);
    EXPECT_EQ(lookup(u"Karol"_s), std::nullopt);
    EXPECT_EQ(lookup(u"Peter"_s), std::nullopt);
    write(u"Jana=234\r\n[Iné]\r\nJana=1\r\n"_s);
    EXPECT_EQ(lookup(u"Jana"_s), std::nullopt);
}

TEST_F(CalendarFile, AValueThatIsNoDayOfTheYearIsNotFound) {
    write(
        u"[Meniny]\r\n"
        u"Nula=0\r\nVela=367\r\nZaporna=-5\r\nText=abc\r\nPrazdna=\r\nPolovica=12.5\r\n"
        u"SPismenom=30a\r\nPlus=+30\r\nObrovska=99999999999999999999\r\nHexa=0x1E\r\n"
        u"Medzery=  30  \r\nJana=234\r\n"_s);
    for (const QString& name : {u"Nula"_s, u"Vela"_s, u"Zaporna"_s, u"Text"_s, u"Prazdna"_s,
                                u"Polovica"_s, u"SPismenom"_s, u"Plus"_s, u"Obrovska"_s, u"Hexa"_s})
        EXPECT_EQ(lookup(name), std::nullopt) << qPrintable(name);
    // Blanks around a value are no part of it in a profile file.
    EXPECT_EQ(lookup(u"Medzery"_s), u"30.1"_s);
    EXPECT_EQ(lookup(u"Jana"_s), u"21.8"_s);
    // The names that cannot be found are not offered either.
    EXPECT_EQ(NameDayCalendar(path).sortedNames(), (QStringList{u"Jana"_s, u"Medzery"_s}));
}

TEST_F(CalendarFile, MalformedLinesAreSkipped) {
    write(
        u"[Meniny]\r\nbez rovnítka\r\n=45\r\n;Komentar=5\r\n\r\n[nedokončená\r\n"
        u"Jana=234\n\rPeter=181\rPavol=181"_s);
    EXPECT_EQ(lookup(u"Jana"_s), u"21.8"_s);
    EXPECT_EQ(lookup(u"Peter"_s), u"29.6"_s);
    EXPECT_EQ(lookup(u"Pavol"_s), u"29.6"_s);
    EXPECT_EQ(lookup(u"bez rovnítka"_s), std::nullopt);
    EXPECT_EQ(lookup(QString()), std::nullopt);
}

TEST_F(CalendarFile, ANameWrittenTwiceHasItsFirstValue) {
    write(u"[Meniny]\r\nJana=234\r\nJANA=1\r\n"_s);
    EXPECT_EQ(lookup(u"jana"_s), u"21.8"_s);
    EXPECT_EQ(NameDayCalendar(path).sortedNames(), QStringList{u"Jana"_s});
}

TEST(SlovakCollation, ThisMachineSortsChAfterHAndHookedLettersAfterTheirBase) {
    // The name box relies on it; without ICU's Slovak rules the list would come out wrong.
    QCollator collator{QLocale(QLocale::Slovak, QLocale::Slovakia)};
    EXPECT_LT(collator.compare(u"Hugo"_s, u"Chrudoš"_s), 0);
    EXPECT_LT(collator.compare(u"Chrudoš"_s, u"Igor"_s), 0);
    EXPECT_LT(collator.compare(u"Cyril"_s, u"Čestmír"_s), 0);
    EXPECT_LT(collator.compare(u"Čestmír"_s, u"Dana"_s), 0);
    EXPECT_LT(collator.compare(u"Svetlana"_s, u"Šimon"_s), 0);
    EXPECT_LT(collator.compare(u"Zuzana"_s, u"Žofia"_s), 0);
}

TEST_F(CalendarFile, SortedNamesFollowTheSlovakAlphabet) {
    write(
        u"[Meniny]\r\nŽofia=136\r\nIvan=190\r\nChrudoš=10\r\nHugo=92\r\nČestmír=8\r\n"
        u"Cyril=187\r\nDana=107\r\nZuzana=224\r\nAdam=359\r\nÁbel=2\r\nŠimon=304\r\n"
        u"Silvester=366\r\n"_s);
    EXPECT_EQ(NameDayCalendar(path).sortedNames(),
              (QStringList{u"Ábel"_s, u"Adam"_s, u"Cyril"_s, u"Čestmír"_s, u"Dana"_s, u"Hugo"_s,
                           u"Chrudoš"_s, u"Ivan"_s, u"Silvester"_s, u"Šimon"_s, u"Zuzana"_s,
                           u"Žofia"_s}));
}

// ---- the calendar that ships with the program ----

class ShippedCalendar : public ::testing::Test {
protected:
    const QString path = QString::fromUtf8(TOLVENA_SHIPPED_MENA_DAT);
};

TEST_F(ShippedCalendar, KnowsTheNamesAcrossTheYear) {
    struct Case {
        QString name;
        const char* key;
    };
    const Case cases[] = {
        {u"Alexandra"_s, "2.1"},  {u"Karina"_s, "2.1"},     {u"Dalibor"_s, "20.1"},
        {u"Valentín"_s, "14.2"},  {u"Radomír"_s, "29.2"},   {u"Jozef"_s, "19.3"},
        {u"Juraj"_s, "24.4"},     {u"Žofia"_s, "15.5"},     {u"Svetozár"_s, "16.5"},
        {u"Ján"_s, "24.6"},       {u"Peter"_s, "29.6"},     {u"Pavol"_s, "29.6"},
        {u"Cyril"_s, "5.7"},      {u"Metod"_s, "5.7"},      {u"Anna"_s, "26.7"},
        {u"Ľubomír"_s, "13.8"},   {u"Mária"_s, "12.9"},     {u"Michal"_s, "29.9"},
        {u"Terézia"_s, "15.10"},  {u"Martin"_s, "11.11"},   {u"Svätopluk"_s, "12.11"},
        {u"Katarína"_s, "25.11"}, {u"Ondrej"_s, "30.11"},   {u"Mikuláš"_s, "6.12"},
        {u"Lucia"_s, "13.12"},    {u"Adam"_s, "24.12"},     {u"Eva"_s, "24.12"},
        {u"Štefan"_s, "26.12"},   {u"Silvester"_s, "31.12"}};
    const NameDayCalendar calendar(path);
    for (const Case& c : cases)
        EXPECT_EQ(keyOf(calendar.lookup(c.name)), QString::fromLatin1(c.key)) << qPrintable(c.name);
}

TEST_F(ShippedCalendar, IsCodePage1250WithCrLfAndEveryEntryValid) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_TRUE(bytes.startsWith("[Meniny]\r\n"));
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n"));
    const QString text = cp1250::decode(bytes);
    EXPECT_EQ(cp1250::encode(text), bytes);
    QStringList lines = text.split(u"\r\n"_s);
    lines.removeFirst();
    lines.removeLast();
    QSet<int> days;
    for (const QString& line : lines) {
        const QStringList kv = line.split(u'=');
        ASSERT_EQ(kv.size(), 2) << qPrintable(line);
        bool ok = false;
        const int n = kv[1].toInt(&ok);
        ASSERT_TRUE(ok && n >= 1 && n <= 366) << qPrintable(line);
        days.insert(n);
    }
    // About 360 days carry a name; the holidays do not.
    EXPECT_GE(days.size(), 355);
    const NameDayCalendar calendar(path);
    EXPECT_EQ(calendar.sortedNames().size(), lines.size()) << "a name written twice";
    // 1 January, 1 May and 25 December are holidays without a name.
    for (int holiday : {1, 122, 360}) EXPECT_FALSE(days.contains(holiday)) << holiday;
}

}  // namespace
