// Enlarging pictograms to export scale, against expectations worked out by hand and against a
// plain floating-point bilinear reference.

#include "sign/PictureScaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

QImage picture(int w, int h, QRgb (*colour)(int, int))
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, colour(x, y));
    return image;
}

// The centre of new pixel i, in old pixels, clamped to the outer centres.
double centre(int i, int from, int to)
{
    const double at = (i + 0.5) * from / to - 0.5;
    return std::clamp(at, 0.0, static_cast<double>(from - 1));
}

int referenceChannel(const QImage& source, double fx, double fy, int shift)
{
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const int x1 = std::min(x0 + 1, source.width() - 1);
    const int y1 = std::min(y0 + 1, source.height() - 1);
    const double ax = fx - x0;
    const double ay = fy - y0;
    auto c = [&](int x, int y) { return static_cast<double>((source.pixel(x, y) >> shift) & 0xFF); };
    const double top = c(x0, y0) * (1 - ax) + c(x1, y0) * ax;
    const double bottom = c(x0, y1) * (1 - ax) + c(x1, y1) * ax;
    return static_cast<int>(std::lround(top * (1 - ay) + bottom * ay));
}

} // namespace

TEST(EnlargedBilinear, FlatColourStaysExact)
{
    const QImage flat = picture(7, 5, [](int, int) { return qRgb(0x12, 0xC4, 0x7F); });
    const QImage big = enlargedSharp(flat, 23, 19);
    ASSERT_EQ(big.size(), QSize(23, 19));
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 23; ++x)
            ASSERT_EQ(big.pixel(x, y), qRgb(0x12, 0xC4, 0x7F)) << x << "," << y;
}

TEST(EnlargedBilinear, OldPixelsKeepTheirPlaceAndEdgesTheirColour)
{
    // Three times larger: the middle of each 3 x 3 block is the old pixel itself.
    const QImage small = picture(3, 3, [](int x, int y) { return qRgb(x * 100, y * 100, 50); });
    const QImage big = enlargedSharp(small, 9, 9);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(big.pixel(3 * x + 1, 3 * y + 1), small.pixel(x, y)) << x << "," << y;
    EXPECT_EQ(big.pixel(0, 0), small.pixel(0, 0)) << "outside the outer centres the edge holds";
    EXPECT_EQ(big.pixel(8, 8), small.pixel(2, 2));

    // Black beside white: a ramp that rises and mirrors itself.
    const QImage pair = picture(2, 1, [](int x, int) { return x == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255); });
    const QImage ramp = enlargedSharp(pair, 8, 1);
    EXPECT_EQ(ramp.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(ramp.pixel(7, 0), qRgb(255, 255, 255));
    for (int x = 1; x < 8; ++x)
        EXPECT_GE(qRed(ramp.pixel(x, 0)), qRed(ramp.pixel(x - 1, 0))) << x;
    for (int x = 0; x < 8; ++x)
        EXPECT_NEAR(qRed(ramp.pixel(x, 0)) + qRed(ramp.pixel(7 - x, 0)), 255, 1) << x;
}

TEST(EnlargedBilinear, MatchesAFloatingPointReference)
{
    // The large case is computed on all cores; odd factors put centres between old pixels.
    struct Case {
        int sw, sh, w, h;
    };
    for (const Case c : std::vector<Case>{{5, 4, 13, 11}, {1, 6, 9, 17}, {110, 97, 1103, 1001}}) {
        SCOPED_TRACE(std::to_string(c.sw) + "x" + std::to_string(c.sh) + " to " + std::to_string(c.w) + "x" +
                     std::to_string(c.h));
        const QImage source = picture(c.sw, c.sh, [](int x, int y) {
            return qRgb((x * 73 + y * 19) & 0xFF, (x * x + y * 151) & 0xFF, (x * y * 7 + 11) & 0xFF);
        });
        const QImage big = enlargedSharp(source, c.w, c.h);
        ASSERT_EQ(big.size(), QSize(c.w, c.h));
        int worst = 0;
        for (int y = 0; y < c.h; ++y) {
            const double fy = centre(y, c.sh, c.h);
            for (int x = 0; x < c.w; ++x) {
                const double fx = centre(x, c.sw, c.w);
                const QRgb p = big.pixel(x, y);
                ASSERT_EQ(qAlpha(p), 255);
                for (const int shift : {0, 8, 16})
                    worst = std::max(worst, std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                                     referenceChannel(source, fx, fy, shift)));
            }
        }
        EXPECT_LE(worst, 1) << "weights in 256ths";
    }
}
