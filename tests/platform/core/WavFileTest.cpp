#include "../../support/WavBuilder.h"
#include "platform/core/WavFile.h"

#include <gtest/gtest.h>

namespace {

using namespace wav;

struct Accepted {
    const char* what;
    QByteArray bytes;
    WavInfo expected;
};

TEST(ParseWav, AcceptsPlayableEncodingsAndFindsTheSamples) {
    const QByteArray samples16(400, '\x10');
    const QByteArray odd(3, 'x');  // an odd-sized chunk, padded with one byte
    const Accepted cases[] = {
        {"8-bit mono",
         riff(fmt(1, 1, 8000, 8) + chunk("data", QByteArray(100, '\x80'))),
         {1, 8000, 8, 1, 44, 100}},
        {"16-bit stereo",
         riff(fmt(1, 2, 44100, 16) + chunk("data", samples16)),
         {2, 44100, 16, 1, 44, 400}},
        {"24-bit mono",
         riff(fmt(1, 1, 48000, 24) + chunk("data", QByteArray(300, '\1'))),
         {1, 48000, 24, 1, 44, 300}},
        {"32-bit PCM",
         riff(fmt(1, 2, 22050, 32) + chunk("data", QByteArray(80, '\1'))),
         {2, 22050, 32, 1, 44, 80}},
        {"32-bit float",
         riff(fmt(3, 1, 16000, 32) + chunk("data", QByteArray(64, '\0'))),
         {1, 16000, 32, 3, 44, 64}},
        {"extensible PCM",
         riff(fmtExtensible(1, 2, 44100, 16) + chunk("data", samples16)),
         {2, 44100, 16, 1, 68, 400}},
        {"extensible float",
         riff(fmtExtensible(3, 1, 44100, 32) + chunk("data", QByteArray(8, '\0'))),
         {1, 44100, 32, 3, 68, 8}},
        {"odd chunk before data",
         riff(fmt(1, 1, 8000, 16) + chunk("LIST", odd) + chunk("data", samples16)),
         {1, 8000, 16, 1, 56, 400}},
        {"data before fmt",
         riff(chunk("data", samples16) + fmt(1, 1, 8000, 16)),
         {1, 8000, 16, 1, 20, 400}},
        {"chunks after data",
         riff(fmt(1, 1, 8000, 16) + chunk("data", samples16) + chunk("junk", odd)),
         {1, 8000, 16, 1, 44, 400}},
        {"odd data chunk at the very end, pad byte missing",
         riff(fmt(1, 1, 8000, 8) + chunk("data", QByteArray(5, '\x80'))).chopped(1),
         {1, 8000, 8, 1, 44, 5}},
        {"partial last frame left out",
         riff(fmt(1, 2, 8000, 16) + chunk("data", QByteArray(7, '\1'))),
         {2, 8000, 16, 1, 44, 4}},
        {"no samples at all",
         riff(fmt(1, 1, 8000, 16) + chunk("data", QByteArray())),
         {1, 8000, 16, 1, 44, 0}},
    };
    for (const Accepted& c : cases) {
        WavInfo info;
        EXPECT_EQ(parseWav(c.bytes, &info), QString()) << c.what;
        EXPECT_EQ(info.channels, c.expected.channels) << c.what;
        EXPECT_EQ(info.sampleRate, c.expected.sampleRate) << c.what;
        EXPECT_EQ(info.bitsPerSample, c.expected.bitsPerSample) << c.what;
        EXPECT_EQ(info.formatTag, c.expected.formatTag) << c.what;
        EXPECT_EQ(info.dataOffset, c.expected.dataOffset) << c.what;
        EXPECT_EQ(info.dataSize, c.expected.dataSize) << c.what;
        EXPECT_LE(info.dataOffset + info.dataSize, c.bytes.size()) << c.what;
    }
}

struct Refused {
    const char* what;
    QByteArray bytes;
    const char16_t* reason;
};

TEST(ParseWav, RefusesWhatCannotBePlayedWithItsReason) {
    const QByteArray good = pcm16(8000, 100);
    const char16_t* notWav = u"Súbor nie je zvuk vo formáte WAV.";
    const char16_t* cut = u"Súbor je neúplný (skrátený).";
    QByteArray dataTooLong = good;
    dataTooLong.replace(40, 4, le32(1000));
    QByteArray hugeData = good;
    hugeData.replace(40, 4, le32(0xFFFFFFFFu));
    QByteArray hugeOther =
        riff(fmt(1, 1, 8000, 16) + QByteArray("LIST") + le32(0xFFFFFFF0u) + "ab");
    QByteArray badBlock = good;
    badBlock.replace(32, 2, le16(3));
    const Refused cases[] = {
        {"empty file", QByteArray(), u"Súbor je prázdny."},
        {"text file", QByteArray("Toto nie je zvuk, len text.\r\n"), notWav},
        {"RIFF of another kind", QByteArray("RIFF\x10\0\0\0AVI LIST\0\0\0\0", 20), notWav},
        {"a few bytes", QByteArray("MZ"), notWav},
        {"header cut short", good.left(10), cut},
        {"header only", good.left(12), u"V súbore chýba popis formátu zvuku."},
        {"cut inside fmt", good.left(30), cut},
        {"cut inside a chunk header", good.left(40), cut},
        {"cut inside the samples", good.left(good.size() - 1), cut},
        {"data longer than the file", dataTooLong, cut},
        {"data size of a streaming writer", hugeData, cut},
        {"chunk size beyond the file", hugeOther, cut},
        {"no fmt chunk", riff(chunk("data", QByteArray(10, '\0'))),
         u"V súbore chýba popis formátu zvuku."},
        {"no data chunk", riff(fmt(1, 1, 8000, 16)), u"V súbore chýbajú zvukové dáta."},
        {"ADPCM", riff(fmt(2, 1, 8000, 4) + chunk("data", QByteArray(10, '\0'))),
         u"Kódovanie zvuku nie je podporované (formát 2, 4 bitov)."},
        {"12-bit PCM", riff(fmt(1, 1, 8000, 12) + chunk("data", QByteArray(10, '\0'))),
         u"Kódovanie zvuku nie je podporované (formát 1, 12 bitov)."},
        {"64-bit float", riff(fmt(3, 1, 8000, 64) + chunk("data", QByteArray(16, '\0'))),
         u"Kódovanie zvuku nie je podporované (formát 3, 64 bitov)."},
        {"no channels", riff(fmt(1, 0, 8000, 16) + chunk("data", QByteArray(16, '\0'))),
         u"Popis formátu zvuku je chybný."},
        {"sample rate 0", riff(fmt(1, 1, 0, 16) + chunk("data", QByteArray(16, '\0'))),
         u"Popis formátu zvuku je chybný."},
        {"block size that does not fit", badBlock, u"Popis formátu zvuku je chybný."},
        {"fmt chunk too small",
         riff(chunk("fmt ", QByteArray(8, '\1')) + chunk("data", QByteArray(4, '\0'))),
         u"Popis formátu zvuku je chybný."},
    };
    for (const Refused& c : cases) {
        WavInfo info;
        EXPECT_EQ(parseWav(c.bytes, &info), QString::fromUtf16(c.reason)) << c.what;
    }
}

}  // namespace
