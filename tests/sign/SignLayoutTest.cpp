// The whole sign's layout on its targets: the regions, the text lines and their size, and the
// frame with the pictogram's rectangle, against the numbers worked out by hand for the preview
// (246 x 347), its sharp copy and exports. The text is measured by a table here, so every width
// and height is the one the case needs.
#include "pixels/Bitmap.h"
#include "pixels/Canvas.h"
#include "sign/SignLayout.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Lines of fixed pixel sizes at every size of the font, or, where a line is not in the table,
// `perPoint` pixels a character and point; every line is `height` high (or `heightPerPoint` a point).
struct TableMeasure : TextMeasure {
    std::map<QString, int> widths;
    int height = 28;
    int heightPerPoint = 0;
    int perPoint = 0;

    int lineHeight(int points) const override
    {
        if (points <= 0)
            return 0;
        return heightPerPoint > 0 ? heightPerPoint * points : height;
    }
    int lineWidth(const QString& line, int points) const override
    {
        if (points <= 0)
            return 0;
        const auto it = widths.find(line);
        return it != widths.end() ? it->second : static_cast<int>(line.size()) * perPoint * points;
    }
};

SignContent content(const QStringList& lines, int points = 15, FrameStyle frame = FrameNone)
{
    SignContent c;
    c.frame = frame;
    c.lines = lines;
    c.textPoints = points;
    c.sizePercent = 100;
    return c;
}

std::vector<int> tops(const TextBlock& text)
{
    std::vector<int> y;
    for (const TextLine& line : text.lines)
        y.push_back(line.y);
    return y;
}

TEST(SignLayout, ThePreviewsRegionsAndTextLines)
{
    TableMeasure m;
    m.widths = {{QStringLiteral("široký"), 249}, {QStringLiteral("užší"), 247}, {QStringLiteral("krátký"), 100}};
    const SignLayout l =
        layOutSign(content({QStringLiteral("široký"), QStringLiteral("užší")}), {246, 246}, previewTarget(), m);
    EXPECT_EQ(l.mode, SignMode::Preview);
    EXPECT_EQ(l.width, 246);
    EXPECT_EQ(l.height, 347);
    EXPECT_EQ(l.square, (Rect{0, 0, 246, 246}));
    EXPECT_EQ(l.strip, (Rect{0, 246, 246, 256})); // white, 10 pixels
    // The band from W + 10, as high as the target: its bottom edge lies below it.
    EXPECT_EQ(l.band, (Rect{0, 256, 246, 603}));
    EXPECT_EQ(l.text.points, 15);
    EXPECT_EQ(l.text.lineHeight, 28);
    // Two lines of 28 start at 278 and 306; 249 pixels wide starts at -1, 247 at 0.
    ASSERT_EQ(l.text.lines.size(), 2u);
    EXPECT_EQ(l.text.lines[0], (TextLine{QStringLiteral("široký"), -1, 278, 249}));
    EXPECT_EQ(l.text.lines[1], (TextLine{QStringLiteral("užší"), 0, 306, 247}));
    EXPECT_FALSE(l.text.fits) << "a line wider than the sign";
    EXPECT_EQ(l.frame.picture, (Rect{9, 9, 237, 237}));

    const SignLayout narrow = layOutSign(content({QStringLiteral("krátký")}), {246, 246}, previewTarget(), m);
    EXPECT_EQ(narrow.text.lines[0].x, 73);
    EXPECT_TRUE(narrow.text.fits);
}

TEST(SignLayout, TheTextBlockIsCentredInTheHundredPixelsOfThePreviewsBand)
{
    TableMeasure m;
    m.perPoint = 1;
    struct Case {
        const char* what;
        int lines, height;
        std::vector<int> tops;
        bool fits;
    } cases[] = {
        // (100 - 112) div 2 = -6: the first line starts six pixels above the band.
        {"four lines of 28", 4, 28, {250, 278, 306, 334}, false},
        // An odd overhang rounds toward zero: -2, not -3.
        {"one line of 105", 1, 105, {254}, false},
        {"three lines of 20", 3, 20, {276, 296, 316}, true},
        {"no lines", 0, 28, {}, true},
    };
    for (const Case& c : cases) {
        m.height = c.height;
        QStringList lines;
        for (int i = 0; i < c.lines; ++i)
            lines << QStringLiteral("řádek");
        const SignLayout l = layOutSign(content(lines), {246, 246}, previewTarget(), m);
        EXPECT_EQ(tops(l.text), c.tops) << c.what;
        EXPECT_EQ(l.text.fits, c.fits) << c.what;
        // The band is there, filled and outlined, with or without text.
        EXPECT_EQ(l.band.top, 256) << c.what;
    }
}

TEST(SignLayout, AnExportCentresTheTextBelowTheSquareAndFitsThePictureToIt)
{
    TableMeasure m;
    m.height = 30;
    m.perPoint = 1;
    SignContent c = content({QStringLiteral("Pozor"), QStringLiteral("vstup zakázán")});
    // A picture loaded at any resolution is laid out with its longer side the export's width.
    const SignLayout l = layOutSign(c, {100, 50}, exportTarget(500, 705), m);
    EXPECT_EQ(l.mode, SignMode::Export);
    EXPECT_EQ(l.square, (Rect{0, 0, 500, 500}));
    EXPECT_EQ(l.strip, (Rect{0, 500, 500, 510}));
    EXPECT_EQ(l.band, (Rect{0, 510, 500, 1215}));
    EXPECT_EQ(l.text.points, 30) << "15 points scaled by 500 / 246";
    EXPECT_EQ(l.text.previewPoints, 15);
    // Centred in H - E = 205 from 510: 510 + (205 - 60) div 2.
    EXPECT_EQ(tops(l.text), (std::vector<int>{582, 612}));
    EXPECT_EQ(l.text.lines[1].x, (500 - 13 * 30) / 2);
    EXPECT_EQ(l.frame.picture, (Rect{11, 131, 489, 369}));

    // The blank square, made small, stands for the E x E square.
    c.frame = FrameProhibition;
    EXPECT_EQ(layOutSign(c, {16, 16}, exportTarget(500, 705), m).frame.picture, (Rect{109, 109, 391, 391}));
    c.frame = FrameWarning;
    EXPECT_EQ(layOutSign(c, {500, 500}, exportTarget(500, 705), m).frame.picture, (Rect{155, 254, 345, 444}));
    // The preview takes its picture as it is, also when it is at another scale (after an export).
    c.frame = FrameNone;
    EXPECT_EQ(layOutSign(c, {500, 250}, previewTarget(), m).frame.picture, (Rect{11, 67, 235, 179}));

    // A tiny export draws no text: 15 points at E = 8 are 0.
    const SignLayout tiny = layOutSign(c, {8, 8}, exportTarget(8, 11), m);
    EXPECT_EQ(tiny.text.points, 0);
    EXPECT_EQ(tiny.text.lineHeight, 0);
}

TEST(SignLayout, TheSharpPreviewIsThePreviewWithEveryLengthScaled)
{
    TableMeasure m;
    m.heightPerPoint = 2;
    m.perPoint = 1;
    SignContent c = content({QStringLiteral("Pozor"), QStringLiteral("vstup")}, 15, FrameMandatory);
    c.sizePercent = 50;
    struct Case {
        double ratio;
        int W, H, strip, band, points;
    } cases[] = {
        {1.0, 246, 347, 10, 100, 15},
        {1.25, 308, 434, 13, 125, 19}, // 307.5, 12.5 and 18.75 rounded, halves away from zero
        {1.5, 369, 521, 15, 150, 23},
        {2.0, 492, 694, 20, 200, 30},
    };
    for (const Case& k : cases) {
        const SignLayout l = layOutSign(c, {246, 123}, previewTarget(k.ratio), m);
        EXPECT_EQ(l.width, k.W) << k.ratio;
        EXPECT_EQ(l.height, k.H) << k.ratio;
        EXPECT_EQ(l.band, (Rect{0, k.W + k.strip, k.W, k.W + k.strip + k.H})) << k.ratio;
        EXPECT_EQ(l.text.points, k.points) << k.ratio;
        EXPECT_EQ(l.text.previewPoints, 15) << k.ratio;
        const int h = 2 * k.points;
        EXPECT_EQ(tops(l.text),
                  (std::vector<int>{k.W + k.strip + (k.band - 2 * h) / 2, k.W + k.strip + (k.band - 2 * h) / 2 + h}))
            << k.ratio;
        // The pictogram keeps the preview's proportion at the scaled square.
        EXPECT_EQ(l.frame.picture, frameGeometry(FrameMandatory, k.W, 246, 123, 50).picture) << k.ratio;
    }
    EXPECT_EQ(layOutSign(c, {246, 123}, previewTarget(1.0), m).frame.picture, (Rect{68, 95, 178, 151}));
}

TEST(SignLayout, FittingFindsTheSizeOnceAtThePreviewAndEveryTargetScalesIt)
{
    TableMeasure m;
    m.heightPerPoint = 2;
    m.perPoint = 1;
    struct Case {
        const char* what;
        QStringList lines;
        int points;
        bool fit;
        int expected;
        bool fits;
    } cases[] = {
        // Twenty characters, p pixels each, within the 226 pixels the margins of 10 leave:
        // 20p <= 226 up to 11 points.
        {"a wide line", {QString(20, QLatin1Char('m'))}, 40, true, 11, true},
        // Four lines 2p high: the block must start in the band (8p <= 100) and end by the
        // preview's bottom: 256 + (100 - 8p) div 2 + 8p <= 347 up to 10 points.
        {"four tall lines", {"a", "b", "c", "d"}, 30, true, 10, true},
        {"never larger", {QString(20, QLatin1Char('m'))}, 8, true, 8, true},
        {"without fitting", {QString(20, QLatin1Char('m'))}, 40, false, 40, false},
        // Nothing fits down to 5 points: 5, and said so.
        {"too long for any size", {QString(60, QLatin1Char('m'))}, 30, true, kSmallestFittedPoints, false},
        {"at the smallest already", {QString(70, QLatin1Char('m'))}, 4, true, 4, false},
        {"no text", {}, 30, true, 30, true},
    };
    for (const Case& c : cases) {
        SignContent s = content(c.lines, c.points);
        s.fitText = c.fit;
        EXPECT_EQ(fittedTextPoints(c.lines, {}, c.points, c.fit, m), c.expected) << c.what;
        const SignLayout preview = layOutSign(s, {246, 246}, previewTarget(), m);
        EXPECT_EQ(preview.text.points, c.expected) << c.what;
        EXPECT_EQ(preview.text.previewPoints, c.expected) << c.what;
        EXPECT_EQ(preview.text.fits, c.fits) << c.what;
        // Every output draws the size found there, scaled to its width.
        const SignLayout exported = layOutSign(s, {246, 246}, exportTarget(1000, 1410), m);
        EXPECT_EQ(exported.text.points, exportFontPoints(1000, kPreviewWidth, c.expected)) << c.what;
        EXPECT_EQ(layOutSign(s, {246, 246}, previewTarget(2.0), m).text.points, 2 * c.expected) << c.what;
    }
}

// A measure whose widths grow faster than the size above 11 points, as a hinted font's may at
// another pixel size: twenty characters of 20 pixels a point up to 11 points, 21 above.
struct UnevenMeasure : TextMeasure {
    int lineHeight(int points) const override { return points > 0 ? 2 * points : 0; }
    int lineWidth(const QString& line, int points) const override
    {
        const int n = static_cast<int>(line.size());
        return points <= 0 ? 0 : points <= 11 ? n * points : n * points * 21 / 20;
    }
};

TEST(SignLayout, FittedTextKeepsItsMarginAtEveryTargetsOwnSize)
{
    // 4 % of the width at each side, whole pixels, rounded up.
    for (const auto& [width, margin] : std::vector<std::pair<int, int>>{{246, 10}, {500, 20}, {2480, 100}, {5000, 200}})
        EXPECT_EQ(fittedTextMargin(width), margin) << width;

    const UnevenMeasure m;
    const QStringList lines{QString(20, QLatin1Char('m'))};
    SignContent s = content(lines, 40);
    s.fitText = true;
    // At the preview 20 x 11 = 220 <= 226.
    const SignLayout preview = layOutSign(s, {246, 246}, previewTarget(), m);
    EXPECT_EQ(preview.text.points, 11);
    struct Case {
        SignTarget target;
        int points; // the largest at which 21 x 20 x points / 20 fits the width less the margins
    } cases[] = {
        // 11 points scaled are 45, 945 pixels; 920 are free: 43 points, 903 pixels.
        {exportTarget(1000, 1410), 43},
        // 22 points, 462 of 452: 21 points.
        {previewTarget(2.0), 21},
        // 5000 / 246 x 11 = 224 points, 4704 of 4600: 219 points, 4599 pixels.
        {exportTarget(5000, 7050), 219},
    };
    for (const Case& c : cases) {
        const SignLayout l = layOutSign(s, {246, 246}, c.target, m);
        SCOPED_TRACE(l.width);
        EXPECT_EQ(l.text.points, c.points);
        EXPECT_EQ(l.text.previewPoints, 11) << "the size the window reports stays the preview's";
        ASSERT_EQ(l.text.lines.size(), 1u);
        EXPECT_GE(l.text.lines[0].x, fittedTextMargin(l.width));
        EXPECT_LE(l.text.lines[0].x + l.text.lines[0].width, l.width - fittedTextMargin(l.width));
    }
    // Without fitting, the size is the one asked for, scaled, wherever it reaches.
    s.fitText = false;
    s.textPoints = 11;
    EXPECT_EQ(layOutSign(s, {246, 246}, exportTarget(1000, 1410), m).text.points, 45);
}

TEST(SignLayout, FittedTextKeepsInsideItsBandAtEveryTargetsOwnSize)
{
    // Four lines 2p high fit the preview's band up to 10 points (as above). An export's white
    // strip is 10 pixels at every size and its band the rest below the square, so a small one has
    // less room than the preview's in proportion.
    TableMeasure m;
    m.heightPerPoint = 2;
    m.perPoint = 1;
    SignContent s = content({"a", "b", "c", "d"}, 30);
    s.fitText = true;
    struct Case {
        SignTarget target;
        int points;
    } cases[] = {
        // The gallery's 96 x 135: 10 points scaled are 4, a block of 32 from 106 + (29 + 10 - 32)
        // div 2 = 109 to 141, past the bottom; 3 ends at 137; 2 at 133.
        {exportTarget(96, 135), 2},
        // 20 points, 160 pixels from 510 + (195 + 10 - 160) div 2 = 532 to 692.
        {exportTarget(500, 705), 20},
        // The sharp preview: 20 points, from 512 + (200 - 160) div 2 = 532 to 692 of 694.
        {previewTarget(2.0), 20},
    };
    for (const Case& c : cases) {
        const SignLayout l = layOutSign(s, {246, 246}, c.target, m);
        SCOPED_TRACE(l.width);
        EXPECT_EQ(l.text.points, c.points);
        EXPECT_EQ(l.text.previewPoints, 10);
        EXPECT_TRUE(l.text.fits);
        ASSERT_EQ(l.text.lines.size(), 4u);
        EXPECT_GE(l.text.lines.front().y, l.band.top);
        EXPECT_LE(l.text.lines.back().y + l.text.lineHeight, l.height);
    }
}

TEST(SignLayout, TheSignsFontMeasuresAsTheCanvasDrawsIt)
{
    // The canvas fills each text cell by its own shaping of the line: the layout's widths and
    // heights must be the same numbers, or the cells would not be where the lines are.
    const SignTextMeasure measure;
    Bitmap bitmap(1, 1);
    Canvas& canvas = bitmap.canvas();
    canvas.setFontName(kSignFontName);
    for (const int points : {0, 5, 10, 15, 33, 40, 305})
        for (const QString& line : {QStringLiteral("Pozor"), QStringLiteral("Žluťoučký kůň úpěl ďábelské ódy"),
                                    QString(), QStringLiteral("  mezery  ")}) {
            canvas.setFontSize(points);
            EXPECT_EQ(measure.lineWidth(line, points), canvas.textWidth(line)) << points << " " << line.toStdString();
            EXPECT_EQ(measure.lineHeight(points), canvas.textHeight(line)) << points;
        }
    // Measured again from what it kept, at a size in between.
    EXPECT_EQ(measure.lineWidth(QStringLiteral("Pozor"), 15), measure.lineWidth(QStringLiteral("Pozor"), 15));
    EXPECT_GT(measure.lineWidth(QStringLiteral("Pozor"), 30), measure.lineWidth(QStringLiteral("Pozor"), 15));
}

} // namespace
