#include "exchange/VCardReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A card of the given content lines, ended as the producer ends its lines.
QByteArray card(std::initializer_list<const char*> lines, const char* end = "\r\n") {
    QByteArray out = QByteArray("BEGIN:VCARD") + end;
    for (const char* line : lines) out += QByteArray(line) + end;
    return out + "END:VCARD" + end;
}

struct Expected {
    const char* label;
    QByteArray bytes;
    QString first, surname;
    int day = 0, month = 0, year = 0;  // day 0: no birthday; year 0: none
    QString unreadable = QString();
};

class Producers : public ::testing::TestWithParam<Expected> {};

TEST_P(Producers, GiveTheNameAndBirthdayTheCardHolds) {
    const Expected& e = GetParam();
    const QList<vcard::Card> cards = vcard::parse(e.bytes);
    ASSERT_EQ(cards.size(), 1);
    const vcard::Card& c = cards.first();
    EXPECT_EQ(c.firstName, e.first);
    EXPECT_EQ(c.surname, e.surname);
    EXPECT_EQ(c.unreadableBirthday, e.unreadable);
    ASSERT_EQ(c.birthday.has_value(), e.day != 0);
    if (!c.birthday) return;
    EXPECT_EQ(c.birthday->day, e.day);
    EXPECT_EQ(c.birthday->month, e.month);
    EXPECT_EQ(c.birthday->year.value_or(0), e.year);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, Producers,
    ::testing::Values(
        // An Android phone, 2.1: quoted-printable UTF-8, and a soft line break in the middle of a
        // character's bytes.
        Expected{"android_qp",
                 card({"VERSION:2.1",
                       "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Nov=C3=A1kov=C3=A1;Jana;;;",
                       "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Jana Nov=C3=", "=A1kov=C3=A1",
                       "TEL;CELL:+421900000000", "BDAY:1985-03-14"}),
                 u"Jana"_s, u"Nováková"_s, 14, 3, 1985},
        // An older phone in ISO 8859-2 with 2.1's bare parameters.
        Expected{"phone_latin2",
                 card({"VERSION:2.1", "N;CHARSET=ISO-8859-2;QUOTED-PRINTABLE:=A9tef=E1nik;Milan",
                       "BDAY:19800504"}),
                 u"Milan"_s, u"Štefánik"_s, 4, 5, 1980},
        // Code page 1250 without a CHARSET: not UTF-8, taken as the Slovak code page.
        Expected{"phone_cp1250",
                 card({"VERSION:2.1", "N:Kr\xE1\xBEov\xE1;M\xE1ria", "BDAY:19800504"}), u"Mária"_s,
                 u"Kráľová"_s, 4, 5, 1980},
        // Thunderbird, 4.0: a date value without dashes.
        Expected{"thunderbird",
                 card({"VERSION:4.0", "N:Horváth;Peter;;;", "FN:Peter Horváth",
                       "BDAY;VALUE=DATE:19900701", "EMAIL;PREF=1:peter@example.org"}),
                 u"Peter"_s, u"Horváth"_s, 1, 7, 1990},
        // Evolution, 3.0: folded lines (a blank, or a tab, starts the continuation).
        Expected{"evolution_folded",
                 card({"VERSION:3.0", "N:Kováč;Ľubo", " mír;;;", "FN:Ľubomír Kováč",
                       "BDAY:1978-11-", "\t02"},
                      "\n"),
                 u"Ľubomír"_s, u"Kováč"_s, 2, 11, 1978},
        // Nextcloud, 3.0: a birthday without a year as --MMDD.
        Expected{"nextcloud_no_year",
                 card({"VERSION:3.0", "PRODID:-//Sabre//Sabre VObject 4.4.2//EN", "UID:8c2b9f4e",
                       "FN:Eva Malá", "N:Malá;Eva;;;", "BDAY;VALUE=DATE:--0505"}),
                 u"Eva"_s, u"Malá"_s, 5, 5, 0},
        // Google Contacts, 3.0: --MM-DD and grouped properties.
        Expected{"google",
                 card({"VERSION:3.0", "FN:Ivan Zelený", "N:Zelený;Ivan;;;",
                       "item1.EMAIL;TYPE=INTERNET:ivan@example.org",
                       "item1.X-ABLabel:", "BDAY:--06-24"}),
                 u"Ivan"_s, u"Zelený"_s, 24, 6, 0},
        // iOS: the year it writes when it knows none, named in X-APPLE-OMIT-YEAR.
        Expected{"ios_omit_year",
                 card({"VERSION:3.0", "N:Tóth;Zuzana;;;", "FN:Zuzana Tóth",
                       "BDAY;X-APPLE-OMIT-YEAR=1604:1604-08-15"}),
                 u"Zuzana"_s, u"Tóth"_s, 15, 8, 0},
        Expected{"ios_with_year",
                 card({"VERSION:3.0", "N:Tóth;Karol;;;", "BDAY;VALUE=date:1969-08-16"}), u"Karol"_s,
                 u"Tóth"_s, 16, 8, 1969},
        // A time of day after the date.
        Expected{"date_time", card({"VERSION:4.0", "N:Biela;Oľga;;;", "BDAY:1970-01-31T00:00:00Z"}),
                 u"Oľga"_s, u"Biela"_s, 31, 1, 1970},
        // Escaped separators in a component, middle names with the first name.
        Expected{"escapes",
                 card({"VERSION:3.0", "N:O\\,Neill\\; ml.;Anna;Mária;Ing.;", "BDAY:2000-02-29"}),
                 u"Anna Mária"_s, u"O,Neill; ml."_s, 29, 2, 2000},
        // No N (or an empty one): FN, its last word as the surname.
        Expected{"fn_only", card({"VERSION:3.0", "FN:Mária Kráľová", "BDAY:--0229"}), u"Mária"_s,
                 u"Kráľová"_s, 29, 2, 0},
        Expected{"empty_n", card({"VERSION:3.0", "N:;;;;", "FN:Dušan Pekný", "BDAY:1999-12-31"}),
                 u"Dušan"_s, u"Pekný"_s, 31, 12, 1999},
        // A card of someone else inside the card (2.1's AGENT) is not this one's.
        Expected{"agent",
                 card({"VERSION:2.1", "N:Hlavná;Klára", "AGENT:", "BEGIN:VCARD", "N:Asistent;Tibor",
                       "BDAY:1991-01-01", "END:VCARD", "BDAY:1992-02-02"}),
                 u"Klára"_s, u"Hlavná"_s, 2, 2, 1992},
        // Impossible days, and a birthday that is no date at all.
        Expected{"feb_30", card({"VERSION:3.0", "N:Chybná;Ema", "BDAY:1990-02-30"}), u"Ema"_s,
                 u"Chybná"_s, 0, 0, 0, u"1990-02-30"_s},
        Expected{"month_13", card({"VERSION:4.0", "N:Chybný;Jozef", "BDAY:--1340"}), u"Jozef"_s,
                 u"Chybný"_s, 0, 0, 0, u"--1340"_s},
        Expected{"not_leap", card({"VERSION:3.0", "N:Chybná;Ada", "BDAY:1900-02-29"}), u"Ada"_s,
                 u"Chybná"_s, 0, 0, 0, u"1900-02-29"_s},
        Expected{"text_value",
                 card({"VERSION:4.0", "N:Stará;Ružena", "BDAY;VALUE=text:circa 1800"}), u"Ružena"_s,
                 u"Stará"_s, 0, 0, 0, u"circa 1800"_s},
        Expected{"no_birthday", card({"VERSION:3.0", "N:Nová;Lenka"}), u"Lenka"_s, u"Nová"_s},
        // Control characters and escaped line breaks are no part of a name.
        Expected{"controls", card({"VERSION:3.0", "N:Mal\x01á\\n;Eva\tMária", "BDAY:--0101"}),
                 u"Eva Mária"_s, u"Mal á"_s, 1, 1, 0}),
    [](const ::testing::TestParamInfo<Expected>& info) { return std::string(info.param.label); });

TEST(VCardParse, ManyCardsOfAnyCaseAndLineEndsAndNothingOutside) {
    const QByteArray bytes = "garbage before\rbegin:vcard\rN:A;B\rbday:2001-01-01\rend:vcard\r" +
                             card({"N:C;D"}, "\n") + "END:VCARD\nBEGIN:VCARD\nN:E;F\n";
    const QList<vcard::Card> cards = vcard::parse(bytes);
    ASSERT_EQ(cards.size(), 3);
    EXPECT_EQ(cards[0].surname, u"A"_s);
    EXPECT_TRUE(cards[0].birthday.has_value());
    EXPECT_EQ(cards[1].surname, u"C"_s);
    // A card cut off by the end of the file is taken as it stands.
    EXPECT_EQ(cards[2].firstName, u"F"_s);
}

class VCardFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char* name) { return dir.filePath(QString::fromLatin1(name)); }
    QString write(const char* name, const QByteArray& bytes) {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    void expectRefused(const QString& file, const QString& says) {
        const vcard::FileCards read = vcard::readFile(file);
        EXPECT_TRUE(read.cards.isEmpty());
        EXPECT_TRUE(read.error.contains(file)) << read.error.toStdString();
        EXPECT_TRUE(read.error.contains(says)) << read.error.toStdString();
    }
};

TEST_F(VCardFiles, ReadsTheCardsOfAFile) {
    const vcard::FileCards read =
        vcard::readFile(write("ok.vcf", card({"N:Malá;Eva"}) + card({"N:Veľký;Adam"})));
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(read.cards.size(), 2);
}

TEST_F(VCardFiles, RefusesWhatIsNoFileOfCards) {
    expectRefused(write("empty.vcf", ""), u"prázdny"_s);
    expectRefused(write("blank.vcf", "\r\n \r\n"), u"prázdny"_s);
    expectRefused(write("text.vcf", "Toto je list, nie vizitka.\n"), u"nie je súbor vizitiek"_s);
    expectRefused(write("binary.vcf", QByteArray("BEGIN:VCARD\0\x01\x02\xFF", 16)),
                  u"nie je súbor vizitiek"_s);
    expectRefused(path("missing.vcf"), u"sa nedá načítať"_s);
    expectRefused(dir.path(), u"sa nedá načítať"_s);
}

TEST_F(VCardFiles, RefusesAFileOfTwoGigabytesUnread) {
    const QString big = write("big.vcf", card({"N:A;B"}));
    // Sparse: no disk space is taken, and the size alone refuses it.
    ASSERT_EQ(::truncate(QFile::encodeName(big).constData(), 2LL * 1024 * 1024 * 1024), 0);
    expectRefused(big, u"príliš veľký"_s);
}

TEST_F(VCardFiles, NeverOpensAFifo) {
    const QString fifo = path("pipe.vcf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    expectRefused(fifo, u"obyčajný súbor"_s);
}

}  // namespace
