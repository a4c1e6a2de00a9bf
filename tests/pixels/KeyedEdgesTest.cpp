// Stretch-drawing a pictogram with a transparent colour: its smooth edges show their ink over
// the background, never a rim of the transparent colour; its inside and two-colour pictures are
// drawn exactly; a scaled copy that cannot be made is an error, and the picture stays as it was.

#include "pixels/Bitmap.h"
#include "pixels/Canvas.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

namespace {

constexpr Color kYellow{0x00FFFF};
constexpr Color kRed{0x0000FF};
constexpr Color kBlue{0xFF0000};
constexpr Color kGreen{0x408040};
constexpr Color kBackgrounds[] = {kYellow, kRed, kBlue, kGreen};

std::string hex(Color c)
{
    char text[8];
    std::snprintf(text, sizeof text, "%06X", c.value());
    return text;
}

Color mix(Color ink, Color other, double coverage)
{
    auto ch = [&](int (*channel)(Color)) {
        return static_cast<int>(std::lround(coverage * channel(ink) + (1 - coverage) * channel(other)));
    };
    return makeColor(ch(colorRed), ch(colorGreen), ch(colorBlue));
}

// Shapes drawn smoothly in `ink` on `key`, as pictograms are drawn: a disc and a slanted bar.
std::unique_ptr<Bitmap> smoothPicture(int w, int h, Color ink, Color key)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(toQColor(key));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(toQColor(ink));
    p.drawEllipse(QPointF(w * 0.35, h * 0.4), w * 0.27, h * 0.27);
    p.translate(w * 0.7, h * 0.55);
    p.rotate(23);
    p.drawRect(QRectF(-w * 0.06, -h * 0.35, w * 0.12, h * 0.7));
    p.end();
    auto picture = std::make_unique<Bitmap>();
    picture->adopt(std::move(img));
    picture->setTransparent(true);
    picture->setTransparentColor(key);
    return picture;
}

std::unique_ptr<Bitmap> area(int w, int h, Color background)
{
    auto b = std::make_unique<Bitmap>(w, h);
    b->canvas().setBrushColor(background);
    b->canvas().fillRect({0, 0, w, h});
    return b;
}

// Every pixel of the rectangle lies, channel by channel, between the background and the ink
// (give or take `slack` for rounding), so no pixel is lighter or darker than both. Returns the
// number of pixels strictly between, the smooth edge.
int expectBetween(const Bitmap& b, const Rect& r, Color background, Color ink, int slack)
{
    int between = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const Color p = b.pixel(x, y);
            for (int (*channel)(Color) : {colorRed, colorGreen, colorBlue}) {
                const int lo = std::min(channel(background), channel(ink)) - slack;
                const int hi = std::max(channel(background), channel(ink)) + slack;
                if (channel(p) < lo || channel(p) > hi) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << hex(p) << ", outside background "
                                  << hex(background) << " and ink " << hex(ink);
                    return between;
                }
            }
            between += p != background && p != ink;
        }
    return between;
}

} // namespace

TEST(KeyedEdges, BlendedPixelsShowTheirInkAtTheirCoverageOverAnyBackground)
{
    // Columns: three of the transparent colour, an edge two pixels wide (a quarter and three
    // quarters ink), then the ink. Drawn at its own size, the edge must show the ink at those
    // coverages over the background: the transparent colour taken out of the blend.
    struct Case {
        const char* what;
        Color key, ink;
    };
    const Case cases[] = {
        {"black on white", kWhite, kBlack},
        {"negative: white on black", kBlack, kWhite},
        {"any colours", makeColor(40, 160, 220), makeColor(120, 20, 60)},
        {"light ink", kWhite, makeColor(200, 200, 170)},
    };
    const double coverage[] = {0.25, 0.75};
    for (const Case& c : cases) {
        Bitmap picture(9, 5);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 9; ++x)
                picture.setPixel(x, y,
                                 x < 3    ? c.key
                                 : x == 3 ? mix(c.ink, c.key, coverage[0])
                                 : x == 4 ? mix(c.ink, c.key, coverage[1])
                                          : c.ink);
        picture.setTransparent(true);
        picture.setTransparentColor(c.key);
        const QImage before = picture.image().copy();
        const std::uint64_t generation = picture.generation();
        for (const Color bg : kBackgrounds) {
            SCOPED_TRACE(std::string(c.what) + " on " + hex(bg));
            const std::unique_ptr<Bitmap> onArea = area(9, 5, bg);
            Bitmap& on = *onArea;
            on.canvas().stretchDraw({0, 0, 9, 5}, picture);
            for (int y = 0; y < 5; ++y) {
                for (int x = 0; x < 3; ++x)
                    ASSERT_EQ(on.pixel(x, y), bg) << "the transparent colour stays undrawn at " << x << "," << y;
                for (int x = 5; x < 9; ++x)
                    ASSERT_EQ(on.pixel(x, y), c.ink) << "the ink is drawn as it is at " << x << "," << y;
                for (int i = 0; i < 2; ++i) {
                    const Color want = mix(c.ink, bg, coverage[i]);
                    const Color got = on.pixel(3 + i, y);
                    // The coverage is recovered from 8-bit colours and stored in 8 bits.
                    for (int (*channel)(Color) : {colorRed, colorGreen, colorBlue})
                        ASSERT_NEAR(channel(got), channel(want), 3)
                            << "column " << 3 + i << ": " << hex(got) << ", wanted " << hex(want);
                }
            }
        }
        EXPECT_EQ(picture.image(), before) << c.what << ": drawing leaves the picture as it was";
        EXPECT_EQ(picture.generation(), generation);
    }
}

TEST(KeyedEdges, InsideAndTwoColourPicturesAreDrawnAsTheyAre)
{
    // A light grey area with a smooth edge on white; inside it a black line and a lighter area
    // beyond. Only the edge pixel touching white changes; the light inside is not made
    // see-through, however light.
    const Color grey = makeColor(221, 221, 221); // half of it over white is a whole number
    const Color lighter = makeColor(236, 236, 240);
    const Color row[] = {kWhite, kWhite, mix(grey, kWhite, 0.5), grey, grey, kBlack, lighter, lighter, lighter};
    Bitmap picture(9, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 9; ++x)
            picture.setPixel(x, y, row[x]);
    picture.setTransparent(true);
    for (const Color bg : kBackgrounds) {
        const std::unique_ptr<Bitmap> onArea = area(9, 4, bg);
        Bitmap& on = *onArea;
        on.canvas().stretchDraw({0, 0, 9, 4}, picture);
        for (int y = 0; y < 4; ++y) {
            for (int x = 3; x < 9; ++x)
                ASSERT_EQ(on.pixel(x, y), row[x]) << hex(bg) << " at " << x << "," << y;
            const Color edge = on.pixel(2, y);
            const Color want = mix(grey, bg, 0.5);
            for (int (*channel)(Color) : {colorRed, colorGreen, colorBlue})
                ASSERT_NEAR(channel(edge), channel(want), 3) << "the edge: grey at half over " << hex(bg);
        }
    }

    // Two colours (as the mask leaves a picture): nothing is blended, so at its own size every
    // pixel is the background or the mask colour, and scaled only their mixtures.
    const Color mask = makeColor(0, 90, 200);
    Bitmap twoColour(60, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            twoColour.setPixel(x, y, (x - 25) * (x - 25) + (y - 20) * (y - 20) < 300 || x == y ? mask : kWhite);
    twoColour.setTransparent(true);
    for (const Color bg : kBackgrounds) {
        const std::unique_ptr<Bitmap> sameArea = area(60, 40, bg);
        Bitmap& same = *sameArea;
        same.canvas().stretchDraw({0, 0, 60, 40}, twoColour);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                ASSERT_EQ(same.pixel(x, y), twoColour.pixel(x, y) == kWhite ? bg : mask) << x << "," << y;
        const std::unique_ptr<Bitmap> smallerArea = area(60, 40, bg);
        Bitmap& smaller = *smallerArea;
        smaller.canvas().stretchDraw({5, 5, 47, 33}, twoColour);
        expectBetween(smaller, {0, 0, 60, 40}, bg, mask, 1);
    }
}

TEST(KeyedEdges, SmoothShapesShowNoRimAtAnySize)
{
    // Drawn at their size, smaller, larger and much smaller (a large picture, halved first as an
    // export's is): no pixel outside the range of background and ink, the edges still smooth,
    // the ink itself drawn. The scaled copies smooth in premultiplied colour, so a level or
    // two of rounding is allowed.
    struct Case {
        const char* what;
        Color ink, key;
        int side;
    };
    const Case cases[] = {
        {"black on white", kBlack, kWhite, 180},
        {"dark red on white", makeColor(150, 10, 20), kWhite, 180},
        {"negative: white on black", kWhite, kBlack, 180},
        {"on a colour picked as transparent", makeColor(20, 30, 90), makeColor(230, 200, 60), 180},
        {"large", kBlack, kWhite, 1200},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<Bitmap> picture = smoothPicture(c.side, c.side, c.ink, c.key);
        const QImage before = picture->image().copy();
        const int s = c.side;
        const Rect targets[] = {{0, 0, s, s},
                                {7, 3, 7 + s * 63 / 100, 3 + s * 63 / 100},
                                {2, 2, 2 + s * 8 / 5, 2 + s * 8 / 5},
                                {1, 1, 1 + s / 5, 1 + s / 5}};
        for (const Rect& r : targets) {
            for (const Color bg : kBackgrounds) {
                SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(r.width()) + " wide, on " + hex(bg));
                const std::unique_ptr<Bitmap> onArea = area(r.right + 2, r.bottom + 2, bg);
                Bitmap& on = *onArea;
                on.canvas().stretchDraw(r, *picture);
                const int edge = expectBetween(on, {0, 0, on.width(), on.height()}, bg, c.ink, 2);
                EXPECT_GT(edge, r.width()) << "the edges stay smooth";
                // The disc's middle.
                EXPECT_EQ(on.pixel(r.left + r.width() * 35 / 100, r.top + r.height() * 4 / 10), c.ink);
                EXPECT_EQ(on.pixel(r.right - 1, r.top), bg) << "a corner of the transparent colour";
            }
        }
        EXPECT_EQ(picture->image(), before) << c.what;
    }
}

QImage scaledCopyFails(QImage&, QSize, std::optional<QRgb>) { return QImage(); }
QImage scaledCopyThrows(QImage& picture, QSize, std::optional<QRgb>)
{
    // The picture as the scaling reads it: its blended pixels changed in place.
    bool covered = false;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            covered = covered || (reinterpret_cast<const QRgb*>(picture.constScanLine(y))[x] >> 24) != 0xFFu;
    EXPECT_TRUE(covered) << "edge pixels are given their coverage";
    throw std::bad_alloc();
}

TEST(KeyedEdges, AScaledCopyThatCannotBeMadeIsAnErrorAndChangesNothing)
{
    // Leaving the pictogram out would be a sign without it and no word why.
    const std::unique_ptr<Bitmap> picture = smoothPicture(60, 60, kBlack, kWhite);
    const QImage before = picture->image().copy();
    const std::uint64_t generation = picture->generation();
    for (const auto scaler : {&scaledCopyFails, &scaledCopyThrows}) {
        for (const bool keyed : {true, false}) {
            if (!keyed && scaler == &scaledCopyThrows)
                continue;
            picture->setTransparent(keyed);
            const std::unique_ptr<Bitmap> onArea = area(50, 50, kYellow);
            Bitmap& on = *onArea;
            on.canvas().setPictureScaler(scaler);
            EXPECT_THROW(on.canvas().stretchDraw({0, 0, 40, 40}, *picture), std::bad_alloc);
            EXPECT_EQ(picture->image(), before) << "keyed " << keyed;
            EXPECT_EQ(picture->generation(), generation);
            EXPECT_EQ(on.pixel(20, 20), kYellow) << "nothing drawn";
        }
    }
}
