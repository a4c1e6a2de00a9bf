#include "pixels/PackedRows.h"

#include <QtGlobal>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define TABELKY_SHUFFLES 1
#include <immintrin.h>
#endif

namespace {

void packBytewise(const QRgb* row, std::uint8_t* out, int width, ByteOrder order)
{
    const int first = order == ByteOrder::Bgr ? 0 : 16; // the shift of the file's first byte
    for (int x = 0; x < width; ++x, out += 3) {
        const QRgb p = row[x];
        out[0] = static_cast<std::uint8_t>(p >> first);
        out[1] = static_cast<std::uint8_t>(p >> 8);
        out[2] = static_cast<std::uint8_t>(p >> (16 - first));
    }
}

#ifdef TABELKY_SHUFFLES
// Sixteen pixels at a time: each four shuffled to twelve bytes, then the four twelves joined into
// three sixteens. A pixel in memory is blue, green, red, alpha on a little-endian machine.
__attribute__((target("ssse3"))) void packShuffled(const QRgb* row, std::uint8_t* out, int width, ByteOrder order)
{
    const __m128i bgr = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    const __m128i rgb = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    const __m128i shuffle = order == ByteOrder::Bgr ? bgr : rgb;
    int x = 0;
    for (; x + 16 <= width; x += 16, out += 48) {
        const auto* in = reinterpret_cast<const __m128i*>(row + x);
        const __m128i a = _mm_shuffle_epi8(_mm_loadu_si128(in), shuffle);
        const __m128i b = _mm_shuffle_epi8(_mm_loadu_si128(in + 1), shuffle);
        const __m128i c = _mm_shuffle_epi8(_mm_loadu_si128(in + 2), shuffle);
        const __m128i d = _mm_shuffle_epi8(_mm_loadu_si128(in + 3), shuffle);
        auto* to = reinterpret_cast<__m128i*>(out);
        _mm_storeu_si128(to, _mm_or_si128(a, _mm_slli_si128(b, 12)));
        _mm_storeu_si128(to + 1, _mm_or_si128(_mm_srli_si128(b, 4), _mm_slli_si128(c, 8)));
        _mm_storeu_si128(to + 2, _mm_or_si128(_mm_srli_si128(c, 8), _mm_slli_si128(d, 4)));
    }
    packBytewise(row + x, out, width - x, order);
}

bool hasShuffles()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

} // namespace

void packRow(const QRgb* row, std::uint8_t* out, int width, ByteOrder order)
{
#ifdef TABELKY_SHUFFLES
    if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN && hasShuffles()) {
        packShuffled(row, out, width, order);
        return;
    }
#endif
    packBytewise(row, out, width, order);
}
