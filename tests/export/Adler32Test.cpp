#include "export/Adler32.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <zlib.h>

namespace {

// Lengths around the 32-byte blocks and the most bytes between two reductions (5552), over
// bytes of every value, of the largest (where the sums come nearest to overflowing 32 bits) and
// of none; each from a sum that did not start at 1, as a stream's later rows do.
TEST(Adler32, IsZlibsSumForAnyLengthAndBytes)
{
    std::mt19937 random(11);
    const std::size_t lengths[] = {0, 1, 31, 32, 33, 5551, 5552, 5553, 5552 * 3 + 17, 200000};
    for (const int fill : {-1, 0xFF, 0}) {
        for (const std::size_t length : lengths) {
            SCOPED_TRACE("fill " + std::to_string(fill) + ", " + std::to_string(length) + " bytes");
            std::vector<unsigned char> bytes(length + 1);
            for (unsigned char& b : bytes)
                b = static_cast<unsigned char>(fill < 0 ? random() : static_cast<unsigned>(fill));
            const unsigned char* at = bytes.data() + 1; // not aligned
            for (const std::uint32_t start : {1u, 0x12345678u, (65520u << 16) | 65520u}) {
                const auto expected = static_cast<std::uint32_t>(adler32_z(start, at, length));
                EXPECT_EQ(adler32Of(start, at, length), expected) << "from " << start;
            }
        }
    }
}

} // namespace
