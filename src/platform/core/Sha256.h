#pragma once

#include <QByteArray>

// SHA-256 of a whole buffer. Saves checksum every file they write, so the hash sits on the path of
// every save: where the processor has the SHA instructions, they do the work, several times faster
// than Qt's portable code, which serves every other processor. Both give the same digest.
namespace sha256 {

// The 32 bytes of the digest.
QByteArray digest(const QByteArray& bytes);
// The digest as 64 lower-case hexadecimal digits.
QByteArray hex(const QByteArray& bytes);

// Whether digest() runs on the processor's SHA instructions.
bool hardwareAccelerated();

// Which code computes a digest; the tests compare the two on one machine.
enum class Engine { Fastest, Portable };
QByteArray digest(const QByteArray& bytes, Engine engine);

}  // namespace sha256
