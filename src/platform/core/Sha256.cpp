#include "platform/core/Sha256.h"

#include <QCryptographicHash>

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#define TOLVENA_SHA256_X86 1
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace sha256 {

namespace {

QByteArray portableDigest(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

#ifdef TOLVENA_SHA256_X86

constexpr int kBlockSize = 64;

alignas(16) constexpr std::uint32_t kRoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr std::uint32_t kInitialState[8] = {
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19,
};

// The SHA instructions keep the eight state words in two registers, one holding A, B, E, F and
// the other C, D, G, H (each from the highest lane down), and take the round constants already
// added to the message words.
struct HardwareState {
    __m128i abef;
    __m128i cdgh;
};

__attribute__((target("sha,sse4.1,ssse3"))) HardwareState loadState(const std::uint32_t* h) {
    const __m128i abcd = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h));
    const __m128i efgh = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + 4));
    const __m128i badc = _mm_shuffle_epi32(abcd, 0xB1);
    const __m128i hgfe = _mm_shuffle_epi32(efgh, 0x1B);
    return {_mm_alignr_epi8(badc, hgfe, 8), _mm_blend_epi16(hgfe, badc, 0xF0)};
}

__attribute__((target("sha,sse4.1,ssse3"))) void storeState(const HardwareState& s,
                                                            std::uint32_t* h) {
    const __m128i feba = _mm_shuffle_epi32(s.abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(s.cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(h), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(h + 4), _mm_alignr_epi8(dchg, feba, 8));
}

// Four rounds on the message words w[t..t+3].
__attribute__((target("sha,sse4.1,ssse3"))) inline void fourRounds(HardwareState& s, __m128i w,
                                                                   int t) {
    const __m128i k = _mm_load_si128(reinterpret_cast<const __m128i*>(kRoundConstants + t));
    const __m128i wk = _mm_add_epi32(w, k);
    s.cdgh = _mm_sha256rnds2_epu32(s.cdgh, s.abef, wk);
    s.abef = _mm_sha256rnds2_epu32(s.abef, s.cdgh, _mm_shuffle_epi32(wk, 0x0E));
}

__attribute__((target("sha,sse4.1,ssse3"))) void compressBlocks(std::uint32_t* h,
                                                                const unsigned char* data,
                                                                std::size_t blocks) {
    // The message is big-endian: turn every 32-bit word around.
    const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
    HardwareState s = loadState(h);
    for (; blocks > 0; --blocks, data += kBlockSize) {
        const HardwareState before = s;
        // The last sixteen message words, four to a register: w[i % 4] holds the newest four
        // that were computed at a step of that remainder.
        __m128i w[4];
        for (int i = 0; i < 4; ++i) {
            const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * i));
            w[i] = _mm_shuffle_epi8(raw, byteSwap);
            fourRounds(s, w[i], 4 * i);
        }
        for (int i = 4; i < 16; ++i) {
            const __m128i& older = w[i % 4];                               // words t-16 .. t-13
            const __m128i& old = w[(i + 1) % 4];                           // words t-12 .. t-9
            const __m128i& recent = w[(i + 2) % 4];                        // words t-8 .. t-5
            const __m128i& newest = w[(i + 3) % 4];                        // words t-4 .. t-1
            const __m128i sevenBack = _mm_alignr_epi8(newest, recent, 4);  // t-7 .. t-4
            const __m128i partial = _mm_add_epi32(_mm_sha256msg1_epu32(older, old), sevenBack);
            w[i % 4] = _mm_sha256msg2_epu32(partial, newest);
            fourRounds(s, w[i % 4], 4 * i);
        }
        s.abef = _mm_add_epi32(s.abef, before.abef);
        s.cdgh = _mm_add_epi32(s.cdgh, before.cdgh);
    }
    storeState(s, h);
}

QByteArray hardwareDigest(const QByteArray& bytes) {
    std::uint32_t h[8];
    std::memcpy(h, kInitialState, sizeof h);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto size = static_cast<std::size_t>(bytes.size());
    const std::size_t wholeBlocks = size / kBlockSize;
    compressBlocks(h, data, wholeBlocks);

    // The rest of the message, a 0x80 byte, zeros, and the length in bits, big-endian, fill one
    // block or two.
    unsigned char tail[2 * kBlockSize] = {};
    const std::size_t rest = size - wholeBlocks * kBlockSize;
    if (rest > 0) std::memcpy(tail, data + wholeBlocks * kBlockSize, rest);
    tail[rest] = 0x80;
    const std::size_t tailSize = rest + 1 + 8 <= kBlockSize ? kBlockSize : 2 * kBlockSize;
    const std::uint64_t bits = static_cast<std::uint64_t>(size) * 8;
    for (int i = 0; i < 8; ++i)
        tail[tailSize - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
    compressBlocks(h, tail, tailSize / kBlockSize);

    QByteArray out(32, Qt::Uninitialized);
    for (int i = 0; i < 8; ++i) {
        out[4 * i] = static_cast<char>(h[i] >> 24);
        out[4 * i + 1] = static_cast<char>(h[i] >> 16);
        out[4 * i + 2] = static_cast<char>(h[i] >> 8);
        out[4 * i + 3] = static_cast<char>(h[i]);
    }
    return out;
}

// Asked of the processor itself rather than through __builtin_cpu_supports, which not every
// compiler that builds this knows the SHA feature for.
bool processorHasSha() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return false;
    const bool ssse3 = ecx & bit_SSSE3;
    const bool sse41 = ecx & bit_SSE4_1;
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) return false;
    const bool sha = ebx & bit_SHA;
    return ssse3 && sse41 && sha;
}

#endif

}  // namespace

bool hardwareAccelerated() {
#ifdef TOLVENA_SHA256_X86
    static const bool has = processorHasSha();
    return has;
#else
    return false;
#endif
}

QByteArray digest(const QByteArray& bytes, Engine engine) {
#ifdef TOLVENA_SHA256_X86
    if (engine == Engine::Fastest && hardwareAccelerated()) return hardwareDigest(bytes);
#else
    (void)engine;
#endif
    return portableDigest(bytes);
}

QByteArray digest(const QByteArray& bytes) { return digest(bytes, Engine::Fastest); }

QByteArray hex(const QByteArray& bytes) { return digest(bytes).toHex(); }

}  // namespace sha256
