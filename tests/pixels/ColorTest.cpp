/*
 * Pins the byte layout of Color and its conversions to and from Qt's types, mostly at compile
 * time, so a changed layout or a new implicit conversion stops the build. What needs running code,
 * the QColor round trip and the text shown by a failed expectation, is checked in the test bodies.
 */
#include "pixels/Color.h"

#include <QColor>
#include <gtest/gtest.h>
#include <type_traits>

// Qt's pixels (0xAARRGGBB) and ours (0x00BBGGRR) are both 32-bit numbers; only the named
// conversions may turn one into the other.
static_assert(!std::is_convertible_v<QRgb, Color>);
static_assert(!std::is_convertible_v<Color, QRgb>);
static_assert(!std::is_convertible_v<int, Color>);
static_assert(!std::is_convertible_v<Color, int>);
static_assert(!std::is_convertible_v<Color, bool>);
static_assert(sizeof(Color) == sizeof(std::uint32_t));
static_assert(std::is_trivially_copyable_v<Color>);

namespace {

TEST(Color, ChannelsSitInTheirBytesAndMeetQtOnlyThroughTheConversions)
{
    constexpr Color c = makeColor(0x12, 0x34, 0x56);
    static_assert(c.value() == 0x00563412u);
    static_assert(colorRed(c) == 0x12 && colorGreen(c) == 0x34 && colorBlue(c) == 0x56);
    static_assert(toQRgb(c) == 0xFF123456u);
    static_assert(fromQRgb(0x80123456u) == c, "Qt's alpha is dropped");
    static_assert(Color{} == kBlack);
    // Red 0x112 keeps 0x12, green -1 becomes 0xFF and blue 0x100 becomes 0; nothing is clamped.
    static_assert(makeColor(0x112, -1, 0x100) == Color{0x0000FF12u}, "each channel keeps its low byte");
    EXPECT_EQ(toQColor(c), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(fromQColor(QColor(0x12, 0x34, 0x56)), c);
}

TEST(Color, FailuresPrintTheValueInHex)
{
    EXPECT_EQ(testing::PrintToString(Color{0x408040}), "0x00408040");
    EXPECT_EQ(testing::PrintToString(kWhite), "0x00FFFFFF");
    EXPECT_EQ(testing::PrintToString(std::optional<Color>(makeColor(0xAB, 0, 0))), "(0x000000AB)");
}

} // namespace
