// The sign of several symbols laid out on the preview and on exports, against numbers worked out
// by hand: the squares side by side with an even gap between and around them, the band of text
// under them across the whole width, and each symbol's own frame, picture and size. The text is
// measured by a rule here: two pixels a character and point, 20 pixels high.
#include "sign/SafetyColours.h"
#include "sign/SignLayout.h"

#include "RuleMeasure.h"

#include <gtest/gtest.h>

namespace {

SignContent multiContent(int symbols, FrameStyle frame = FrameMandatory)
{
    SignContent c;
    c.layout = SignLayoutKind::MultiSymbol;
    c.frame = frame;
    c.background = kSafetyBlue;
    c.textColor = kWhite;
    c.lines = {QStringLiteral("Pozor")};
    c.textPoints = 15;
    for (int i = 0; i < symbols; ++i)
        c.symbols.push_back({PixelSize{1000, 1000}, 100});
    return c;
}

std::vector<const PictureElement*> pictureElements(const SignLayout& l)
{
    std::vector<const PictureElement*> pictures;
    for (const SignElement& e : l.elements)
        if (const auto* p = std::get_if<PictureElement>(&e))
            pictures.push_back(p);
    return pictures;
}

// The squares as side = min(10 W / (11 n + 1), 20 H / 29), the gap a tenth of it rounded, the
// row centred across and one gap from the top, the band from one gap below the squares.
TEST(MultiSymbolLayout, TheSquaresStandSideBySideWithEvenGapsAndTheBandUnderThem)
{
    const RuleMeasure m;
    const struct {
        const char* name;
        SignTarget target;
        int symbols;
        std::vector<Rect> squares;
        Rect band;
    } cases[] = {
        // The preview shows the 297 : 210 sign 246 x 174 from row 86; side 106, gap 11.
        {"preview of two", previewTarget(), 2, {{11, 97, 117, 203}, {128, 97, 234, 203}}, {0, 214, 246, 260}},
        // Side 72, gap 7, the row 230 wide from 8.
        {"preview of three",
         previewTarget(),
         3,
         {{8, 93, 80, 165}, {87, 93, 159, 165}, {166, 93, 238, 165}},
         {0, 172, 246, 260}},
        // Side 54, gap 5, the row 231 wide from 7.
        {"preview of four",
         previewTarget(),
         4,
         {{7, 91, 61, 145}, {66, 91, 120, 145}, {125, 91, 179, 145}, {184, 91, 238, 145}},
         {0, 150, 246, 260}},
        // A4 on its side at 254 dpi: side 660, gap 66.
        {"export of four",
         exportTarget(2970, 2100),
         4,
         {{66, 66, 726, 726}, {792, 66, 1452, 726}, {1518, 66, 2178, 726}, {2244, 66, 2904, 726}},
         {0, 792, 2970, 2100}},
        // A size the user set, low and wide: the height decides, side 206, gap 21, centred across.
        {"low export of two",
         exportTarget(1000, 300),
         2,
         {{283, 21, 489, 227}, {510, 21, 716, 227}},
         {0, 248, 1000, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SignLayout l = layOutSign(multiContent(c.symbols), {1000, 1000}, c.target, m);
        EXPECT_EQ(l.symbols, c.squares);
        EXPECT_EQ(l.square, c.squares.front());
        EXPECT_EQ(l.band, c.band);
        EXPECT_EQ(l.rowsLeftWhite, c.band.top);
        // Each square holds its own frame and a picture box naming its picture.
        const std::vector<const PictureElement*> pictures = pictureElements(l);
        ASSERT_EQ(pictures.size(), c.squares.size());
        for (size_t i = 0; i < pictures.size(); ++i) {
            EXPECT_EQ(pictures[i]->picture, static_cast<int>(i));
            EXPECT_GE(pictures[i]->box.left, c.squares[i].left);
            EXPECT_LE(pictures[i]->box.right, c.squares[i].right);
        }
    }
}

TEST(MultiSymbolLayout, EachSymbolHasItsOwnFramePictureAndSize)
{
    const RuleMeasure m;
    SignContent content = multiContent(4);
    content.symbols[2].sizePercent = 50;
    const SignLayout l = layOutSign(content, {1000, 1000}, exportTarget(2970, 2100), m);

    // The band, the text, then each symbol's disc and picture in turn.
    ASSERT_EQ(l.elements.size(), 10u);
    const auto& band = std::get<FillElement>(l.elements[0]);
    EXPECT_EQ(band.rect, (Rect{0, 792, 2970, 2100}));
    EXPECT_EQ(band.colour, kSafetyBlue);
    EXPECT_FALSE(band.outline.has_value());
    // "Pozor" at 15 points scaled by 2970 / 246 is 181 points, 1810 wide, centred in the band.
    const auto& text = std::get<TextElement>(l.elements[1]);
    ASSERT_EQ(text.block.lines.size(), 1u);
    EXPECT_EQ(text.block.points, 181);
    EXPECT_EQ(text.block.lines[0].x, 580);
    EXPECT_EQ(text.block.lines[0].y, 792 + (1308 - 20) / 2);
    EXPECT_EQ(text.colour, kWhite);
    // The disc's square is the symbol's; at 100 % the picture's diagonal is the disc's diameter:
    // 2 * 330 * cos 45° = 466.69 wide, from 96.65 of the square; at 50 % 233.35 from 213.33.
    const Rect expected[] = {
        {163, 163, 629, 629}, {889, 163, 1355, 629}, {1731, 279, 1965, 513}, {2341, 163, 2807, 629}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto& frame = std::get<FrameElement>(l.elements[static_cast<size_t>(2 + 2 * i)]);
        EXPECT_EQ(frame.frame.style, FrameMandatory);
        EXPECT_EQ(frame.frame.square, l.symbols[static_cast<size_t>(i)]);
        const auto& picture = std::get<PictureElement>(l.elements[static_cast<size_t>(3 + 2 * i)]);
        EXPECT_EQ(picture.picture, i);
        EXPECT_EQ(picture.box, expected[i]);
    }
    // White down the sides beside the symbols, then the band; the top white, the bottom the band.
    const std::vector<EdgeRun> sides = {{0, 792, kWhite}, {792, 2100, kSafetyBlue}};
    EXPECT_EQ(l.edges.left, sides);
    EXPECT_EQ(l.edges.right, sides);
    EXPECT_EQ(l.edges.top, (std::vector<EdgeRun>{{0, 2970, kWhite}}));
    EXPECT_EQ(l.edges.bottom, (std::vector<EdgeRun>{{0, 2970, kSafetyBlue}}));

    // A picture twice as wide as high in the second square keeps its proportion there.
    content.symbols[1].picture = {2000, 1000};
    const SignLayout wide = layOutSign(content, {1000, 1000}, exportTarget(2970, 2100), m);
    const Rect box = pictureElements(wide)[1]->box;
    EXPECT_NEAR(static_cast<double>(box.width()) / box.height(), 2.0, 0.02);
    EXPECT_EQ(pictureElements(wide)[0]->box, expected[0]) << "the others stay as they were";
}

// A sign of one picture laid out with several symbols: that picture first and a blank square
// after it; more pictures than the layout holds are left out. Clicks find the symbol they hit.
TEST(MultiSymbolLayout, OnePictureIsTheFirstOfTwoAndNoMoreThanFourAreDrawn)
{
    const RuleMeasure m;
    SignContent one = multiContent(0, FrameNone);
    one.sizePercent = 100;
    const SignLayout two = layOutSign(one, {246, 123}, previewTarget(), m);
    ASSERT_EQ(two.symbols.size(), 2u);
    const std::vector<const PictureElement*> pictures = pictureElements(two);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_GT(pictures[0]->box.width(), pictures[0]->box.height()) << "the one picture, as wide as it is";
    EXPECT_EQ(pictures[1]->box.width(), pictures[1]->box.height()) << "the blank square";
    EXPECT_EQ(pictures[1]->picture, 1);

    const SignLayout four = layOutSign(multiContent(6), {1000, 1000}, previewTarget(), m);
    EXPECT_EQ(four.symbols.size(), 4u);
    EXPECT_EQ(symbolCountOf(1), 2);
    EXPECT_EQ(symbolCountOf(6), 4);

    EXPECT_EQ(symbolAt(two, Point{11, 97}), std::optional<int>(0));
    EXPECT_EQ(symbolAt(two, Point{233, 202}), std::optional<int>(1));
    EXPECT_EQ(symbolAt(two, Point{120, 150}), std::nullopt) << "the gap between them";
    EXPECT_EQ(symbolAt(two, Point{120, 230}), std::nullopt) << "the band";
}

} // namespace
