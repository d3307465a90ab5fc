#include "platform/core/WavFile.h"

#include <cstring>

namespace {

quint32 le32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[0]) | (quint32(u[1]) << 8) | (quint32(u[2]) << 16) | (quint32(u[3]) << 24);
}

quint16 le16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint16(u[0] | (u[1] << 8));
}

constexpr int formatPcm = 1;
constexpr int formatFloat = 3;
constexpr int formatExtensible = 0xFFFE;

QString notWav() { return QStringLiteral(u"Súbor nie je zvuk vo formáte WAV."); }
QString truncated() { return QStringLiteral(u"Súbor je neúplný (skrátený)."); }

}  // namespace

QString parseWav(const QByteArray& bytes, WavInfo* info) {
    if (bytes.isEmpty()) return QStringLiteral(u"Súbor je prázdny.");
    const char* d = bytes.constData();
    const qint64 size = bytes.size();
    if (size < 12) {
        // The start of a RIFF header cut short is a truncated file; anything else is no WAV.
        const qint64 n = qMin<qint64>(size, 4);
        if (std::memcmp(d, "RIFF", size_t(n)) == 0) return truncated();
        return notWav();
    }
    if (std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) return notWav();

    // The RIFF length is often wrong in files written by streaming tools; the chunks themselves
    // and the real end of the file are what count.
    bool haveFormat = false;
    bool haveData = false;
    WavInfo out;
    qint64 pos = 12;
    while (pos < size && !(haveFormat && haveData)) {
        if (size - pos < 8) return truncated();
        const char* id = d + pos;
        const qint64 chunkSize = le32(d + pos + 4);
        const qint64 body = pos + 8;
        if (size - body < chunkSize) return truncated();
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (chunkSize < 16) return QStringLiteral(u"Popis formátu zvuku je chybný.");
            int tag = le16(d + body);
            out.channels = le16(d + body + 2);
            out.sampleRate = int(qMin<quint32>(le32(d + body + 4), 0x7fffffff));
            const int blockAlign = le16(d + body + 12);
            out.bitsPerSample = le16(d + body + 14);
            if (tag == formatExtensible) {
                if (chunkSize < 40 || le16(d + body + 16) < 22)
                    return QStringLiteral(u"Popis formátu zvuku je chybný.");
                // The first two bytes of the sub-format GUID carry the plain format tag.
                tag = le16(d + body + 24);
            }
            out.formatTag = tag;
            const bool pcm =
                tag == formatPcm && (out.bitsPerSample == 8 || out.bitsPerSample == 16 ||
                                     out.bitsPerSample == 24 || out.bitsPerSample == 32);
            const bool ieee = tag == formatFloat && out.bitsPerSample == 32;
            if (!pcm && !ieee)
                return QStringLiteral(u"Kódovanie zvuku nie je podporované (formát %1, %2 bitov).")
                    .arg(tag)
                    .arg(out.bitsPerSample);
            if (out.channels < 1 || out.channels > 8 || out.sampleRate < 1000 ||
                out.sampleRate > 384000 || blockAlign != out.channels * (out.bitsPerSample / 8))
                return QStringLiteral(u"Popis formátu zvuku je chybný.");
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            out.dataOffset = body;
            out.dataSize = chunkSize;
            haveData = true;
        }
        // Chunks are padded to an even length.
        pos = body + chunkSize + (chunkSize & 1);
    }
    if (!haveFormat) return QStringLiteral(u"V súbore chýba popis formátu zvuku.");
    if (!haveData) return QStringLiteral(u"V súbore chýbajú zvukové dáta.");
    // A partial frame at the end cannot be played; it is left out.
    const int frame = out.channels * (out.bitsPerSample / 8);
    out.dataSize -= out.dataSize % frame;
    if (info) *info = out;
    return QString();
}
