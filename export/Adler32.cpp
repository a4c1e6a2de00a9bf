#include "export/Adler32.h"

#include <algorithm>

#include <zlib.h>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define TABELKY_ADLER_VECTORS 1
#include <immintrin.h>
#endif

namespace {

constexpr std::uint32_t kBase = 65521;
// The most bytes after which the sums, taken modulo kBase before, still fit in 32 bits.
constexpr std::size_t kMostBytes = 5552;

#ifdef TABELKY_ADLER_VECTORS
// Blocks of 32 bytes. Within a run of n blocks the second sum gains, besides n * 32 times the
// first sum it started with, each byte times the number of bytes from it to the run's end: 32 - i
// for byte i of the last block, 32 more for each block after its own. The first part is the sum
// of the earlier blocks' bytes added once per later block (`earlier`), times 32.
__attribute__((target("ssse3"))) std::uint32_t adlerVectors(std::uint32_t adler, const unsigned char* p,
                                                            std::size_t size)
{
    std::uint32_t s1 = adler & 0xFFFF;
    std::uint32_t s2 = adler >> 16;
    const __m128i tapsFirst = _mm_setr_epi8(32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17);
    const __m128i tapsSecond = _mm_setr_epi8(16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1);
    const __m128i ones = _mm_set1_epi16(1);
    const __m128i zero = _mm_setzero_si128();
    while (size >= 32) {
        const std::size_t blocks = std::min(size, kMostBytes) / 32;
        __m128i sums = zero, earlier = zero, weighted = zero;
        for (std::size_t b = 0; b < blocks; ++b, p += 32) {
            const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
            earlier = _mm_add_epi32(earlier, sums);
            sums = _mm_add_epi32(sums, _mm_add_epi32(_mm_sad_epu8(first, zero), _mm_sad_epu8(second, zero)));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_maddubs_epi16(first, tapsFirst), ones));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_maddubs_epi16(second, tapsSecond), ones));
        }
        weighted = _mm_add_epi32(weighted, _mm_slli_epi32(earlier, 5));
        const auto total = [](__m128i v) {
            v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
            v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
            return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_cvtsi128_si32(v)));
        };
        const std::uint64_t bytes = blocks * 32;
        const std::uint64_t second = s2 + static_cast<std::uint64_t>(s1) * bytes + total(weighted);
        s1 = static_cast<std::uint32_t>((s1 + total(sums)) % kBase);
        s2 = static_cast<std::uint32_t>(second % kBase);
        size -= blocks * 32;
    }
    return static_cast<std::uint32_t>(adler32_z((s2 << 16) | s1, p, size));
}

bool hasVectors()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

} // namespace

std::uint32_t adler32Of(std::uint32_t adler, const unsigned char* bytes, std::size_t size)
{
#ifdef TABELKY_ADLER_VECTORS
    if (hasVectors())
        return adlerVectors(adler, bytes, size);
#endif
    return static_cast<std::uint32_t>(adler32_z(adler, bytes, size));
}
