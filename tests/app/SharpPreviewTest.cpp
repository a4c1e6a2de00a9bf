// The preview on a screen with more pixels per point: drawn at that size, in the preview's layout.
#include "WindowFixture.h"

namespace {

TEST_F(WindowTest, ThePreviewIsDrawnAtTheScreensPixelRatio)
{
    typeInto(form->memo, QStringLiteral("Pozor"));
    EXPECT_EQ(form->Image1->sharpSurface(), nullptr) << "one pixel per point: the preview itself";

    const struct {
        double ratio;
        int width;
        int height;
    } cases[] = {{1.25, 308, 434}, {1.5, 369, 521}, {2.0, 492, 694}};
    for (const auto& c : cases) {
        form->Image1->setPixelRatio(c.ratio);
        typeText(form->memo, QStringLiteral("!"));
        const Bitmap* sharp = form->Image1->sharpSurface();
        ASSERT_NE(sharp, nullptr) << c.ratio;
        EXPECT_EQ(sharp->width(), c.width) << c.ratio;
        EXPECT_EQ(sharp->height(), c.height) << c.ratio;
        // The preview's layout at scale: the white strip under the square (y 246 to 256), the
        // band below it, and text in the band.
        const auto at = [&](int x, int y) { return sharp->pixel(int(x * c.ratio), int(y * c.ratio)); };
        EXPECT_EQ(at(100, 251), kWhite) << c.ratio;
        EXPECT_EQ(at(3, 340), 0x408040u) << c.ratio;
        EXPECT_EQ(at(3, 262), 0x408040u) << c.ratio;
        bool text = false;
        for (int y = int(262 * c.ratio); y < sharp->height() - 2 && !text; ++y)
            for (int x = 2; x < sharp->width() - 2 && !text; ++x)
                text = sharp->pixel(x, y) != 0x408040u;
        EXPECT_TRUE(text) << c.ratio;
    }
    // The preview everything else reads stays at its own size.
    EXPECT_EQ(form->Image1->surface().width(), 246);
    form->Image1->setPixelRatio(1.0);
    typeText(form->memo, QStringLiteral("?"));
    EXPECT_EQ(form->Image1->sharpSurface(), nullptr);
}

} // namespace
