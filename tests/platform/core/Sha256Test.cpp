#include "platform/core/Sha256.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace {

using sha256::Engine;

QByteArray randomBytes(qsizetype size, quint32 seed) {
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& b : bytes) b = static_cast<char>(random.bounded(256));
    return bytes;
}

QByteArray qtDigest(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// Both engines against Qt; the portable one is Qt's, so this mostly shows that the fast one,
// where the machine has it, takes every padding case and block boundary right.
void expectSameAsQt(const QByteArray& bytes) {
    const QByteArray want = qtDigest(bytes);
    EXPECT_EQ(sha256::digest(bytes, Engine::Fastest).toHex(), want.toHex())
        << "size " << bytes.size();
    EXPECT_EQ(sha256::digest(bytes, Engine::Portable).toHex(), want.toHex())
        << "size " << bytes.size();
}

}  // namespace

TEST(Sha256, PublishedDigestsInLowerCaseHex) {
    const struct {
        QByteArray message;
        QByteArray hex;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {QByteArray(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sha256::hex(c.message), c.hex) << "size " << c.message.size();
        EXPECT_EQ(sha256::digest(c.message, Engine::Portable).toHex(), c.hex);
    }
}

// Every length up to almost five blocks: the end of the message, the 0x80 byte and the bit count
// fall in each place of a block, and spill into a second final block.
TEST(Sha256, EveryShortLengthMatchesQt) {
    RecordProperty("fastest_engine", sha256::hardwareAccelerated() ? "sha-instructions" : "qt");
    const QByteArray bytes = randomBytes(300, 7);
    for (qsizetype size = 0; size <= bytes.size(); ++size) expectSameAsQt(bytes.left(size));
}

TEST(Sha256, LargeBuffersMatchQt) {
    const qsizetype megabyte = 1 << 20;
    for (const qsizetype size :
         {megabyte, megabyte + 1, megabyte + 55, megabyte + 63, 3 * megabyte + 111})
        expectSameAsQt(randomBytes(size, static_cast<quint32>(size)));
}

// The bytes of a table file can start anywhere in memory, not at a 16-byte boundary.
TEST(Sha256, UnalignedBufferMatchesQt) {
    const QByteArray backing = randomBytes(4096 + 16, 11);
    for (int offset = 1; offset < 16; ++offset)
        expectSameAsQt(QByteArray::fromRawData(backing.constData() + offset, 4096 - offset));
}
