// The combination sign and the text plate laid out on the preview, its sharp copy and exports,
// against numbers worked out by hand. Their text is measured by a rule here: two pixels a
// character and point, 20 pixels high.
#include "sign/SafetyColours.h"
#include "sign/SignLayout.h"

#include "RuleMeasure.h"

#include <gtest/gtest.h>

namespace {

SignContent contentOf(SignLayoutKind layout, const QStringList& lines, FrameStyle frame = FrameNone)
{
    SignContent c;
    c.layout = layout;
    c.frame = frame;
    c.background = kSafetyRed;
    c.textColor = kWhite;
    c.lines = lines;
    c.textPoints = 15;
    return c;
}

TEST(LandscapeLayout, ThePreviewShowsTheWholeSignAtTwoToOneCentredInTheFrame)
{
    const RuleMeasure m;
    const struct {
        double scale;
        Rect sign, square, panel;
        int lineX, lineY, points;
    } cases[] = {
        // 246 x 123 from row 112; the square 123, the strip 10, the panel 113; "Zákaz" 150 wide.
        {1.0, {0, 112, 246, 235}, {0, 112, 123, 235}, {133, 112, 246, 235}, 133 + (113 - 150) / 2, 112 + 51, 15},
        // Twice the pixels: 492 x 246 from row 224, the strip 20, the panel 226; 300 wide at 30.
        {2.0, {0, 224, 492, 470}, {0, 224, 246, 470}, {266, 224, 492, 470}, 266 + (226 - 300) / 2, 224 + 113, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        const SignLayout l =
            layOutSign(contentOf(SignLayoutKind::Landscape, {QStringLiteral("Zákaz")}, FrameProhibition), {100, 100},
                       previewTarget(c.scale), m);
        EXPECT_EQ(l.width, scaledLength(kPreviewWidth, c.scale));
        EXPECT_EQ(l.height, scaledLength(kPreviewHeight, c.scale));
        EXPECT_EQ(l.square, c.square);
        EXPECT_EQ(l.band, c.panel);
        ASSERT_EQ(l.text.lines.size(), 1u);
        EXPECT_EQ(l.text.points, c.points);
        EXPECT_EQ(l.text.lines[0].x, c.lineX);
        EXPECT_EQ(l.text.lines[0].y, c.lineY);
        // The frame white, the carrier outlined, the panel, the text, the ring on the square.
        EXPECT_EQ(element<FillElement>(l, 0).rect, (Rect{0, 0, l.width, l.height}));
        EXPECT_EQ(element<FillElement>(l, 1).rect, c.sign);
        EXPECT_EQ(element<FillElement>(l, 1).outline, std::optional<Color>(kBlack));
        EXPECT_EQ(element<FillElement>(l, 2).rect, c.panel);
        EXPECT_EQ(element<FillElement>(l, 2).colour, kSafetyRed);
        EXPECT_EQ(element<TextElement>(l, 3).colour, kWhite);
        const FrameGeometry& ring = element<FrameElement>(l, 4).frame;
        const int side = c.square.width();
        const int w = side / 10; // the ring's width
        EXPECT_EQ(ring.square, c.square);
        EXPECT_EQ(ring.innerDisc, (Rect{w, c.square.top + w, side - w, c.square.top + side - w}));
        ASSERT_TRUE(ring.picture.has_value());
        EXPECT_GE(ring.picture->top, c.square.top);
        EXPECT_LE(ring.picture->bottom, c.square.bottom);
        EXPECT_TRUE(std::holds_alternative<PictureElement>(l.elements.at(5)));
    }
}

TEST(LandscapeLayout, AnExportIsAllSignTheSquareItsHeight)
{
    const RuleMeasure m;
    // 1000 x 500: the square 500, the strip 10, the panel 490; 15 points are 61 at 1000 wide,
    // "Zákaz" 610 wide: wider than the panel, so it does not fit.
    SignLayout l = layOutSign(contentOf(SignLayoutKind::Landscape, {QStringLiteral("Zákaz")}, FrameProhibition), {0, 0},
                              exportTarget(1000, 500), m);
    EXPECT_EQ(l.square, (Rect{0, 0, 500, 500}));
    EXPECT_EQ(l.band, (Rect{510, 0, 1000, 500}));
    EXPECT_EQ(l.text.points, 61);
    EXPECT_FALSE(l.text.fits);
    // No white base, no outline: the panel, the text and the ring; no picture without one.
    ASSERT_EQ(l.elements.size(), 3u);
    EXPECT_EQ(element<FillElement>(l, 0).rect, l.band);
    EXPECT_EQ(element<FillElement>(l, 0).outline, std::nullopt);
    EXPECT_TRUE(std::holds_alternative<FrameElement>(l.elements[2]));
    EXPECT_EQ(l.rowsLeftWhite, 500);
    // The ring's white corners at the left, the panel's red at the right; along the top and the
    // bottom the square's, the white strip's and the panel's runs.
    const std::optional<Color> red = kSafetyRed;
    using Runs = std::vector<EdgeRun>;
    EXPECT_EQ(l.edges.left, (Runs{{0, 500, std::nullopt}}));
    EXPECT_EQ(l.edges.right, (Runs{{0, 500, red}}));
    EXPECT_EQ(l.edges.top, (Runs{{0, 500, std::nullopt}, {500, 510, kWhite}, {510, 1000, red}}));
    EXPECT_EQ(l.edges.bottom, l.edges.top);

    // A square sign the user sized: the square half the width, centred down its column.
    l = layOutSign(contentOf(SignLayoutKind::Landscape, {QStringLiteral("Ab")}), {0, 0}, exportTarget(600, 600), m);
    EXPECT_EQ(l.square, (Rect{0, 150, 300, 450}));
    EXPECT_EQ(l.band, (Rect{310, 0, 600, 600}));
    // Without a frame the square is the sign's colour, white above and below it.
    EXPECT_EQ(l.edges.left, (Runs{{0, 150, kWhite}, {150, 450, red}, {450, 600, kWhite}}));
    EXPECT_EQ(l.edges.right, (Runs{{0, 600, red}}));
    EXPECT_EQ(l.edges.top, (Runs{{0, 300, kWhite}, {300, 310, kWhite}, {310, 600, red}}));
    // A square as high as the sign: the sign's colour down both sides, the strip's white between.
    l = layOutSign(contentOf(SignLayoutKind::Landscape, {QStringLiteral("Ab")}), {0, 0}, exportTarget(600, 300), m);
    EXPECT_EQ(l.edges.left, (Runs{{0, 300, red}}));
    EXPECT_EQ(l.edges.right, (Runs{{0, 300, red}}));
    EXPECT_EQ(l.edges.bottom, (Runs{{0, 300, red}, {300, 310, kWhite}, {310, 600, red}}));
}

TEST(LandscapeLayout, FittingUsesThePanel)
{
    const RuleMeasure m;
    // The panel of the preview's sign is 113 wide, 5 kept at each side: "Zákaz" (10 a point)
    // fits at 10 points of the 40 asked for.
    SignContent c = contentOf(SignLayoutKind::Landscape, {QStringLiteral("Zákaz")});
    c.textPoints = 40;
    c.fitText = true;
    const SignLayout l = layOutSign(c, {0, 0}, previewTarget(), m);
    EXPECT_EQ(l.text.previewPoints, 10);
    EXPECT_TRUE(l.text.fits);
}

TEST(TextOnlyLayout, TheTextOnTheSignsColourOverTheWholeCarrier)
{
    const RuleMeasure m;
    const QStringList lines{QStringLiteral("Kancelář"), QStringLiteral("101")};
    // The preview: 246 x 123 from row 112, the block of 40 from row 112 + 41; "Kancelář" 240 wide.
    SignLayout l =
        layOutSign(contentOf(SignLayoutKind::TextOnly, lines, FrameProhibition), {50, 50}, previewTarget(), m);
    ASSERT_EQ(l.elements.size(), 3u) << "no frame or picture, whatever the frame";
    EXPECT_EQ(element<FillElement>(l, 1).rect, (Rect{0, 112, 246, 235}));
    EXPECT_EQ(element<FillElement>(l, 1).colour, kSafetyRed);
    ASSERT_EQ(l.text.lines.size(), 2u);
    EXPECT_EQ(l.text.lines[0].x, 3);
    EXPECT_EQ(l.text.lines[0].y, 153);
    EXPECT_EQ(l.text.lines[1].x, (246 - 90) / 2);
    EXPECT_EQ(l.text.lines[1].y, 173);

    // An export of 800 x 400: 49 points, every row filled, the edges the sign's colour.
    l = layOutSign(contentOf(SignLayoutKind::TextOnly, lines), {0, 0}, exportTarget(800, 400), m);
    ASSERT_EQ(l.elements.size(), 2u);
    EXPECT_EQ(element<FillElement>(l, 0).rect, (Rect{0, 0, 800, 400}));
    EXPECT_EQ(l.text.points, 49);
    EXPECT_EQ(l.text.lines[0].y, 180);
    EXPECT_EQ(l.rowsLeftWhite, 0);
    const std::vector<EdgeRun> red{{0, 400, kSafetyRed}};
    EXPECT_EQ(l.edges.left, red);
    EXPECT_EQ(l.edges.right, red);
    EXPECT_EQ(l.edges.top, (std::vector<EdgeRun>{{0, 800, kSafetyRed}}));
    EXPECT_EQ(l.edges.bottom, l.edges.top);
    EXPECT_EQ(l.frame.picture, std::nullopt);
}

TEST(SymbolOnlyLayout, TheSquareAloneWithoutText)
{
    const RuleMeasure m;
    // The preview: the square of 246 from row (347 - 246) / 2 = 50; no text element.
    SignLayout l = layOutSign(contentOf(SignLayoutKind::SymbolOnly, {QStringLiteral("Ab")}, FrameMandatory), {100, 100},
                              previewTarget(), m);
    EXPECT_EQ(l.square, (Rect{0, 50, 246, 296}));
    ASSERT_EQ(l.elements.size(), 3u);
    EXPECT_EQ(element<FrameElement>(l, 1).frame.square, l.square);
    // The mandatory disc's pictogram, L = 123: its box of 2L cos 45° centred on the square.
    EXPECT_EQ(element<PictureElement>(l, 2).box, (Rect{36, 86, 210, 260}));
    for (const SignElement& e : l.elements)
        EXPECT_FALSE(std::holds_alternative<TextElement>(e));

    // An export the user made wider than high: the square its height, centred across.
    l = layOutSign(contentOf(SignLayoutKind::SymbolOnly, {}, FrameMandatory), {100, 100}, exportTarget(600, 400), m);
    EXPECT_EQ(l.square, (Rect{100, 0, 500, 400}));
    EXPECT_EQ(l.rowsLeftWhite, 400);
    EXPECT_EQ(l.edges.left, (std::vector<EdgeRun>{{0, 400, std::nullopt}}));
    EXPECT_EQ(l.edges.top, (std::vector<EdgeRun>{{0, 600, std::nullopt}}));
}

// The text panel's colours, in every layout with text: in the sign's colour (its safety colour and
// contrast colour under the standard look), or white with black text whatever the look. The fill
// under the text and the edges the panel reaches out to take them.
TEST(TextPanel, ThePanelIsTheSignsColourOrWhiteWithBlackText)
{
    const RuleMeasure m;
    struct Case {
        SignLayoutKind layout;
        TextPanel panel;
        bool standard;
        Color fill;
        Color text;
    };
    // A yellow sign composed with white text: under the standard look its contrast colour is black.
    const Case cases[] = {
        {SignLayoutKind::Portrait, TextPanel::SignColour, false, kSafetyYellow, kWhite},
        {SignLayoutKind::Portrait, TextPanel::SignColour, true, kSafetyYellow, kBlack},
        {SignLayoutKind::Portrait, TextPanel::White, false, kWhite, kBlack},
        {SignLayoutKind::Landscape, TextPanel::SignColour, false, kSafetyYellow, kWhite},
        {SignLayoutKind::Landscape, TextPanel::White, false, kWhite, kBlack},
        {SignLayoutKind::Landscape, TextPanel::White, true, kWhite, kBlack},
        {SignLayoutKind::TextOnly, TextPanel::SignColour, true, kSafetyYellow, kBlack},
        {SignLayoutKind::TextOnly, TextPanel::White, true, kWhite, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(signLayoutInfo(c.layout).key) +
                     (c.panel == TextPanel::White ? " white" : " coloured") + (c.standard ? " standard" : ""));
        SignContent content = contentOf(c.layout, {QStringLiteral("Ab")}, FrameWarning);
        content.background = kSafetyYellow;
        content.standardLook = c.standard;
        content.textPanel = c.panel;
        const SignLayout l =
            layOutSign(content, {0, 0}, exportTarget(800, c.layout == SignLayoutKind::Portrait ? 1128 : 400), m);
        size_t text = 0;
        while (text < l.elements.size() && !std::holds_alternative<TextElement>(l.elements[text]))
            ++text;
        ASSERT_GT(text, 0u);
        ASSERT_LT(text, l.elements.size());
        EXPECT_EQ(element<TextElement>(l, text).colour, c.text);
        EXPECT_EQ(element<FillElement>(l, text - 1).rect, l.band) << "the panel is filled under the text";
        EXPECT_EQ(element<FillElement>(l, text - 1).colour, c.fill);
        // The panel's edges: the portrait band's at the bottom, the combination sign's at the
        // right, the plate's all round.
        const std::optional<Color> fill = c.fill;
        EXPECT_EQ(l.edges.bottom.back().colour, fill);
        EXPECT_EQ(l.edges.right.back().colour, fill);
        if (c.layout != SignLayoutKind::Portrait) {
            EXPECT_EQ(l.edges.top.back().colour, fill);
        }
        // The warning's frame keeps the sign's colour whatever the panel.
        for (const SignElement& e : l.elements) {
            if (const auto* frame = std::get_if<FrameElement>(&e)) {
                EXPECT_EQ(frame->background, kSafetyYellow);
            }
        }
    }
}

} // namespace
