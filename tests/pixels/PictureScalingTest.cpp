// Enlarging pictograms: gentle colour changes as a plain floating-point bilinear reference has
// them, edges of shapes steep, and nothing beyond the colours around.

#include "pixels/PictureScaling.h"
#include "support/TestPictures.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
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

double referenceChannel(const QImage& source, double fx, double fy, int shift)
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
    return top * (1 - ay) + bottom * ay;
}

// Largest difference of any channel from the bilinear reference.
int worstAgainstBilinear(const QImage& source, const QImage& big)
{
    int worst = 0;
    for (int y = 0; y < big.height(); ++y) {
        const double fy = centre(y, source.height(), big.height());
        for (int x = 0; x < big.width(); ++x) {
            const double fx = centre(x, source.width(), big.width());
            const QRgb p = big.pixel(x, y);
            if (qAlpha(p) != 255)
                return 256;
            for (const int shift : {0, 8, 16})
                worst =
                    std::max(worst, std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                             static_cast<int>(std::lround(referenceChannel(source, fx, fy, shift)))));
        }
    }
    return worst;
}

// A black disc of radius r drawn smoothly on white, as pictograms are drawn.
QImage disc(int side, double r)
{
    QImage img(side, side, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(side / 2.0, side / 2.0), r, r);
    return img;
}

} // namespace

TEST(EnlargedSharp, FlatColourStaysExact)
{
    const QImage flat = picture(7, 5, [](int, int) { return qRgb(0x12, 0xC4, 0x7F); });
    for (const QSize to : {QSize(23, 19), QSize(70, 50)}) {
        const QImage big = enlargedSharp(flat, to.width(), to.height());
        ASSERT_EQ(big.size(), to);
        for (int y = 0; y < to.height(); ++y)
            for (int x = 0; x < to.width(); ++x)
                ASSERT_EQ(big.pixel(x, y), qRgb(0x12, 0xC4, 0x7F)) << x << "," << y;
    }
}

TEST(EnlargedSharp, GentleChangesAndSmallFactorsAreBilinear)
{
    // Gradients and shading are interpolated as they are, also on all cores (the large case);
    // below twice the size even sharp changes are, since interpolation is sharp enough there.
    struct Case {
        const char* what;
        int sw, sh, w, h;
        QRgb (*colour)(int, int);
    };
    const auto gentle = [](int x, int y) {
        return qRgb(std::min(255, x * 3 + y), std::min(255, 40 + y * 5), std::abs(((x + y) % 100) - 50) + 90);
    };
    const auto busy = [](int x, int y) {
        return qRgb((x * 73 + y * 19) & 0xFF, (x * x + y * 151) & 0xFF, (x * y * 7 + 11) & 0xFF);
    };
    const Case cases[] = {
        {"gentle, 10 times", 30, 24, 300, 240, gentle}, {"gentle, odd factors", 41, 37, 413, 291, gentle},
        {"gentle, large", 60, 45, 1500, 1125, gentle},  {"busy, 1.9 times", 110, 97, 209, 184, busy},
        {"busy, odd factor", 5, 4, 9, 7, busy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage source = picture(c.sw, c.sh, c.colour);
        const QImage big = enlargedSharp(source, c.w, c.h);
        ASSERT_EQ(big.size(), QSize(c.w, c.h));
        EXPECT_LE(worstAgainstBilinear(source, big), 1) << "weights in 256ths";
    }
}

TEST(EnlargedSharp, EdgesOfShapesRiseWithinAPixelOrTwo)
{
    // A 30-pixel disc enlarged 12 times: bilinear interpolation spreads each edge over about 10
    // pixels; here it rises within 2, and the disc keeps its size: the dark area is that of the
    // disc enlarged, within a pixel's width of its rim.
    const double r = 13.3;
    const QImage small = disc(30, r);
    const int factor = 12;
    const QImage big = enlargedSharp(small, 30 * factor, 30 * factor);
    for (const int y : {90, 150, 180, 200, 260}) {
        const std::vector<double> widths = edgeWidths(big, y);
        ASSERT_EQ(widths.size(), 2u) << "row " << y << ": one edge into the disc and one out";
        for (const double w : widths)
            EXPECT_LE(w, 2.0) << "row " << y;
    }
    double dark = 0;
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x)
            dark += 1 - qRed(big.pixel(x, y)) / 255.0;
    const double R = r * factor;
    EXPECT_NEAR(dark, M_PI * R * R, 2 * M_PI * R);

    // The same disc bilinearly, for the comparison the edge widths are about.
    QImage soft = small.scaled(big.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (const double w : edgeWidths(soft, 180))
        EXPECT_GT(w, 6.0) << "bilinear edges are wide at this factor";
}

TEST(EnlargedSharp, NeverLeavesTheColoursAround)
{
    // Every new pixel lies, channel by channel, within the old pixels around its centre (two
    // beyond the four it lies between: 6 x 6): no ringing, no halo, whatever the picture. A disc
    // in red on blue with a busy corner.
    QImage source = disc(24, 8);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const QRgb p = source.pixel(x, y);
            source.setPixel(x, y,
                            x > 17 && y > 17 ? qRgb((x * 91 + y * 37) & 0xFF, (x * y * 13) & 0xFF, 77)
                                             : qRgb(255 - qRed(p), 0, qRed(p)));
        }
    for (const int factor : {3, 8, 16}) {
        SCOPED_TRACE(std::to_string(factor) + " times");
        const QImage big = enlargedSharp(source, 24 * factor, 24 * factor);
        for (int y = 0; y < big.height(); ++y) {
            const double fy = centre(y, 24, big.height());
            for (int x = 0; x < big.width(); ++x) {
                const double fx = centre(x, 24, big.width());
                const int x0 = static_cast<int>(std::floor(fx));
                const int y0 = static_cast<int>(std::floor(fy));
                for (const int shift : {0, 8, 16}) {
                    int lo = 255, hi = 0;
                    for (int sy = std::max(y0 - 2, 0); sy <= std::min(y0 + 3, 23); ++sy)
                        for (int sx = std::max(x0 - 2, 0); sx <= std::min(x0 + 3, 23); ++sx) {
                            const int v = (source.pixel(sx, sy) >> shift) & 0xFF;
                            lo = std::min(lo, v);
                            hi = std::max(hi, v);
                        }
                    const int v = (big.pixel(x, y) >> shift) & 0xFF;
                    ASSERT_TRUE(v >= lo && v <= hi)
                        << x << "," << y << " channel " << shift / 8 << ": " << v << " outside " << lo << ".." << hi;
                }
            }
        }
    }
}
