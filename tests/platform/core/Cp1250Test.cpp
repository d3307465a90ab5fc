#include "platform/core/Cp1250.h"

#include <gtest/gtest.h>

#include <QSet>

#include <iconv.h>

namespace {

QByteArray allBytes() {
    QByteArray bytes;
    for (int b = 0; b < 256; ++b) bytes.append(static_cast<char>(b));
    return bytes;
}

}  // namespace

TEST(Cp1250, EveryByteSurvivesARoundTripAndDecodesToADistinctCharacter) {
    const QByteArray bytes = allBytes();
    const QString text = cp1250::decode(bytes);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(QSet<QChar>(text.begin(), text.end()).size(), 256);
    bool ok = false;
    EXPECT_EQ(cp1250::encode(text, &ok), bytes);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(cp1250::canEncode(text));
    EXPECT_TRUE(cp1250::unencodable(text).isEmpty());
}

// Encoding goes through its own table: every character of the BMP must get the byte that decodes
// to it, or '?' when there is none.
TEST(Cp1250, EveryBmpCharacterEncodesToTheByteThatDecodesToIt) {
    const QString decoded = cp1250::decode(allBytes());
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        const QChar ch(static_cast<char16_t>(c));
        if (ch.isSurrogate()) continue;
        const qsizetype byte = decoded.indexOf(ch);
        bool ok = false;
        const QByteArray got = cp1250::encode(QString(ch), &ok);
        ASSERT_EQ(got, byte < 0 ? QByteArray("?") : QByteArray(1, static_cast<char>(byte)))
            << "U+" << std::hex << static_cast<unsigned>(c);
        ASSERT_EQ(ok, byte >= 0) << "U+" << std::hex << static_cast<unsigned>(c);
    }
}

// The C library's own converter is an independent statement of the code page; every byte it
// knows must decode the same here.
TEST(Cp1250, AgreesWithTheSystemConverterOnEveryAssignedByte) {
    iconv_t cd = iconv_open("UTF-16LE", "CP1250");
    if (cd == reinterpret_cast<iconv_t>(-1))
        GTEST_SKIP() << "no CP1250 converter in this C library";
    int compared = 0;
    for (int b = 0x80; b < 256; ++b) {
        char in = static_cast<char>(b);
        char16_t out[2] = {};
        char* inp = &in;
        size_t inLeft = 1;
        char* outp = reinterpret_cast<char*>(out);
        size_t outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1))
            continue;  // unassigned in the code page
        ++compared;
        EXPECT_EQ(cp1250::decode(QByteArray(1, in)).at(0).unicode(), out[0])
            << "byte 0x" << std::hex << b;
    }
    iconv_close(cd);
    EXPECT_GE(compared, 123);
}

TEST(Cp1250, SlovakLettersBothWays) {
    const QString letters = QStringLiteral(u"áäčďéíĺľňóôŕšťúýžÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽ„“–€");
    const QByteArray bytes(
        "\xE1\xE4\xE8\xEF\xE9\xED\xE5\xBE\xF2\xF3\xF4\xE0\x9A\x9D\xFA\xFD\x9E"
        "\xC1\xC4\xC8\xCF\xC9\xCD\xC5\xBC\xD2\xD3\xD4\xC0\x8A\x8D\xDA\xDD\x8E"
        "\x84\x93\x96\x80");
    EXPECT_EQ(cp1250::encode(letters), bytes);
    EXPECT_EQ(cp1250::decode(bytes), letters);
}

TEST(Cp1250, CharactersOutsideTheCodePage) {
    struct Case {
        QString text;
        QByteArray bytes;
        QString unencodable;
    };
    const Case cases[] = {
        {QStringLiteral(u"Ahoj"), "Ahoj", QString()},
        {QStringLiteral(u"a中b中"), "a?b?", QStringLiteral(u"中")},
        // Outside the BMP: one character, one '?'.
        {QStringLiteral(u"x😀y"), "x?y", QStringLiteral(u"😀")},
        // Polish and German letters the code page has, French and Cyrillic ones it has not.
        {QStringLiteral(u"łąßèж"), "\xB3\xB9\xDF?\x3F", QStringLiteral(u"èж")},
        // A C1 control the code page assigns no byte to is not an unassigned byte.
        {QString(QChar(0x85)), "?", QString(QChar(0x85))},
    };
    for (const Case& c : cases) {
        bool ok = true;
        EXPECT_EQ(cp1250::encode(c.text, &ok), c.bytes) << c.text.toStdString();
        EXPECT_EQ(ok, c.unencodable.isEmpty()) << c.text.toStdString();
        EXPECT_EQ(cp1250::canEncode(c.text), c.unencodable.isEmpty()) << c.text.toStdString();
        EXPECT_EQ(cp1250::unencodable(c.text), c.unencodable) << c.text.toStdString();
    }
    // A lone surrogate cannot be stored either.
    EXPECT_FALSE(cp1250::canEncode(QString(QChar(0xD800))));
}
