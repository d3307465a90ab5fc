// WAV files chosen by the user: any bytes are checked without a fault, and a file that is
// accepted describes samples that lie inside it in whole frames of a playable encoding.
#include "platform/core/WavFile.h"

#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    WavInfo info;
    const QString reason = parseWav(bytes, &info);
    if (!reason.isEmpty()) return 0;
    check(info.formatTag == 1 || info.formatTag == 3);
    check(info.formatTag == 1 ? (info.bitsPerSample == 8 || info.bitsPerSample == 16 ||
                                 info.bitsPerSample == 24 || info.bitsPerSample == 32)
                              : info.bitsPerSample == 32);
    check(info.channels >= 1 && info.channels <= 8);
    check(info.sampleRate >= 1000 && info.sampleRate <= 384000);
    check(info.dataOffset >= 20 && info.dataSize >= 0);
    check(info.dataOffset + info.dataSize <= bytes.size());
    check(info.dataSize % (info.channels * info.bitsPerSample / 8) == 0);
    // Reading the same bytes again gives the same answer.
    WavInfo again;
    check(parseWav(bytes, &again).isEmpty() && again.dataOffset == info.dataOffset &&
          again.dataSize == info.dataSize);
    return 0;
}
