#include "PictureFixtures.h"
#include "edit/Mask.h"
#include "edit/Transforms.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

TEST(MaskPicture, EveryPixelButTheTransparentOnesTakesTheMask)
{
    const Color transparent = tagOf(1, 1);
    const Color mask{0x00102030u};
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{3, 3}, {1, 6}, {7, 2}}) {
        // A few more pixels of the transparent colour, and one that differs from it only in blue.
        auto picture = taggedPicture(w, h);
        picture->setPixel(0, 0, transparent);
        picture->setPixel(w - 1, h - 1, transparent);
        picture->setPixel(0, h - 1, Color{transparent.value() ^ 0x00010000u});
        picture->setPixel(1 % w, 1 % h, transparent);

        Bitmap expected(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                expected.setPixel(x, y, picture->pixel(x, y) == transparent ? transparent : mask);

        MaskPicture(*picture, transparent, mask);
        EXPECT_TRUE(samePixels(*picture, expected)) << w << "x" << h;
    }
}

TEST(MaskPicture, AllTransparentPictureStaysAsItWasButShowsProgress)
{
    Bitmap picture(4, 3); // white
    RecordingProgress progress;
    MaskPicture(picture, kWhite, kBlack, &progress);

    Bitmap white(4, 3);
    EXPECT_TRUE(samePixels(picture, white));

    // No caption, one line per row, a chance for the window in every row.
    const std::vector<std::string> expected{"begin  3", "line 0", "alive", "line 1", "alive", "line 2", "alive", "end"};
    EXPECT_EQ(progress.calls, expected);
}

TEST(MaskPicture, EmptyPictureIsLeftAlone)
{
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{0, 4}, {4, 0}}) {
        Bitmap picture(w, h);
        RecordingProgress progress;
        MaskPicture(picture, kWhite, kBlack, &progress);
        EXPECT_EQ(picture.width(), w);
        EXPECT_EQ(picture.height(), h);
        EXPECT_EQ(progress.calls.front(), "begin  " + std::to_string(h));
        EXPECT_EQ(progress.calls.back(), "end");
    }
}

// The mask lets the window run between rows; a picture that shrinks meanwhile is not written past.
TEST(MaskPicture, StopsWhenThePictureChangesUnderIt)
{
    auto picture = taggedPicture(4, 4);
    Shrinking progress(*picture);
    MaskPicture(*picture, kWhite, kBlack, &progress);
    EXPECT_EQ(picture->pixel(1, 0), kBlack);
    EXPECT_EQ(picture->pixel(1, 1), tagOf(1, 1));
    EXPECT_EQ(progress.calls.back(), "end");
}
