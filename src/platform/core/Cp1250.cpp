#include "platform/core/Cp1250.h"

#include "platform/core/Column.h"

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace cp1250 {
namespace {

// Bytes 0x80..0xFF. The five bytes the code page leaves unassigned map to the C1 control of the
// same value, which the encoder maps back, so arbitrary file bytes survive a load and a save.
constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

// Every byte to its character: what decode reads through.
constexpr std::array<char16_t, 256> kDecode = [] {
    std::array<char16_t, 256> t{};
    for (std::size_t b = 0; b < 0x80; ++b) t[b] = static_cast<char16_t>(b);
    for (std::size_t b = 0; b < 0x80; ++b) t[0x80 + b] = kHigh[b];
    return t;
}();

// Every BMP character to its byte, 0 for one without a byte (U+0000 itself is byte 0). Built
// once; saving a table encodes every character of it.
const std::array<unsigned char, 0x10000>& encodeTable() {
    static const auto table = [] {
        auto t = std::make_unique<std::array<unsigned char, 0x10000>>();
        t->fill(0);
        for (std::size_t b = 1; b < 256; ++b) (*t)[kDecode[b]] = static_cast<unsigned char>(b);
        return t;
    }();
    return *table;
}

int byteFor(char32_t c) {
    if (c == 0) return 0;
    if (c > 0xFFFF) return -1;
    const unsigned char b = encodeTable()[c];
    return b == 0 ? -1 : b;
}

// Walks the text by code point so that a character outside the BMP counts as one character.
template <typename F>
void forEachCodePoint(const QString& text, F&& f) {
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text.at(i);
        if (ch.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            f(QChar::surrogateToUcs4(ch, text.at(i + 1)), text.mid(i, 2));
            ++i;
        } else {
            f(static_cast<char32_t>(ch.unicode()), QString(ch));
        }
    }
}

}  // namespace

QString decode(QByteArrayView bytes) {
    const qsizetype n = bytes.size();
    QString out(n, Qt::Uninitialized);
    auto* dst = reinterpret_cast<char16_t*>(out.data());
    const auto* src = reinterpret_cast<const unsigned char*>(bytes.data());
    qsizetype i = 0;
#ifdef __SSE2__
    // Most text is ASCII, which is its own character: sixteen such bytes are widened at once.
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (_mm_movemask_epi8(chunk) != 0) {
            for (qsizetype k = i; k < i + 16; ++k) dst[k] = kDecode[src[k]];
            continue;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 8), _mm_unpackhi_epi8(chunk, zero));
    }
#endif
    for (; i < n; ++i) dst[i] = kDecode[src[i]];
    return out;
}

namespace {

// Writes text encoded at dst, which has room for text.size() bytes; with blankLineBreaks, CR and
// LF are written as blanks. Returns the end of what was written; *all turns false when a character
// had no byte.
template <bool blankLineBreaks>
char* encodeAt(char* dst, QStringView text, bool* all) {
    const auto& table = encodeTable();
    const qsizetype n = text.size();
    const char16_t* src = text.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = src[i];
        const unsigned char b = table[c];
        if (b != 0 || c == 0) {
            if constexpr (blankLineBreaks) {
                *dst++ = (b == '\r' || b == '\n') ? ' ' : static_cast<char>(b);
            } else {
                *dst++ = static_cast<char>(b);
            }
            continue;
        }
        *all = false;
        *dst++ = '?';
        // A character outside the BMP is one character, so one '?'.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(src[i + 1])) ++i;
    }
    return dst;
}

}  // namespace

void appendEncoded(QByteArray& out, QStringView text, bool* ok) {
    const qsizetype start = out.size();
    out.resize(start + text.size());
    bool all = true;
    const char* end = encodeAt<false>(out.data() + start, text, &all);
    out.truncate(end - out.constData());
    if (ok) *ok = all;
}

QByteArray encodeLines(const QStringList& lines) {
    qsizetype size = 0;
    for (const QString& line : lines) size += line.size() + 2;
    QByteArray out(size, Qt::Uninitialized);
    char* dst = out.data();
    bool all = true;
    for (const QString& line : lines) {
        dst = encodeAt<true>(dst, line, &all);
        *dst++ = '\r';
        *dst++ = '\n';
    }
    out.truncate(dst - out.constData());
    return out;
}

namespace {

QByteArray encodeLineRange(const Column& lines, qsizetype from, qsizetype to, bool reuse) {
    qsizetype size = 0;
    lines.forEachId(from, to, [&](std::uint32_t id) { size += lines.textSize(id) + 2; });
    QByteArray out(size, Qt::Uninitialized);
    char* const base = out.data();
    char* dst = base;
    bool all = true;
    // Where each text was first written, to be copied from there for the lines that share it.
    struct Written {
        qsizetype at = -1;
        qsizetype size = 0;
    };
    std::vector<Written> written(reuse ? static_cast<std::size_t>(lines.textCount()) : 0);
    Written once;  // for a text written without looking it up
    lines.forEachId(from, to, [&](std::uint32_t id) {
        Written& w = reuse ? written[id] : once;
        if (reuse && w.at >= 0) {
            std::memcpy(dst, base + w.at, static_cast<std::size_t>(w.size));
            dst += w.size;
            return;
        }
        char* const start = dst;
        // A text still in its file's bytes is written as those bytes: decoding and encoding them
        // gives them back unchanged, and a file's line holds no line break.
        if (const std::optional<QByteArrayView> bytes = lines.undecoded(id)) {
            std::memcpy(dst, bytes->data(), static_cast<std::size_t>(bytes->size()));
            dst += bytes->size();
        } else {
            dst = encodeAt<true>(dst, lines.textOf(id), &all);
        }
        *dst++ = '\r';
        *dst++ = '\n';
        w = {start - base, dst - start};
    });
    out.truncate(dst - base);
    return out;
}

}  // namespace

QByteArray encodeLines(const Column& lines) {
    return encodeLineRange(lines, 0, lines.size(), true);
}

QByteArray encodeLines(const Column& lines, qsizetype from, qsizetype to) {
    // Where most lines have a text of their own, a table of every text for each piece would cost
    // more than encoding the few shared ones again.
    return encodeLineRange(lines, from, to, lines.textCount() <= (to - from) / 2 + 4096);
}

QByteArray encode(const QString& text, bool* ok) {
    QByteArray out;
    appendEncoded(out, text, ok);
    return out;
}

bool canEncode(const QString& text) {
    bool all = true;
    forEachCodePoint(text, [&](char32_t c, const QString&) {
        if (byteFor(c) < 0) all = false;
    });
    return all;
}

QString unencodable(const QString& text) {
    QString out;
    forEachCodePoint(text, [&](char32_t c, const QString& piece) {
        if (byteFor(c) < 0 && !out.contains(piece)) out.append(piece);
    });
    return out;
}

}  // namespace cp1250
