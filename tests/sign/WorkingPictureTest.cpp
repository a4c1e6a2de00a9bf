// The working pictogram: a loaded picture fitted with its longer side and drawn into a new bitmap.
#include "pixels/Canvas.h"
#include "sign/WorkingPicture.h"

#include <gtest/gtest.h>

namespace {

constexpr Color kRed = makeColor(255, 0, 0);
constexpr Color kBlue = makeColor(0, 0, 255);

// A picture whose left half is red and right half blue, so a scaled copy shows both sides.
std::unique_ptr<Bitmap> halves(int width, int height)
{
    auto picture = std::make_unique<Bitmap>(width, height);
    Canvas& canvas = picture->canvas();
    canvas.setBrushColor(kRed);
    canvas.fillRect({0, 0, width / 2, height});
    canvas.setBrushColor(kBlue);
    canvas.fillRect({width / 2, 0, width, height});
    return picture;
}

TEST(WorkingPicture, FittedWithItsLongerSideAndDrawnWhole)
{
    struct Case {
        int width, height, side;
        int fittedWidth, fittedHeight;
    };
    const Case cases[] = {
        {200, 100, 246, 246, 123}, {100, 200, 246, 123, 246}, {300, 300, 246, 246, 246},
        {41, 100, 246, 101, 246},  {1000, 10, 500, 500, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " -> " << c.side);
        auto loaded = halves(c.width, c.height);
        const auto picture = fittedPicture(*loaded, c.side);
        ASSERT_EQ(picture->width(), c.fittedWidth);
        ASSERT_EQ(picture->height(), c.fittedHeight);
        const int midY = c.fittedHeight / 2;
        EXPECT_EQ(picture->pixel(0, midY), kRed);
        EXPECT_EQ(picture->pixel(c.fittedWidth - 1, midY), kBlue);
        EXPECT_EQ(picture->pixel(0, 0), kRed);
        EXPECT_EQ(picture->pixel(c.fittedWidth - 1, c.fittedHeight - 1), kBlue);
        // Keying is the caller's: the new bitmap is drawn whole wherever it goes.
        EXPECT_FALSE(picture->transparent());
    }
}

TEST(WorkingPicture, SideThatRoundsToNothingGivesAnEmptyBitmap)
{
    auto loaded = halves(1, 500);
    const auto picture = fittedPicture(*loaded, 246);
    EXPECT_EQ(picture->width(), 0);
    EXPECT_EQ(picture->height(), 246);
    EXPECT_TRUE(picture->isEmpty());
}

} // namespace
