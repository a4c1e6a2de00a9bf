// The escape sign with its direction arrow laid out on the preview and on exports, against numbers
// worked out by hand: the two squares, which side the arrow takes, its corners, the band and its
// text, the edges. The text is measured by a rule here: two pixels a character and point, 20
// pixels high.
#include "sign/SafetyColours.h"
#include "sign/SignLayout.h"

#include "RuleMeasure.h"

#include <gtest/gtest.h>

namespace {

SignContent escapeSign(ArrowDirection arrow, FrameStyle frame = FrameNone)
{
    SignContent c;
    c.layout = SignLayoutKind::Escape;
    c.arrow = arrow;
    c.frame = frame;
    c.background = kSafetyGreen;
    c.textColor = kWhite;
    c.lines = {QStringLiteral("Východ")};
    c.textPoints = 15;
    return c;
}

// The arrow's square and corners: the last two elements.
const FillElement& arrowSquare(const SignLayout& l) { return element<FillElement>(l, l.elements.size() - 2); }
const PolygonElement& arrow(const SignLayout& l) { return element<PolygonElement>(l, l.elements.size() - 1); }

TEST(EscapeLayout, ThePreviewShowsTheWholeSignAtFourToThreeTheArrowAtTheSideItPointsTo)
{
    const RuleMeasure m;
    // 246 x 184 from row (347 - 184) / 2 = 81; the squares (246 - 10) / 2 = 118 with the strip
    // of 10 between them, the strip below, and the band of 56 from row 209.
    const Rect left{0, 81, 118, 199};
    const Rect right{128, 81, 246, 199};
    const struct {
        ArrowDirection direction;
        Rect symbol;
        Rect arrowSquare;
    } cases[] = {
        {ArrowDirection::Left, right, left},     {ArrowDirection::UpLeft, right, left},
        {ArrowDirection::DownLeft, right, left}, {ArrowDirection::Right, left, right},
        {ArrowDirection::UpRight, left, right},  {ArrowDirection::DownRight, left, right},
        {ArrowDirection::Up, left, right},       {ArrowDirection::Down, left, right},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(arrowDirectionInfo(c.direction).key);
        const SignLayout l = layOutSign(escapeSign(c.direction, FrameMandatory), {100, 100}, previewTarget(), m);
        EXPECT_EQ(l.width, kPreviewWidth);
        EXPECT_EQ(l.height, kPreviewHeight);
        EXPECT_EQ(l.square, c.symbol);
        EXPECT_EQ(l.band, (Rect{0, 209, 246, 265}));
        // "Východ" 180 wide, centred across; the line of 20 centred in the band of 56.
        ASSERT_EQ(l.text.lines.size(), 1u);
        EXPECT_EQ(l.text.lines[0].x, 33);
        EXPECT_EQ(l.text.lines[0].y, 227);
        // The frame white, the carrier outlined, the band, the text, the disc with its
        // pictogram, then the arrow's square and the arrow.
        ASSERT_EQ(l.elements.size(), 8u);
        EXPECT_EQ(element<FillElement>(l, 1).rect, (Rect{0, 81, 246, 265}));
        EXPECT_EQ(element<FillElement>(l, 2).rect, l.band);
        EXPECT_EQ(element<FillElement>(l, 2).colour, kSafetyGreen);
        EXPECT_EQ(element<TextElement>(l, 3).colour, kWhite);
        EXPECT_EQ(element<FrameElement>(l, 4).frame.square, c.symbol);
        // The mandatory disc's pictogram, L = 59: its box of 2L cos 45° = 83.4 centred on it.
        EXPECT_EQ(element<PictureElement>(l, 5).box,
                  (Rect{c.symbol.left + 17, c.symbol.top + 17, c.symbol.left + 101, c.symbol.top + 101}));
        EXPECT_EQ(arrowSquare(l).rect, c.arrowSquare);
        EXPECT_EQ(arrowSquare(l).colour, kSafetyGreen);
        EXPECT_EQ(arrow(l).colour, kWhite) << "the contrast colour of the green";
        ASSERT_EQ(arrow(l).corners.size(), 7u);
        for (const Point& p : arrow(l).corners) {
            EXPECT_GT(p.x, c.arrowSquare.left);
            EXPECT_LT(p.x, c.arrowSquare.right);
            EXPECT_GT(p.y, c.arrowSquare.top);
            EXPECT_LT(p.y, c.arrowSquare.bottom);
        }
    }
}

TEST(EscapeLayout, TheArrowsCornersInEachDirection)
{
    // On the preview's left square: side 118, centre (59, 140); 0.35 of the side is 41.3, 0.3 is
    // 35.4, 0.1 is 11.8 and 0.05 is 5.9.
    const Rect preview{0, 81, 118, 199};
    EXPECT_EQ(arrowCorners(preview, ArrowDirection::Left),
              (std::vector<Point>{{100, 152}, {53, 152}, {53, 175}, {18, 140}, {53, 105}, {53, 128}, {100, 128}}));
    EXPECT_EQ(arrowCorners(preview, ArrowDirection::Right),
              (std::vector<Point>{{18, 128}, {65, 128}, {65, 105}, {100, 140}, {65, 175}, {65, 152}, {18, 152}}));
    EXPECT_EQ(arrowCorners(preview, ArrowDirection::Up),
              (std::vector<Point>{{47, 181}, {47, 134}, {24, 134}, {59, 99}, {94, 134}, {71, 134}, {71, 181}}));
    // A square of 266 at (505, 0), the centre (638, 133): 93.1, 79.8, 26.6 and 13.3.
    EXPECT_EQ(arrowCorners(Rect{505, 0, 771, 266}, ArrowDirection::Down),
              (std::vector<Point>{{665, 40}, {665, 146}, {718, 146}, {638, 226}, {558, 146}, {611, 146}, {611, 40}}));
    // Turned by 45°: on a square of 395 at (405, 0), the centre (602.5, 197.5), each corner
    // moved along and across by 395 / √2 = 279.31 times its two lengths summed.
    EXPECT_EQ(arrowCorners(Rect{405, 0, 800, 395}, ArrowDirection::UpRight),
              (std::vector<Point>{{477, 267}, {589, 156}, {533, 100}, {700, 100}, {700, 267}, {644, 211}, {533, 323}}));
    // The head's tip in the corner each diagonal points to.
    const Rect square{0, 0, 100, 100};
    EXPECT_EQ(arrowCorners(square, ArrowDirection::UpLeft)[3], (Point{25, 25}));
    EXPECT_EQ(arrowCorners(square, ArrowDirection::DownLeft)[3], (Point{25, 75}));
    EXPECT_EQ(arrowCorners(square, ArrowDirection::DownRight)[3], (Point{75, 75}));
}

TEST(EscapeLayout, AnExportIsAllSignAndASizeSetLowerKeepsTheSquaresInTheMiddle)
{
    const RuleMeasure m;
    // 800 x 600: the squares 395, the band from 405; 15 points are 49 at 800 wide, "Východ" 588
    // wide, its line at 405 + (195 - 20) / 2.
    SignLayout l = layOutSign(escapeSign(ArrowDirection::UpRight), {0, 0}, exportTarget(800, 600), m);
    EXPECT_EQ(l.square, (Rect{0, 0, 395, 395}));
    EXPECT_EQ(l.band, (Rect{0, 405, 800, 600}));
    EXPECT_EQ(l.text.points, 49);
    EXPECT_EQ(l.text.lines[0].x, 106);
    EXPECT_EQ(l.text.lines[0].y, 492);
    // No white base, no outlines: the band, the text, the square, the arrow's square and arrow.
    ASSERT_EQ(l.elements.size(), 5u);
    EXPECT_EQ(element<FillElement>(l, 0).outline, std::nullopt);
    EXPECT_EQ(arrowSquare(l).rect, (Rect{405, 0, 800, 395}));
    EXPECT_EQ(arrowSquare(l).outline, std::nullopt);
    EXPECT_EQ(arrow(l).corners, arrowCorners(Rect{405, 0, 800, 395}, ArrowDirection::UpRight));
    EXPECT_EQ(l.rowsLeftWhite, 405);
    // Both squares green out to the edges, the strip white, the band green; along the top the
    // squares and the strip between them, along the bottom the band.
    const Color g = kSafetyGreen;
    const std::vector<EdgeRun> side{{0, 395, g}, {395, 405, kWhite}, {405, 600, g}};
    EXPECT_EQ(l.edges.left, side);
    EXPECT_EQ(l.edges.right, side);
    EXPECT_EQ(l.edges.top, (std::vector<EdgeRun>{{0, 395, g}, {395, 405, kWhite}, {405, 800, g}}));
    EXPECT_EQ(l.edges.bottom, (std::vector<EdgeRun>{{0, 800, g}}));

    // A frame leaves the symbol's square white at its corners: not one colour on its side.
    l = layOutSign(escapeSign(ArrowDirection::Left, FrameProhibition), {0, 0}, exportTarget(800, 600), m);
    EXPECT_EQ(l.edges.left.front(), (EdgeRun{0, 395, g}));
    EXPECT_EQ(l.edges.right.front(), (EdgeRun{0, 395, std::nullopt}));
    EXPECT_EQ(l.edges.top, (std::vector<EdgeRun>{{0, 395, g}, {395, 405, kWhite}, {405, 800, std::nullopt}}));

    // 1000 x 400, lower than 4 : 3: the squares two thirds of the height, 266, centred across,
    // white beside them; the arrow pointing down follows the symbol.
    l = layOutSign(escapeSign(ArrowDirection::Down), {0, 0}, exportTarget(1000, 400), m);
    EXPECT_EQ(l.square, (Rect{229, 0, 495, 266}));
    EXPECT_EQ(arrowSquare(l).rect, (Rect{505, 0, 771, 266}));
    EXPECT_EQ(l.band, (Rect{0, 276, 1000, 400}));
    EXPECT_EQ(l.edges.left.front(), (EdgeRun{0, 266, kWhite}));
    EXPECT_EQ(l.edges.right.front(), (EdgeRun{0, 266, kWhite}));
    EXPECT_EQ(l.edges.top,
              (std::vector<EdgeRun>{
                  {0, 229, kWhite}, {229, 495, g}, {495, 505, kWhite}, {505, 771, g}, {771, 1000, kWhite}}));
}

TEST(EscapeLayout, TheStandardLookAndTheOtherLayoutsDrawingNoArrow)
{
    const RuleMeasure m;
    // On white, the arrow is black; with the standard look the red is the safety red and the
    // arrow white on it, as the text is.
    SignContent c = escapeSign(ArrowDirection::Left);
    c.background = kWhite;
    c.textColor = kBlack;
    EXPECT_EQ(arrow(layOutSign(c, {0, 0}, exportTarget(400, 300), m)).colour, kBlack);
    c.background = kBackgroundChoices[1].colour; // the list's red, not the safety colour
    c.standardLook = true;
    const SignLayout standard = layOutSign(c, {0, 0}, exportTarget(400, 300), m);
    EXPECT_EQ(arrowSquare(standard).colour, kSafetyRed);
    EXPECT_EQ(arrow(standard).colour, kWhite);
    // A white text panel makes the band white with black text; the arrow's square keeps the colour.
    c.textPanel = TextPanel::White;
    const SignLayout white = layOutSign(c, {0, 0}, exportTarget(400, 300), m);
    EXPECT_EQ(element<FillElement>(white, 0).colour, kWhite);
    EXPECT_EQ(element<TextElement>(white, 1).colour, kBlack);
    EXPECT_EQ(white.edges.bottom, (std::vector<EdgeRun>{{0, 400, kWhite}}));
    EXPECT_EQ(arrowSquare(white).colour, kSafetyRed);

    for (const SignLayoutInfo& other : kSignLayouts) {
        if (other.kind == SignLayoutKind::Escape)
            continue;
        SCOPED_TRACE(other.key);
        c.layout = other.kind;
        for (const ArrowDirection d : {ArrowDirection::Left, ArrowDirection::DownRight}) {
            c.arrow = d;
            for (const SignElement& e : layOutSign(c, {50, 50}, previewTarget(), m).elements)
                EXPECT_FALSE(std::holds_alternative<PolygonElement>(e));
        }
    }
}

} // namespace
