#pragma once

#include <QByteArray>
#include <QtEndian>

// Small WAV files put together in the tests, chunk by chunk.
namespace wav {

inline QByteArray le16(int v) {
    QByteArray b(2, '\0');
    qToLittleEndian<quint16>(quint16(v), b.data());
    return b;
}

inline QByteArray le32(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(v, b.data());
    return b;
}

// One chunk with its id, its size and its body, padded to an even length.
inline QByteArray chunk(const char* id, const QByteArray& body) {
    QByteArray c = QByteArray(id, 4) + le32(quint32(body.size())) + body;
    if (body.size() % 2) c.append('\0');
    return c;
}

inline QByteArray fmt(int tag, int channels, int rate, int bits) {
    const int block = channels * bits / 8;
    return chunk("fmt ", le16(tag) + le16(channels) + le32(quint32(rate)) +
                             le32(quint32(rate * block)) + le16(block) + le16(bits));
}

// The extensible form, whose real format tag sits at the start of the sub-format GUID.
inline QByteArray fmtExtensible(int subTag, int channels, int rate, int bits) {
    const int block = channels * bits / 8;
    const QByteArray guidTail("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    return chunk("fmt ", le16(0xFFFE) + le16(channels) + le32(quint32(rate)) +
                             le32(quint32(rate * block)) + le16(block) + le16(bits) + le16(22) +
                             le16(bits) + le32(channels == 1 ? 4 : 3) + le16(subTag) + guidTail);
}

inline QByteArray riff(const QByteArray& chunks) {
    return QByteArray("RIFF") + le32(quint32(4 + chunks.size())) + QByteArray("WAVE") + chunks;
}

// A playable mono file of the given samples.
inline QByteArray pcm16(int rate, int frames) {
    QByteArray samples;
    for (int i = 0; i < frames; ++i) samples += le16((i % 40) * 400 - 8000);
    return riff(fmt(1, 1, rate, 16) + chunk("data", samples));
}

}  // namespace wav
