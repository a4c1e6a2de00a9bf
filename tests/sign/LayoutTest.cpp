// The layout numbers of the sign, against the numbers worked out by hand for the preview
// (W = 246) and for exports.
#include "pixels/Rounding.h"
#include "sign/SignLayout.h"

#include <gtest/gtest.h>

namespace {

// Calls the layout functions with fixed sizes and compares whole-pixel results, for the picture's
// rectangle, the frame shapes, text, colours, fitting, rounding and export fonts. The picture
// rectangles come from a table that feeds one parameterised test, so each row runs and fails under
// its own name; the other tests call the functions directly. Many inputs sit on a half or on
// either side of a limit, so another way of rounding shifts a result by one. The tests share
// nothing but constants and can run in any order.
struct PictureCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores, as GoogleTest requires.
    const char* name;
    FrameStyle style;
    int W, pw, ph;
    std::optional<int> percent;
    // In the order left, top, right, bottom. The layout does not clip: oversize_none runs from -53
    // to 299 on a side of 246.
    Rect expected;
};

// Picture rectangles. A percent of nullopt is a render that keeps the base length (the frame or
// picture choice); the export always applies the percent.
const PictureCase kPictureCases[] = {
    {"square_none", FrameNone, 246, 246, 246, 100, {9, 9, 237, 237}},
    {"square_prohibition", FrameProhibition, 246, 246, 246, 100, {54, 54, 192, 192}},
    {"square_mandatory", FrameMandatory, 246, 246, 246, 100, {36, 36, 210, 210}},
    {"square_warning", FrameWarning, 246, 246, 246, 100, {76, 125, 170, 218}},
    {"square_none_base_length", FrameNone, 246, 246, 246, std::nullopt, {9, 9, 237, 237}},
    {"wide_none", FrameNone, 246, 246, 123, 100, {11, 67, 235, 179}},
    {"wide_prohibition", FrameProhibition, 246, 246, 123, 100, {35, 79, 211, 167}},
    {"wide_mandatory", FrameMandatory, 246, 246, 123, 100, {13, 68, 233, 178}},
    {"wide_warning", FrameWarning, 246, 246, 123, 100, {59, 154, 187, 218}},
    {"tall_none", FrameNone, 246, 123, 246, 100, {67, 11, 179, 235}},
    {"tall_mandatory", FrameMandatory, 246, 123, 246, 100, {68, 13, 178, 233}},
    {"tall_warning", FrameWarning, 246, 123, 246, 100, {93, 97, 153, 218}},
    {"half_none", FrameNone, 246, 246, 246, 50, {70, 70, 176, 176}},
    {"half_prohibition", FrameProhibition, 246, 246, 246, 50, {88, 88, 158, 158}},
    {"half_mandatory", FrameMandatory, 246, 246, 246, 50, {80, 80, 166, 166}},
    {"half_warning", FrameWarning, 246, 246, 246, 50, {100, 171, 146, 218}},
    {"oversize_none", FrameNone, 246, 246, 246, 150, {-53, -53, 299, 299}},
    {"oversize_mandatory", FrameMandatory, 246, 246, 246, 150, {-7, -7, 253, 253}},
    {"oversize_warning", FrameWarning, 246, 246, 246, 150, {53, 78, 193, 218}},
    {"export500_square_none", FrameNone, 500, 500, 500, 100, {9, 9, 491, 491}},
    {"export500_square_prohibition", FrameProhibition, 500, 500, 500, 100, {109, 109, 391, 391}},
    {"export500_square_mandatory", FrameMandatory, 500, 500, 500, 100, {73, 73, 427, 427}},
    {"export500_square_warning", FrameWarning, 500, 500, 500, 100, {155, 254, 345, 444}},
    {"export500_wide_none", FrameNone, 500, 500, 250, 100, {11, 131, 489, 369}},
    {"export500_wide_prohibition", FrameProhibition, 500, 500, 250, 100, {72, 161, 428, 339}},
    {"export500_wide_mandatory", FrameMandatory, 500, 500, 250, 100, {26, 138, 474, 362}},
    {"export500_wide_warning", FrameWarning, 500, 500, 250, 100, {120, 314, 380, 444}},
    // A picture without height: L = 246 - 25 = 221 wide, no height; 12.5 and 233.5 go to even.
    {"flat_none", FrameNone, 246, 246, 0, 100, {12, 123, 234, 123}},
};

// An empty fixture that only ties the parameter type to the test.
class PictureRectangle : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureRectangle, MatchesHandWorkedNumbers)
{
    const PictureCase& c = GetParam();
    const FrameGeometry g = frameGeometry(c.style, c.W, c.pw, c.ph, c.percent);
    // Stops the test here if there is no picture, since reading an empty optional on the next line
    // would be undefined.
    ASSERT_TRUE(g.picture.has_value());
    EXPECT_EQ(*g.picture, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Frames, PictureRectangle, ::testing::ValuesIn(kPictureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameShapes, ProhibitionRingAndBar)
{
    const FrameGeometry g = frameGeometry(FrameProhibition, 246, 246, 246, 100);
    EXPECT_EQ(g.ringWidth, 24);
    EXPECT_EQ(g.m, 17);
    EXPECT_EQ(g.innerDisc, (Rect{24, 24, 222, 222}));
    // The bar is symmetric about the centre: 246 - 41 = 205 and 246 - 58 = 188. Its ends span 58 -
    // 41 = 17, the value of m. Arrays are compared in order, so the same corners listed from
    // another start would fail.
    EXPECT_EQ(g.bar, (std::array<Point, 4>{Point{41, 58}, Point{58, 41}, Point{205, 188}, Point{188, 205}}));

    const FrameGeometry big = frameGeometry(FrameProhibition, 500, 500, 500, 100);
    EXPECT_EQ(big.ringWidth, 50);
    EXPECT_EQ(big.m, 35);
    EXPECT_EQ(big.bar, (std::array<Point, 4>{Point{85, 120}, Point{120, 85}, Point{415, 380}, Point{380, 415}}));
}

TEST(FrameShapes, WarningTriangles)
{
    const FrameGeometry g = frameGeometry(FrameWarning, 246, 246, 246, 100);
    EXPECT_EQ(g.triangleHeight, 213);
    // (246 - 213) / 2 is 16.5 and gives 16. The larger sign shows that this is truncated: 67 / 2 =
    // 33.5 gives 33, where rounding to even would give 34.
    EXPECT_EQ(g.triangleOffset, 16);
    EXPECT_EQ(g.border, 11);
    // The base lies at offset plus height, 16 + 213 = 229. The inner base is one border higher,
    // 229 - 11 = 218, and its corners are two borders in, at 22 and 246 - 22 = 224.
    EXPECT_EQ(g.outerTriangle, (std::array<Point, 3>{Point{246, 229}, Point{0, 229}, Point{123, 16}}));
    EXPECT_EQ(g.innerTriangle, (std::array<Point, 3>{Point{224, 218}, Point{22, 218}, Point{123, 40}}));

    const FrameGeometry big = frameGeometry(FrameWarning, 500, 500, 500, 100);
    EXPECT_EQ(big.triangleHeight, 433);
    EXPECT_EQ(big.triangleOffset, 33);
    EXPECT_EQ(big.border, 22);
    EXPECT_EQ(big.outerTriangle, (std::array<Point, 3>{Point{500, 466}, Point{0, 466}, Point{250, 33}}));
    EXPECT_EQ(big.innerTriangle, (std::array<Point, 3>{Point{456, 444}, Point{44, 444}, Point{250, 83}}));
}

TEST(FrameShapes, PictureWithoutWidthIsLeftOut)
{
    // A width of 0 gives no rectangle under any style, unlike flat_none in the table, where a
    // height of 0 still gives one with equal top and bottom.
    for (FrameStyle style : {FrameNone, FrameProhibition, FrameMandatory, FrameWarning})
        EXPECT_FALSE(frameGeometry(style, 246, 0, 246, 100).picture.has_value()) << style;
    // The frame itself is still there.
    EXPECT_EQ(frameGeometry(FrameWarning, 246, 0, 246, 100).triangleHeight, 213);
}

TEST(TextPlacement, BlockAndLines)
{
    // The top is the band's start plus half of what the lines leave free: 256 + (100 - 2 * 28) / 2
    // = 278. With no lines it is the middle of the band, 256 + 50 = 306.
    struct Case {
        int n, h, expectedTop;
    } cases[] = {
        {2, 28, 278},  // two lines start at 278 and 306
        {4, 28, 250},  // (100 - 112) div 2 = -6: six pixels above the band
        {1, 105, 254}, // an odd overhang rounds toward zero: -2, not -3
        {0, 20, 306},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textBlockTop(256, kPreviewBandHeight, c.n, c.h), c.expectedTop) << c.n << " x " << c.h;
    EXPECT_EQ(textBlockTop(256, 100, 2, 28) + 28, 306);
    // The export centres in H - E: 510 + (205 - 60) div 2.
    EXPECT_EQ(textBlockTop(510, 705 - 500, 2, 30), 582);

    // Text wider than the sign overhangs on both sides, and the half is cut toward zero: -3 / 2
    // gives -1 and -1 / 2 gives 0. Rounding down would give -2 and -1.
    EXPECT_EQ(textLineLeft(246, 249), -1);
    EXPECT_EQ(textLineLeft(246, 247), 0);
    EXPECT_EQ(textLineLeft(246, 100), 73);
}

TEST(Colours, TextAndOutline)
{
    EXPECT_EQ(automaticTextColor(Color{0x000000}), kWhite);
    EXPECT_EQ(automaticTextColor(Color{0x408040}), kBlack);       // (64 + 128 + 64) div 3 = 85
    EXPECT_EQ(automaticTextColor(makeColor(72, 72, 74)), kWhite); // sum 218, average 72
    EXPECT_EQ(automaticTextColor(makeColor(72, 72, 75)), kBlack); // sum 219, average 73
    // The darkest of these is 0x0000F2, with a sum of 242 and an average of 80, still above the 72
    // up to which the text turns white.
    for (std::uint32_t preset : {0xFFFFFFu, 0x0000F2u, 0x327CFFu, 0x00FFFFu, 0xFF0000u, 0x408040u})
        EXPECT_EQ(automaticTextColor(Color{preset}), kBlack) << std::hex << preset;

    // Exact white gets a black outline, while a colour one step away in a single channel is
    // returned as it is.
    EXPECT_EQ(outlineColor(Color{0xFFFFFF}), kBlack);
    EXPECT_EQ(outlineColor(Color{0xFEFFFF}), Color{0xFEFFFFu});
}

TEST(Fitting, LongerSideBecomesTheTarget)
{
    // The shorter side is scaled and rounded to the nearest pixel: 100 * 500 / 300 = 166.67 gives
    // 167. It can reach 0 for a very thin picture, so callers must expect an empty side.
    struct Case {
        int tw, th, side;
        PixelSize expected;
    } cases[] = {
        {200, 100, 246, {246, 123}}, {100, 200, 246, {123, 246}},
        {300, 300, 246, {246, 246}}, {41, 100, 246, {101, 246}}, // 100.86
        {1, 500, 246, {0, 246}},                                 // 0.492
        {1, 400, 246, {1, 246}},                                 // 0.615
        {100, 50, 500, {500, 250}},  {50, 100, 500, {250, 500}},
        {80, 80, 500, {500, 500}},   {300, 100, 500, {500, 167}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitLongerSide(c.tw, c.th, c.side), c.expected) << c.tw << " x " << c.th << " -> " << c.side;
}

TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    // The two halves tell this from rounding up, which would turn 136.5 into 137; likewise -1.5
    // goes to -2 and not to -1.
    EXPECT_EQ(roundHalfEven(135.5), 136);
    EXPECT_EQ(roundHalfEven(136.5), 136);
    EXPECT_EQ(roundHalfEven(-0.5), 0);
    EXPECT_EQ(roundHalfEven(-1.5), -2);
    EXPECT_EQ(roundHalfEven(0.492), 0);
    // -2.5 is cut toward zero, where rounding down would give -3. The text placement above depends
    // on the same behaviour for overhangs.
    EXPECT_EQ(divTrunc(-5, 2), -2);
}

TEST(ExportFont, ScaledFromThePreview)
{
    // The size grows with the side and is rounded: 15 * 500 / 246 = 30.49 gives 30, and 15 * 1000
    // / 246 = 60.98 gives 61, which truncation would make 60.
    EXPECT_EQ(exportFontPoints(500, 246, 15), 30);
    EXPECT_EQ(exportFontPoints(1000, 246, 15), 61);
    EXPECT_EQ(exportFontPoints(246, 246, 15), 15);
    // 15 * 8 / 246 = 0.49 rounds to 0. There is no minimum of one point, so a tiny export ends up
    // with a font size of 0.
    EXPECT_EQ(exportFontPoints(8, 246, 15), 0);
}

} // namespace
