// The rasteriser's coverage against areas worked out by hand, clipping against the same shape on
// a larger bitmap, and layers in one pass against layers painted one after another.
#include "pixels/CoverageRasteriser.h"

#include "support/ImageCompare.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Polygon = std::vector<PointF>;

// Wraps the image's own pixels, so the image must outlive the result. The stride is counted in
// pixels, not bytes: 96 bytes per line give 24.
PixelRows rowsOf(QImage& image)
{
    return {reinterpret_cast<QRgb*>(image.bits()), image.bytesPerLine() / qsizetype(sizeof(QRgb)), image.width(),
            image.height()};
}

// Adds the polygons in order, so a polygon's index is also its layer's index and later ones paint
// over earlier ones.
CoverageMask coverage(const std::vector<Polygon>& layers, int width, int height)
{
    CoverageRasteriser r;
    for (const Polygon& p : layers)
        r.addLayer(p);
    CoverageMask mask;
    r.rasterise(width, height, mask);
    return mask;
}

// Colours pair with layers by index. The opaque green background makes partial cover show up as a
// mixture in image comparisons.
QImage painted(const std::vector<Polygon>& layers, const std::vector<QRgb>& colours, int width, int height,
               QRgb background = 0xFF00FF00)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(background);
    coverage(layers, width, height).paint(rowsOf(image), colours);
    return image;
}

// Reads layer 0 only, which is enough for the masks of a single layer that the tests pass in.
int alphaAt(const CoverageMask& mask, int x, int y) { return mask.alphasAt(x, y).at(0); }

// Half the absolute sum of the cross products of neighbouring corners; the modulo closes the
// outline and the absolute value makes its direction irrelevant. The triangle (0,0), (20,0),
// (0,20) sums to 400, an area of 200.
double shoelace(const Polygon& p)
{
    double sum = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const PointF& a = p[i];
        const PointF& b = p[(i + 1) % p.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return std::abs(sum) / 2;
}

TEST(CoverageRasteriser, APixelCutThroughItsCentreIsHalfCovered)
{
    // The diagonal x + y = 20 runs through the centres of the pixels with x + y = 19.
    const CoverageMask mask = coverage({{{0, 0}, {20, 0}, {0, 20}}}, 24, 24);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            // At x + y = 18 the pixel's far corner just touches the diagonal, so it is full. At 19
            // half of it is covered, and 127.5 rounds up to 128. From 20 on it lies beyond the
            // line.
            const int expected = x + y <= 18 ? 255 : x + y == 19 ? 128 : 0;
            ASSERT_EQ(alphaAt(mask, x, y), expected) << x << "," << y;
        }
    }
}

TEST(CoverageRasteriser, FractionalEdgesCoverTheirShareOfThePixel)
{
    // The right edge leaves 0.25 of column 10 and the bottom edge 0.5 of row 7, so their shared
    // corner pixel gets the product, 0.125.
    const CoverageMask mask = coverage({{{2, 3}, {10.25, 3}, {10.25, 7.5}, {2, 7.5}}}, 16, 12);
    struct Case {
        int x, y, alpha;
    };
    const Case cases[] = {
        {5, 5, 255}, {2, 3, 255}, {9, 6, 255},            // inside
        {10, 5, 64},                                      // a quarter: 63.75
        {5, 7, 128},                                      // a half
        {10, 7, 32},                                      // an eighth: 31.875
        {1, 5, 0},   {11, 5, 0},  {5, 2, 0},   {5, 8, 0}, // outside
    };
    for (const Case& c : cases)
        EXPECT_EQ(alphaAt(mask, c.x, c.y), c.alpha) << c.x << "," << c.y;
}

TEST(CoverageRasteriser, CoverageAddsUpToTheArea)
{
    // Each shape lies wholly within the 20 x 20 bitmap; clipping would take area from the sum that
    // the shoelace formula still counts.
    const std::vector<Polygon> shapes = {
        {{1.3, 2.7}, {17.9, 4.1}, {6.2, 15.8}},               // slopes of every kind
        {{2, 2}, {18, 2.4}, {18, 2.9}},                       // a sliver thinner than a pixel
        {{3.5, 3.5}, {3.6, 3.55}, {3.55, 3.7}},               // inside one pixel
        {{10, 0.5}, {19.5, 10}, {10, 19.5}, {0.5, 10}},       // a diamond
        {{4.25, 1}, {15.75, 1}, {15.75, 18.4}, {4.25, 18.4}}, // upright edges
    };
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const CoverageMask mask = coverage({shapes[i]}, 20, 20);
        double sum = 0;
        int partial = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                const int a = alphaAt(mask, x, y);
                sum += a / 255.0;
                // Only partly covered pixels widen the tolerance: ten of them allow about 0.02 of
                // a pixel.
                partial += a > 0 && a < 255;
            }
        }
        // Each partly covered pixel is rounded by at most half a level.
        EXPECT_NEAR(sum, shoelace(shapes[i]), 0.5 / 255 * partial + 1e-9) << "shape " << i;
    }
}

TEST(CoverageRasteriser, EitherWayRoundGivesTheSameCoverage)
{
    const Polygon clockwise{{1.3, 2.7}, {17.9, 4.1}, {12.5, 12.5}, {6.2, 15.8}};
    // Reversing the corners keeps the outline but flips the sign of its winding, so the result
    // must depend on the magnitude alone.
    const Polygon anticlockwise(clockwise.rbegin(), clockwise.rend());
    EXPECT_TRUE(imagesEqual(painted({anticlockwise}, {0xFF000000}, 20, 20), painted({clockwise}, {0xFF000000}, 20, 20),
                            "coverage-orientation"));
}

TEST(CoverageRasteriser, ClipsAsTheSameShapeOnALargerBitmapWouldShow)
{
    // A tilted square reaching past all four sides of a 30 x 20 bitmap, and the same square moved
    // into the middle of a 110 x 100 one.
    auto square = [](double dx, double dy) {
        return Polygon{{15 + dx, -14.3 + dy}, {41.2 + dx, 9.7 + dy}, {15 + dx, 33.6 + dy}, {-11.1 + dx, 9.7 + dy}};
    };
    const QImage small = painted({square(0, 0)}, {0xFFFF0000}, 30, 20);
    // A shift by whole pixels keeps every edge at the same place within its pixel, so the window
    // cut out at (40, 40) must match exactly, not just closely.
    const QImage large = painted({square(40, 40)}, {0xFFFF0000}, 110, 100);
    EXPECT_TRUE(imagesEqual(small, large.copy(40, 40, 30, 20), "coverage-clipping"));

    // Wholly outside: nothing; wholly left of the bitmap in its rows: nothing either.
    EXPECT_TRUE(coverage({square(100, 0)}, 30, 20).isEmpty());
    // Moved down by 60, the square starts at y = 45.7, below the last row.
    EXPECT_TRUE(coverage({square(0, 60)}, 30, 20).isEmpty());
}

TEST(CoverageRasteriser, LayersInOnePassEqualLayersPaintedInTurn)
{
    const Polygon lower{{2.2, 1.5}, {25.7, 3.1}, {18.4, 21.9}, {1.1, 14.2}};
    const Polygon upper{{8.5, 6.5}, {27.3, 12.8}, {9.9, 24.6}};
    const std::vector<QRgb> colours{0xFFC03020, 0xFF2040E0};
    QImage inTurn(30, 28, QImage::Format_RGB32);
    inTurn.fill(0xFF00FF00);
    // Each mask here has one layer, so each call gets a span of one colour. The lower shape must
    // be painted first, since blending depends on the order.
    coverage({lower}, 30, 28).paint(rowsOf(inTurn), {colours.data(), 1});
    coverage({upper}, 30, 28).paint(rowsOf(inTurn), {colours.data() + 1, 1});
    EXPECT_TRUE(imagesEqual(painted({lower, upper}, colours, 30, 28), inTurn, "coverage-layers"));
}

TEST(CoverageRasteriser, AKeptMaskPaintsMovedAndClipped)
{
    const Polygon shape{{1.5, 1.2}, {12.7, 2.9}, {7.3, 11.6}};
    // The 14 x 13 mask holds the whole shape, so no cover is lost before it is moved. One mask
    // serves all the offsets, which also shows that painting leaves it unchanged.
    CoverageMask mask = coverage({shape}, 14, 13);
    // Whole-pixel moves on a 16 x 15 image: the first fits, and the others run over the right,
    // left, top, and both right and bottom edges.
    for (const auto& [dx, dy] : {std::pair{0, 0}, {5, 3}, {-4, 2}, {3, -5}, {9, 8}}) {
        Polygon moved = shape;
        for (PointF& p : moved) {
            p.x += dx;
            p.y += dy;
        }
        QImage atOffset(16, 15, QImage::Format_RGB32);
        atOffset.fill(0xFF00FF00);
        mask.paintAt(rowsOf(atOffset), dx, dy, std::vector<QRgb>{0xFF000080});
        EXPECT_TRUE(imagesEqual(atOffset, painted({moved}, {0xFF000080}, 16, 15), "coverage-moved")) << dx << "," << dy;
    }
}

TEST(CoverageRasteriser, AlphaAndBlendRoundToNearest)
{
    EXPECT_EQ(CoverageRasteriser::alphaOf(0.5), 128);
    // Times 255 this falls just short of 127.5 and plain rounding would give 127, so a tiny
    // shortfall must still count as a half.
    EXPECT_EQ(CoverageRasteriser::alphaOf(0.5 - 1e-13), 128) << "a half off by a rounding error";
    EXPECT_EQ(CoverageRasteriser::alphaOf(0.25), 64);
    // Winding beyond one full turn is capped at full cover.
    EXPECT_EQ(CoverageRasteriser::alphaOf(1.7), 255);
    EXPECT_EQ(CoverageRasteriser::alphaOf(-1.0), 255) << "winding the other way";
    EXPECT_EQ(CoverageRasteriser::alphaOf(1e-12), 0);

    for (const QRgb src : {0xFF000000u, 0xFFFFFFFFu, 0xFF3C7FE1u}) {
        for (const QRgb dst : {0xFFFFFFFFu, 0xFF000000u, 0xFFF20000u, 0xFF12A9FEu}) {
            for (int a = 0; a <= 255; ++a) {
                const QRgb got = CoverageRasteriser::blend(dst, src, a);
                // The exact mixture, with a as the weight of src: 60 over 255 at 128 gives 40065 /
                // 255, about 157.1, so 157. As 255 is odd, no quotient ends in exactly one half
                // and the rounding is never ambiguous.
                auto mix = [&](int s, int d) { return static_cast<int>(std::lround((s * a + d * (255 - a)) / 255.0)); };
                ASSERT_EQ(got,
                          qRgb(mix(qRed(src), qRed(dst)), mix(qGreen(src), qGreen(dst)), mix(qBlue(src), qBlue(dst))))
                    << std::hex << src << " over " << dst << std::dec << " at " << a;
            }
        }
    }
}

TEST(CoverageMask, FromCoverageKeepsEveryPixel)
{
    // Runs of none, full and partial cover side by side, as glyphs give them.
    const int grid[3][8] = {
        {0, 255, 255, 40, 0, 0, 255, 0},
        {128, 128, 255, 0, 7, 255, 255, 255},
        {0, 0, 0, 0, 0, 0, 0, 200},
    };
    // The mask is placed with its left top pixel at (10, 20), while the callback is given
    // coordinates counted from 0 within the 8 x 3 grid.
    const CoverageMask mask =
        CoverageMask::fromCoverage(10, 20, 8, 3, [&](int x, int y) { return static_cast<std::uint8_t>(grid[y][x]); });
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(alphaAt(mask, 10 + x, 20 + y), grid[y][x]) << x << "," << y;
    EXPECT_EQ(alphaAt(mask, 9, 20), 0);
    // Row 21 ends in full cover at x = 17, so a run reaching one pixel too far would show here.
    EXPECT_EQ(alphaAt(mask, 18, 21), 0);
}

} // namespace
