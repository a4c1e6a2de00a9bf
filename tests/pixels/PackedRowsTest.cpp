#include "pixels/PackedRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Widths around the sixteen pixels the shuffles take at a time, and a sign's width.
const int kWidths[] = {1, 3, 15, 16, 17, 31, 32, 47, 5001};

TEST(PackedRows, EachPixelBecomesItsThreeBytesInTheFilesOrderAndNothingPastTheRow)
{
    std::mt19937 random(7);
    for (const ByteOrder order : {ByteOrder::Bgr, ByteOrder::Rgb}) {
        for (const int width : kWidths) {
            SCOPED_TRACE(std::string(order == ByteOrder::Bgr ? "bgr " : "rgb ") + std::to_string(width));
            std::vector<QRgb> row(static_cast<std::size_t>(width));
            for (QRgb& p : row)
                p = static_cast<QRgb>(random()); // any alpha, which is dropped
            constexpr std::uint8_t kGuard = 0xA5;
            std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * 3 + 16, kGuard);
            packRow(row.data(), out.data(), width, order);
            for (int x = 0; x < width; ++x) {
                const QRgb p = row[static_cast<std::size_t>(x)];
                const int expected[3] = {order == ByteOrder::Bgr ? qBlue(p) : qRed(p), qGreen(p),
                                         order == ByteOrder::Bgr ? qRed(p) : qBlue(p)};
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(out[static_cast<std::size_t>(3 * x + c)], expected[c]) << "pixel " << x << " byte " << c;
            }
            for (std::size_t i = static_cast<std::size_t>(width) * 3; i < out.size(); ++i)
                ASSERT_EQ(out[i], kGuard) << "written past the row at " << i;
        }
    }
}

} // namespace
