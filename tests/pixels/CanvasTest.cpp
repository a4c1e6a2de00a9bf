// The drawing surface: exact fills, antialiased shapes inside their boxes, text cells, and
// stretch-drawing that leaves the transparent colour undrawn without a fringe.
#include "pixels/Bitmap.h"
#include "pixels/Canvas.h"

#include "support/ImageCompare.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr Color kGreen{0x408040};
constexpr Color kPureRed{0x0000FF};
constexpr Color kPureGreen{0x00FF00};
constexpr Color kPureBlue{0xFF0000};
constexpr Color kYellow{0x00FFFF};

int countPixels(const Bitmap& b, Color c)
{
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            n += b.pixel(x, y) == c;
    return n;
}

TEST(Bitmap, NewBitmapIsWhiteAndKeepsPixelsWhenResized)
{
    Bitmap b(4, 3);
    EXPECT_EQ(countPixels(b, kWhite), 12);
    b.setPixel(1, 1, Color{0x123456});
    EXPECT_EQ(b.pixel(1, 1), Color{0x123456u});
    b.canvas().setBrushColor(kGreen);
    b.setSize(6, 5);
    EXPECT_EQ(b.pixel(1, 1), Color{0x123456u}) << "old pixels stay at the top left";
    EXPECT_EQ(b.pixel(5, 4), kGreen) << "new pixels take the brush once the surface was used";
    EXPECT_EQ(b.pixel(3, 2), kWhite);

    // A size of 0 keeps the other side.
    Bitmap thin;
    thin.setSize(0, 246);
    EXPECT_EQ(thin.width(), 0);
    EXPECT_EQ(thin.height(), 246);
    EXPECT_TRUE(thin.isEmpty());
}

TEST(Canvas, FillsAndRectanglesArePixelExact)
{
    Bitmap b(20, 20);
    Canvas& c = b.canvas();
    c.setBrushColor(kGreen);
    c.setPenColor(kBlack);
    c.fillRect({2, 3, 7, 9});
    EXPECT_EQ(countPixels(b, kGreen), 5 * 6);
    EXPECT_EQ(b.pixel(2, 3), kGreen);
    EXPECT_EQ(b.pixel(6, 8), kGreen);
    EXPECT_EQ(b.pixel(7, 8), kWhite) << "right edge not painted";
    EXPECT_EQ(b.pixel(6, 9), kWhite) << "bottom edge not painted";

    Bitmap r(20, 20);
    r.canvas().setBrushColor(kGreen);
    r.canvas().rectangle({10, 10, 15, 14});
    EXPECT_EQ(countPixels(r, kBlack), 2 * 5 + 2 * 2); // outline inside the box
    EXPECT_EQ(countPixels(r, kGreen), 3 * 2);
    EXPECT_EQ(r.pixel(14, 13), kBlack);
    EXPECT_EQ(r.pixel(15, 13), kWhite);
}

TEST(Canvas, PolygonOfThreeAndFourPointsIsFilled)
{
    Bitmap tri(40, 40);
    tri.canvas().setBrushColor(kGreen);
    tri.canvas().setPenColor(kGreen);
    tri.canvas().polygon({Point{0, 39}, Point{39, 39}, Point{20, 0}});
    EXPECT_EQ(tri.pixel(20, 30), kGreen) << "inside the triangle";
    EXPECT_EQ(tri.pixel(2, 2), kWhite) << "outside, top left";
    EXPECT_EQ(tri.pixel(37, 2), kWhite) << "outside, top right";

    Bitmap quad(40, 40);
    quad.canvas().setBrushColor(kGreen);
    quad.canvas().setPenColor(kBlack);
    quad.canvas().polygon({Point{5, 20}, Point{20, 5}, Point{35, 20}, Point{20, 35}});
    EXPECT_EQ(quad.pixel(20, 20), kGreen);
    EXPECT_EQ(quad.pixel(20, 30), kGreen);
    EXPECT_EQ(quad.pixel(2, 2), kWhite);
    EXPECT_LT(colorGreen(quad.pixel(12, 13)), 0x60) << "the pen outlines the edges";
}

TEST(Canvas, EllipseStaysInsideItsBox)
{
    Bitmap b(30, 30);
    b.canvas().setBrushColor(kGreen);
    b.canvas().setPenColor(kGreen);
    b.canvas().ellipse({5, 5, 25, 25});
    EXPECT_EQ(b.pixel(15, 15), kGreen);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(b.pixel(i, 4), kWhite);
        EXPECT_EQ(b.pixel(i, 25), kWhite);
        EXPECT_EQ(b.pixel(4, i), kWhite);
        EXPECT_EQ(b.pixel(25, i), kWhite);
    }
}

TEST(Canvas, TextOnItsBackgroundShowsNoBox)
{
    Bitmap b(200, 60);
    Canvas& c = b.canvas();
    c.setBrushColor(kGreen);
    c.fillRect({0, 0, 200, 60});
    c.setFontName(QStringLiteral("Arial black"));
    c.setFontSize(15);
    c.setFontColor(kBlack);
    const QString text = QStringLiteral("Žluťoučký");
    const int w = c.textWidth(text);
    const int h = c.textHeight(text);
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 15);
    c.textOut(10, 10, text);
    // Every pixel is the green area, black glyphs or a blend of the two: no box in another colour.
    int glyphPixels = 0;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            const Color p = b.pixel(x, y);
            if (p == kGreen)
                continue;
            ++glyphPixels;
            EXPECT_LE(colorRed(p), 0x40);
            EXPECT_LE(colorBlue(p), 0x40);
        }
    }
    EXPECT_GT(glyphPixels, 50);

    // The cell itself is painted in the brush: on white, a green box appears behind the glyphs.
    Bitmap onWhite(200, 60);
    onWhite.canvas().setBrushColor(kGreen);
    onWhite.canvas().setFontSize(15);
    onWhite.canvas().textOut(10, 10, text);
    EXPECT_EQ(onWhite.pixel(10, 10 + h - 1), kGreen);
    EXPECT_EQ(onWhite.pixel(10 + w, 10), kWhite);
}

TEST(Canvas, ZeroFontSizeDrawsNoText)
{
    Bitmap b(50, 50);
    b.canvas().setFontSize(0);
    b.canvas().textOut(0, 0, QStringLiteral("A"));
    EXPECT_EQ(countPixels(b, kWhite), 2500);
    EXPECT_EQ(b.canvas().textHeight(QStringLiteral("A")), 0);
}

TEST(Canvas, StretchDrawLeavesTransparentPixelsUndrawnWithoutFringe)
{
    // A black square on white, keyed white, drawn scaled onto green.
    Bitmap picture(40, 40);
    picture.canvas().setBrushColor(kBlack);
    picture.canvas().fillRect({10, 10, 30, 30});
    picture.setTransparent(true);
    picture.setTransparentColor(kWhite);
    const std::uint64_t before = picture.generation();

    for (const Rect target : {Rect{0, 0, 40, 40}, Rect{5, 5, 30, 30}, Rect{0, 0, 80, 80}}) {
        Bitmap area(80, 80);
        area.canvas().setBrushColor(kGreen);
        area.canvas().fillRect({0, 0, 80, 80});
        area.canvas().stretchDraw(target, picture);
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 80; ++x) {
                const Color p = area.pixel(x, y);
                // Only green, black and their blends: white never mixes in.
                EXPECT_LE(colorRed(p), 0x40) << x << "," << y;
                EXPECT_LE(colorBlue(p), 0x40) << x << "," << y;
                EXPECT_LE(colorGreen(p), 0x80) << x << "," << y;
            }
        }
        EXPECT_EQ(area.pixel(target.left, target.top), kGreen) << "keyed corner left undrawn";
        const int cx = (target.left + target.right) / 2;
        const int cy = (target.top + target.bottom) / 2;
        EXPECT_EQ(area.pixel(cx, cy), kBlack);
    }
    // The picture itself is unchanged by being drawn.
    EXPECT_EQ(picture.pixel(0, 0), kWhite);
    EXPECT_EQ(picture.pixel(20, 20), kBlack);
    EXPECT_EQ(picture.generation(), before) << "drawing counts as no change of the picture";
}

// A large picture drawn much smaller (as a pictogram rebuilt at export scale is) takes another
// road to its scaled copy; it must keep the same promises: keyed pixels stay undrawn, the key
// colour never mixes in, flat areas keep their exact colour, the picture itself is untouched.
TEST(Canvas, LargePictureDrawnMuchSmallerKeepsColoursAndKey)
{
    const int w = 1501; // odd sides: a last row and column without a partner
    const int h = 1201;
    Bitmap picture(w, h); // white, the key when keyed
    picture.canvas().setBrushColor(kPureRed);
    picture.canvas().fillRect({0, 0, 750, h});
    for (const bool keyed : {true, false}) {
        picture.setTransparent(keyed);
        picture.setTransparentColor(kWhite);
        const std::uint64_t before = picture.generation();
        for (const Rect target : {Rect{3, 2, 303, 242}, Rect{0, 0, 700, 560}, Rect{0, 0, 1000, 800}}) {
            SCOPED_TRACE(std::string(keyed ? "keyed, " : "opaque, ") + std::to_string(target.width()) + " wide");
            Bitmap area(1010, 810);
            area.canvas().setBrushColor(kPureGreen);
            area.canvas().fillRect({0, 0, 1010, 810});
            area.canvas().stretchDraw(target, picture);
            const Color right = keyed ? kPureGreen : kWhite;
            for (int y = target.top; y < target.bottom; ++y)
                for (int x = target.left; x < target.right; ++x) {
                    const Color p = area.pixel(x, y);
                    if (keyed)
                        ASSERT_EQ(colorBlue(p), 0) << "white mixed in at " << x << "," << y;
                    else
                        ASSERT_TRUE(colorRed(p) == 255 && colorGreen(p) == colorBlue(p)) << x << "," << y;
                }
            const int split = target.left + target.width() / 2;
            EXPECT_EQ(area.pixel(target.left, target.top), kPureRed);
            EXPECT_EQ(area.pixel(split - 3, target.bottom - 1), kPureRed);
            EXPECT_EQ(area.pixel(split + 3, target.top), right);
            EXPECT_EQ(area.pixel(target.right - 1, target.bottom - 1), right);
            EXPECT_EQ(area.pixel(target.right, target.bottom), kPureGreen) << "outside the target";
        }
        EXPECT_EQ(picture.generation(), before) << "drawing counts as no change of the picture";
    }
    EXPECT_EQ(picture.pixel(w - 1, h - 1), kWhite);
    EXPECT_EQ(picture.pixel(0, 0), kPureRed);
}

TEST(Canvas, StretchDrawOfEmptyOrInsideOutDrawsNothing)
{
    Bitmap picture(10, 10);
    picture.canvas().setBrushColor(kBlack);
    picture.canvas().fillRect({0, 0, 10, 10});
    Bitmap area(20, 20);
    area.canvas().stretchDraw({15, 15, 5, 5}, picture);
    area.canvas().stretchDraw({0, 0, 0, 10}, picture);
    Bitmap empty;
    area.canvas().stretchDraw({0, 0, 20, 20}, empty);
    EXPECT_EQ(countPixels(area, kWhite), 400);
}

// The sums of a channel over all pixels, in pixels' worth of that colour.
double channelArea(const Bitmap& b, int (*channel)(Color))
{
    double sum = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            sum += channel(b.pixel(x, y)) / 255.0;
    return sum;
}

void fill(Bitmap& b, Color c)
{
    b.canvas().setBrushColor(c);
    b.canvas().fillRect({0, 0, b.width(), b.height()});
}

TEST(Canvas, DiscIsSymmetric)
{
    for (const Color brush : {kPureRed, kPureBlue}) {
        Bitmap b(246, 246);
        b.canvas().setPenColor(kPureRed);
        b.canvas().setBrushColor(brush);
        b.canvas().ellipse({0, 0, 246, 246});
        for (int y = 0; y < 246; ++y) {
            for (int x = 0; x < 246; ++x) {
                const Color p = b.pixel(x, y);
                ASSERT_EQ(p, b.pixel(245 - x, y)) << x << "," << y;
                ASSERT_EQ(p, b.pixel(x, 245 - y)) << x << "," << y;
                ASSERT_EQ(p, b.pixel(y, x)) << x << "," << y;
            }
        }
        EXPECT_EQ(b.pixel(123, 123), brush);
        EXPECT_GT(colorRed(b.pixel(123, 0)), 0xF8) << "the top, all but a sliver";
        EXPECT_EQ(b.pixel(0, 0), kWhite);
        EXPECT_EQ(b.pixel(35, 35), kWhite) << "just outside the curve at 45 degrees";
    }
}

TEST(Canvas, OutlinedEllipseStaysInsideItsBoxAlsoWhereItIsCut)
{
    const Rect box{-10, 5, 30, 25};
    Bitmap b(40, 40);
    b.canvas().setPenColor(kBlack);
    b.canvas().setBrushColor(kGreen);
    b.canvas().ellipse(box);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inBox = x < box.right && y >= box.top && y < box.bottom;
            if (!inBox) {
                ASSERT_EQ(b.pixel(x, y), kWhite) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(b.pixel(0, 15), kGreen);
    EXPECT_EQ(b.pixel(10, 15), kGreen);
    EXPECT_NE(b.pixel(29, 15), kWhite) << "the outline at the right of the box";
    EXPECT_NE(b.pixel(10, 5), kWhite) << "the outline at the top";
}

TEST(Canvas, ShapesBlendOnlyTheirColoursAndShowNoSeam)
{
    // Red pen, blue brush on green: every pixel is a mix of the three, so its channels add up
    // to 255 (give or take the rounding of two blends), and the green left over is the area
    // outside the pen's shape: a gap between outline and fill would let more of it through.
    Bitmap disc(246, 246);
    fill(disc, kPureGreen);
    disc.canvas().setPenColor(kPureRed);
    disc.canvas().setBrushColor(kPureBlue);
    disc.canvas().ellipse({3, 3, 243, 243});

    // The bar of the prohibition sign: 17 by 147 on the diagonal, its outline centred on the edges.
    Bitmap bar(246, 246);
    fill(bar, kPureGreen);
    bar.canvas().setPenColor(kPureRed);
    bar.canvas().setBrushColor(kPureBlue);
    bar.canvas().polygon({Point{41, 58}, Point{58, 41}, Point{205, 188}, Point{188, 205}});

    const double s = std::numbers::sqrt2;
    struct Case {
        const char* name;
        const Bitmap& b;
        double penArea, brushArea;
    };
    const Case cases[] = {
        {"disc", disc, std::numbers::pi * 120 * 120, std::numbers::pi * 119 * 119},
        // The pen's shape is the bar half a pixel larger all round, the brush's half a pixel smaller.
        {"bar", bar, (17 * s + 1) * (147 * s + 1), (17 * s - 1) * (147 * s - 1)},
    };
    for (const Case& c : cases) {
        for (int y = 0; y < c.b.height(); ++y) {
            for (int x = 0; x < c.b.width(); ++x) {
                const Color p = c.b.pixel(x, y);
                ASSERT_NEAR(colorRed(p) + colorGreen(p) + colorBlue(p), 255, 2) << c.name << " " << x << "," << y;
            }
        }
        // The curve's chords lie up to a hundredth of a pixel inside it; each edge pixel rounds.
        EXPECT_NEAR(channelArea(c.b, colorGreen), 246.0 * 246 - c.penArea, 12) << c.name;
        EXPECT_NEAR(channelArea(c.b, colorBlue), c.brushArea, 12) << c.name;
    }
}

TEST(Canvas, PolygonOnWholePixelsIsPixelExact)
{
    // The outline is centred on the line through the pixel centres, so it covers whole pixels.
    for (const Color brush : {kGreen, kBlack}) {
        Bitmap b(14, 14);
        b.canvas().setPenColor(kBlack);
        b.canvas().setBrushColor(brush);
        b.canvas().polygon({Point{2, 2}, Point{10, 2}, Point{10, 10}, Point{2, 10}});
        for (int y = 0; y < 14; ++y) {
            for (int x = 0; x < 14; ++x) {
                const bool on = x >= 2 && x <= 10 && y >= 2 && y <= 10;
                const bool edge = x == 2 || x == 10 || y == 2 || y == 10;
                ASSERT_EQ(b.pixel(x, y), !on ? kWhite : edge ? kBlack : brush) << x << "," << y;
            }
        }
    }
}

TEST(Canvas, PolygonIsSolidInsideAndUntouchedOutside)
{
    struct Case {
        const char* name;
        std::vector<Point> points;
    };
    const Case cases[] = {
        {"bar", {{41, 58}, {58, 41}, {205, 188}, {188, 205}}},
        {"outer triangle", {{246, 229}, {0, 229}, {123, 16}}},
        {"inner triangle", {{224, 218}, {22, 218}, {123, 40}}},
    };
    for (const Case& c : cases) {
        Bitmap b(246, 246);
        b.canvas().setPenColor(kPureRed);
        b.canvas().setBrushColor(kPureRed);
        b.canvas().polygon(c.points);
        // Distance of a pixel centre beyond the pen's outer edge, by the edge it is furthest out
        // of: half a pixel beyond the line through the points' centres.
        const std::size_t n = c.points.size();
        double area = 0;
        for (std::size_t i = 0; i < n; ++i)
            area += c.points[i].x * c.points[(i + 1) % n].y - c.points[(i + 1) % n].x * c.points[i].y;
        const double side = area > 0 ? 1 : -1;
        for (int y = 0; y < 246; ++y) {
            for (int x = 0; x < 246; ++x) {
                double beyond = -1e9;
                for (std::size_t i = 0; i < n; ++i) {
                    const Point a = c.points[i];
                    const Point e = c.points[(i + 1) % n];
                    const double len = std::hypot(e.x - a.x, e.y - a.y);
                    const double nx = side * (e.y - a.y) / len;
                    const double ny = -side * (e.x - a.x) / len;
                    beyond = std::max(beyond, (x - a.x) * nx + (y - a.y) * ny - 0.5);
                }
                // A pixel reaches at most 0.71 from its centre.
                if (beyond <= -0.75) {
                    ASSERT_EQ(b.pixel(x, y), kPureRed) << c.name << " " << x << "," << y;
                } else if (beyond >= 0.75) {
                    ASSERT_EQ(b.pixel(x, y), kWhite) << c.name << " " << x << "," << y;
                }
            }
        }
    }
}

TEST(Canvas, PolygonOfNoAreaIsAThinLineAndAConcaveOneIsFilled)
{
    // A tiny export's bar: its two pairs of points coincide.
    Bitmap line(24, 24);
    line.canvas().setPenColor(kBlack);
    line.canvas().setBrushColor(kBlack);
    line.canvas().polygon({Point{0, 0}, Point{0, 0}, Point{20, 20}, Point{20, 20}});
    EXPECT_LT(colorGreen(line.pixel(10, 10)), 0x80);
    EXPECT_EQ(line.pixel(10, 13), kWhite);
    EXPECT_EQ(line.pixel(13, 10), kWhite);

    Bitmap arrow(24, 24);
    arrow.canvas().setPenColor(kBlack);
    arrow.canvas().setBrushColor(kGreen);
    arrow.canvas().polygon({Point{0, 0}, Point{20, 10}, Point{0, 20}, Point{8, 10}});
    EXPECT_EQ(arrow.pixel(12, 10), kGreen);
    EXPECT_EQ(arrow.pixel(4, 10), kWhite) << "in the notch";
}

TEST(Canvas, RepeatedShapesTakeTheColoursAndSizeOfEachDraw)
{
    // The preview draws the same shapes render after render; the colours and the bitmap change.
    auto draw = [](Bitmap& b, Color pen, Color brush) {
        fill(b, kWhite);
        b.canvas().setPenColor(pen);
        b.canvas().setBrushColor(brush);
        b.canvas().ellipse({5, 5, 55, 45});
        b.canvas().polygon({Point{8, 40}, Point{40, 8}, Point{50, 18}, Point{18, 50}});
    };
    Bitmap reused(40, 30);
    draw(reused, kPureRed, kPureBlue);
    draw(reused, kPureBlue, kPureBlue);
    draw(reused, kBlack, kGreen);
    Bitmap fresh(40, 30);
    draw(fresh, kBlack, kGreen);
    EXPECT_TRUE(imagesEqual(reused.image(), fresh.image(), "canvas-reused-shapes"));

    // Grown, the shapes reach further than they could before.
    reused.setSize(60, 50);
    draw(reused, kBlack, kGreen);
    Bitmap large(60, 50);
    draw(large, kBlack, kGreen);
    EXPECT_TRUE(imagesEqual(reused.image(), large.image(), "canvas-reused-shapes-grown"));
}

TEST(Canvas, TextIsMeasuredAsTheFontMeasuresItAtEverySize)
{
    Bitmap b(10, 10);
    Canvas& c = b.canvas();
    const QString texts[] = {QStringLiteral("Pozor"), QStringLiteral("vysoké napětí  "), QStringLiteral("  AV To fi"),
                             QStringLiteral("Žluťoučký kůň"), QString()};
    for (const int points : {15, 40, 10, 15}) {
        c.setFontSize(points);
        const QFontMetrics fm(c.font());
        ASSERT_EQ(c.font().pixelSize(), pointsToPixels(points));
        EXPECT_EQ(c.textHeight(texts[0]), fm.height()) << points;
        for (const QString& t : texts)
            EXPECT_EQ(c.textWidth(t), fm.horizontalAdvance(t)) << points << " [" << t.toStdString() << "]";
    }
}

TEST(Canvas, BlackTextLooksAsQtDrawsIt)
{
    // Sizes of the preview and of a large export, back and forth on the same surface.
    const QString text = QStringLiteral("Žluťoučký kůň");
    Bitmap b(1400, 420);
    Canvas& c = b.canvas();
    for (const int points : {15, 40, 300, 15}) {
        for (int draw = 0; draw < 2; ++draw) {
            fill(b, kYellow);
            c.setFontSize(points);
            c.setFontColor(kBlack);
            c.textOut(7, 9, text);

            QImage expected(b.width(), b.height(), QImage::Format_RGB32);
            expected.fill(QColor(255, 255, 0));
            QPainter p(&expected);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.setFont(c.font());
            p.setPen(Qt::black);
            p.drawText(QPoint(7, 9 + QFontMetrics(c.font()).ascent()), text);
            p.end();
            ASSERT_TRUE(imagesEqual(b.image(), expected, QStringLiteral("canvas-text-%1").arg(points)))
                << points << " points, draw " << draw;
        }
    }
}

TEST(Canvas, RepeatedTextTakesTheColoursOfEachDraw)
{
    const QString text = QStringLiteral("vstup zakázán");
    auto draw = [&](Bitmap& b, Color brush, Color ink) {
        fill(b, kPureGreen);
        b.canvas().setBrushColor(brush);
        b.canvas().setFontColor(ink);
        b.canvas().setFontSize(15);
        b.canvas().textOut(-3, 4, text); // cut at the left
    };
    Bitmap reused(200, 40);
    draw(reused, kPureRed, kWhite);
    draw(reused, kYellow, kPureBlue);
    Bitmap fresh(200, 40);
    draw(fresh, kYellow, kPureBlue);
    EXPECT_TRUE(imagesEqual(reused.image(), fresh.image(), "canvas-reused-text"));
    EXPECT_EQ(reused.pixel(0, 4), kYellow) << "the cell in the brush";
    EXPECT_EQ(reused.pixel(0, 3), kPureGreen);
}

TEST(Canvas, LongTextDrawnInBandsAndAfterThousandsOfOtherLinesIsThePagesPixels)
{
    // Lines past the page's bottom, and one whose stacked accents reach far above its own cell
    // into the band above it.
    constexpr int kWidth = 260, kHeight = 400, kBand = 37;
    const auto drawText = [&](Canvas& c) {
        c.setFontSize(15);
        c.setFontColor(kBlack);
        c.setBrushColor(kYellow);
        const int step = c.textHeight(QStringLiteral("A"));
        for (int i = 0; i < 60; ++i)
            c.textOut(5, 4 + i * step * 3 / 4, QStringLiteral("Řádek %1").arg(i));
        c.textOut(120, 5 * kBand + 2, QStringLiteral("A\u030C\u030C\u030C\u030C\u030C\u030C"));
    };
    Bitmap page(kWidth, kHeight);
    drawText(page.canvas());

    Bitmap band(kWidth, kBand);
    Canvas banded(band);
    for (int top = 0; top < kHeight; top += kBand) {
        fill(band, kWhite);
        banded.setPageBand(top, kHeight);
        drawText(banded);
        const int rows = std::min(kBand, kHeight - top);
        ASSERT_TRUE(imagesEqual(band.image().copy(0, 0, kWidth, rows), page.image().copy(0, top, kWidth, rows),
                                QStringLiteral("canvas-text-band-%1").arg(top)))
            << "band at " << top;
    }

    // Many more lines than are kept, then the page again on the same surface.
    const QImage first = page.image().copy();
    for (int i = 0; i < 3000; ++i)
        page.canvas().textOut(0, kHeight + 50, QStringLiteral("jiný řádek %1").arg(i));
    fill(page, kWhite);
    drawText(page.canvas());
    EXPECT_TRUE(imagesEqual(page.image(), first, "canvas-text-again"));
}

} // namespace
