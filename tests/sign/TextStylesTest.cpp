// The text's styles laid out: the heading line half as large again, the second language after its
// "/" line three quarters as large and lighter, in every layout with text and through fitting,
// against sizes worked out by hand. The text is measured by a rule here: a pixel a character and
// point, and lines `heightPerPoint` pixels a point high.
#include "sign/SignLayout.h"
#include "sign/SignRenderer.h"

#include <gtest/gtest.h>

namespace {

struct RuleMeasure : TextMeasure {
    int heightPerPoint = 2;
    int lineHeight(int points) const override { return points > 0 ? heightPerPoint * points : 0; }
    int lineWidth(const QString& line, int points) const override
    {
        return points > 0 ? static_cast<int>(line.size()) * points : 0;
    }
};

const QStringList kSmoking = {QStringLiteral("POZOR"), QStringLiteral("Zákaz kouření"), QStringLiteral("/"),
                              QStringLiteral("No smoking")};

SignContent contentOf(SignLayoutKind layout, const QStringList& lines, TextStyles styles, int points)
{
    SignContent c;
    c.layout = layout;
    c.background = kWhite;
    c.textColor = kBlack;
    c.lines = lines;
    c.textPoints = points;
    c.textStyles = styles;
    return c;
}

struct Line {
    const char* text;
    int x, y, width;
    TextRole role;
};

void expectLines(const TextBlock& block, std::initializer_list<Line> expected)
{
    ASSERT_EQ(block.lines.size(), expected.size());
    size_t i = 0;
    for (const Line& e : expected) {
        SCOPED_TRACE(e.text);
        EXPECT_EQ(block.lines[i], (TextLine{QString::fromUtf8(e.text), e.x, e.y, e.width, e.role}));
        ++i;
    }
}

constexpr TextStyles kBoth{true, true};

TEST(TextStyles, EachRoleHasItsSizeInProportionToTheMainText)
{
    const struct {
        int points, heading, second;
    } cases[] = {
        {10, 15, 8},  // 7.5 rounds to the even 8
        {15, 22, 11}, // 22.5 to the even 22, 11.25 to 11
        {16, 24, 12}, // exact
        {5, 8, 4},    // the smallest fitted size: 7.5 to 8, 3.75 to 4
        {1, 2, 1},    // never below a point: 0.75 is 1
        {160, 240, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        EXPECT_EQ(textRolePoints(TextRole::Main, c.points), c.points);
        EXPECT_EQ(textRolePoints(TextRole::Heading, c.points), c.heading);
        EXPECT_EQ(textRolePoints(TextRole::SecondLanguage, c.points), c.second);
    }
    EXPECT_EQ(textRolePoints(TextRole::Heading, 0), 0) << "a size that draws nothing stays so";
}

TEST(TextStyles, WhichLinesTakeWhichRole)
{
    const auto roles = [](const QStringList& lines, TextStyles styles) {
        QStringList out;
        for (const StyledLine& l : styledLines(lines, styles))
            out << QStringLiteral("%1:%2").arg(l.text).arg(static_cast<int>(l.role));
        return out.join(QLatin1Char(' '));
    };
    const QStringList lines = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral(" / "),
                               QStringLiteral("C"), QStringLiteral("/"), QStringLiteral("D")};
    // Off, the separator is a line as any other: the sign is drawn as it always was.
    EXPECT_EQ(roles(lines, {}), QStringLiteral("A:0 B:0  / :0 C:0 /:0 D:0"));
    EXPECT_EQ(roles(lines, {true, false}), QStringLiteral("A:1 B:0  / :0 C:0 /:0 D:0"));
    // Every separator line is left out; all after the first are the second language.
    EXPECT_EQ(roles(lines, {false, true}), QStringLiteral("A:0 B:0 C:2 D:2"));
    EXPECT_EQ(roles(lines, kBoth), QStringLiteral("A:1 B:0 C:2 D:2"));
    // A text that starts with its separator has no heading: its first line is the second language.
    EXPECT_EQ(roles({QStringLiteral("/"), QStringLiteral("C")}, kBoth), QStringLiteral("C:2"));
    // "/" within a line, or beside other characters, is no separator.
    EXPECT_EQ(roles({QStringLiteral("A / B"), QStringLiteral("//")}, kBoth), QStringLiteral("A / B:1 //:0"));
}

TEST(TextStyles, ThePortraitPreviewStacksTheLinesAtTheirSizesCentredInTheBand)
{
    const RuleMeasure m;
    // At 15 points the heading is 22 and the second language 11: lines 44, 30 and 22 high, 96 in
    // all, centred in the band of 100 from 256: from 258.
    const SignLayout styled =
        layOutSign(contentOf(SignLayoutKind::Portrait, kSmoking, kBoth, 15), {246, 246}, previewTarget(), m);
    EXPECT_EQ(styled.text.points, 15);
    EXPECT_EQ(styled.text.lineHeight, 30);
    expectLines(styled.text, {{"POZOR", (246 - 110) / 2, 258, 110, TextRole::Heading},
                              {"Zákaz kouření", (246 - 195) / 2, 302, 195, TextRole::Main},
                              {"No smoking", (246 - 110) / 2, 332, 110, TextRole::SecondLanguage}});
    EXPECT_FALSE(styled.text.fits) << "the lines' 96 rows from 258 end below the preview's 347";

    // Without the styles the same text is four lines of 30, the "/" among them, from 246.
    const SignLayout plain =
        layOutSign(contentOf(SignLayoutKind::Portrait, kSmoking, {}, 15), {246, 246}, previewTarget(), m);
    expectLines(plain.text, {{"POZOR", 85, 246, 75, TextRole::Main},
                             {"Zákaz kouření", 25, 276, 195, TextRole::Main},
                             {"/", 115, 306, 15, TextRole::Main},
                             {"No smoking", 48, 336, 150, TextRole::Main}});

    // An export 2460 wide, ten times the preview: 150, 225 and 113 points (112.5 to the even 112),
    // in the rest of the target below the square.
    const SignLayout wide =
        layOutSign(contentOf(SignLayoutKind::Portrait, kSmoking, kBoth, 15), {246, 246}, exportTarget(2460, 3470), m);
    EXPECT_EQ(wide.text.points, 150);
    const int height = 2 * 225 + 2 * 150 + 2 * 112;
    const int top = 2470 + (3470 - 2460 - height) / 2;
    expectLines(wide.text, {{"POZOR", (2460 - 5 * 225) / 2, top, 5 * 225, TextRole::Heading},
                            {"Zákaz kouření", (2460 - 13 * 150) / 2, top + 450, 13 * 150, TextRole::Main},
                            {"No smoking", (2460 - 10 * 112) / 2, top + 750, 10 * 112, TextRole::SecondLanguage}});
}

TEST(TextStyles, EveryLayoutWithTextGetsThem)
{
    const RuleMeasure m;
    // The combination sign's panel in the preview: 113 wide from x = 133, rows 112 to 235. At 10
    // points the lines are 15, 10 and 8 points, 30, 20 and 16 high: 66, from 112 + 28.
    const SignLayout landscape =
        layOutSign(contentOf(SignLayoutKind::Landscape, kSmoking, kBoth, 10), {100, 100}, previewTarget(), m);
    expectLines(landscape.text, {{"POZOR", 133 + (113 - 75) / 2, 140, 75, TextRole::Heading},
                                 {"Zákaz kouření", 133 + (113 - 130) / 2, 170, 130, TextRole::Main},
                                 {"No smoking", 133 + (113 - 80) / 2, 190, 80, TextRole::SecondLanguage}});
    // The text plate: the whole 246 x 123 sign from row 112.
    const SignLayout plate =
        layOutSign(contentOf(SignLayoutKind::TextOnly, kSmoking, kBoth, 10), {100, 100}, previewTarget(), m);
    expectLines(plate.text, {{"POZOR", (246 - 75) / 2, 140, 75, TextRole::Heading},
                             {"Zákaz kouření", (246 - 130) / 2, 170, 130, TextRole::Main},
                             {"No smoking", (246 - 80) / 2, 190, 80, TextRole::SecondLanguage}});
    // The sticker has no text to style.
    EXPECT_TRUE(layOutSign(contentOf(SignLayoutKind::SymbolOnly, kSmoking, kBoth, 10), {100, 100}, previewTarget(), m)
                    .text.lines.empty());
}

TEST(TextStyles, EveryLayoutOfTheTableThatDrawsTextStylesIt)
{
    // Whatever its geometry, a layout's text is laid out in the styles: at 10 points the heading
    // 15 and 30 high, the main text 20 high, the second language 8; the "/" line left out.
    const RuleMeasure m;
    for (const SignLayoutInfo& info : kSignLayouts) {
        SCOPED_TRACE(info.key);
        for (const SignTarget& target : {previewTarget(), exportTarget(1000, 1000)}) {
            const SignLayout l = layOutSign(contentOf(info.kind, kSmoking, kBoth, 10), {100, 100}, target, m);
            if (l.text.lines.empty())
                continue; // a layout without text
            ASSERT_EQ(l.text.lines.size(), 3u);
            const TextBlock& t = l.text;
            EXPECT_EQ(t.lines[0].role, TextRole::Heading);
            EXPECT_EQ(t.lines[1].role, TextRole::Main);
            EXPECT_EQ(t.lines[2].role, TextRole::SecondLanguage);
            EXPECT_EQ(t.lines[0].width, 5 * textRolePoints(TextRole::Heading, t.points));
            EXPECT_EQ(t.lines[1].width, 13 * t.points);
            EXPECT_EQ(t.lines[2].width, 10 * textRolePoints(TextRole::SecondLanguage, t.points));
            EXPECT_EQ(t.lines[1].y - t.lines[0].y, 2 * textRolePoints(TextRole::Heading, t.points));
            EXPECT_EQ(t.lines[2].y - t.lines[1].y, 2 * t.points);
            EXPECT_EQ(t.points, target.mode == SignMode::Preview ? 10 : exportFontPoints(1000, kPreviewWidth, 10));
        }
    }
}

TEST(TextStyles, FittingKeepsTheProportionAndTheMarginOfEveryTarget)
{
    RuleMeasure m;
    m.heightPerPoint = 1; // low lines: only the widths decide
    const QStringList lines = {QStringLiteral("NEBEZPEČÍ"), QStringLiteral("Vysoké napětí"), QStringLiteral("/"),
                               QStringLiteral("Danger")};
    SignContent c = contentOf(SignLayoutKind::Portrait, lines, kBoth, 40);
    c.fitText = true;
    // The margin leaves 226 of the preview's 246. The heading of 9 characters is widest: at 16
    // points it is 24 (216), at 17 it would be 26 (234). Without the heading "Vysoké napětí" of 13
    // characters decides: 17 (221).
    const SignLayout preview = layOutSign(c, {246, 246}, previewTarget(), m);
    EXPECT_EQ(preview.text.previewPoints, 16);
    EXPECT_EQ(fittedTextPoints(lines, {false, true}, 40, true, m), 17);
    EXPECT_EQ(fittedTextPoints(lines, {}, 40, true, m), 17);

    // Ten times the preview: 160, 240 and 120 points, the margin of 2460 is 99 at each side and
    // the heading's 2160 keeps it.
    const SignLayout wide = layOutSign(c, {246, 246}, exportTarget(2460, 3470), m);
    EXPECT_EQ(wide.text.points, 160);
    ASSERT_EQ(wide.text.lines.size(), 3u);
    EXPECT_EQ(wide.text.lines[0].width, 9 * 240);
    EXPECT_EQ(wide.text.lines[2].width, 6 * 120);

    // A target where the scaled heading would reach into its margin draws the largest main size
    // that keeps it: 500 wide has 20 at each side, 460 free; at 35 the heading is 52 (468 wide),
    // at 34 it is 51 (459).
    const TextArea wide500{500, 0, 705, 705};
    EXPECT_EQ(fittedTargetPoints(lines, kBoth, 35, 5, wide500, m), 34);
    EXPECT_EQ(fittedTargetPoints(lines, {}, 35, 5, wide500, m), 35) << "13 x 35 = 455 fits unstyled";
    // A band 100 high, lower than the block: unstyled, four lines of a pixel a point fit at 25;
    // styled, the heading, the main line and the second language (the "/" left out) are 52 + 35 +
    // 26 = 113 at 35 and 46 + 31 + 23 = 100 at 31.
    const TextArea low{500, 0, 100, 100};
    EXPECT_EQ(fittedTargetPoints(lines, {}, 35, 5, low, m), 25);
    EXPECT_EQ(fittedTargetPoints(lines, kBoth, 35, 5, low, m), 31);
    EXPECT_EQ(fittedTargetPoints(lines, kBoth, 35, 32, low, m), 32) << "never below the floor";
}

TEST(TextStyles, TheSecondLanguageIsDrawnLighterAndEachLineAtItsSize)
{
    EXPECT_EQ(secondLanguageColour(kBlack, kWhite), makeColor(85, 85, 85));
    EXPECT_EQ(secondLanguageColour(kWhite, makeColor(255, 0, 0)), makeColor(255, 170, 170));
    EXPECT_EQ(secondLanguageColour(kBlack, makeColor(255, 255, 0)), makeColor(85, 85, 0));

    const RuleMeasure m;
    const SignLayout l =
        layOutSign(contentOf(SignLayoutKind::Portrait, kSmoking, kBoth, 15), {246, 246}, exportTarget(246, 347), m);
    const TextElement* text = nullptr;
    for (const SignElement& e : l.elements)
        if (const auto* t = std::get_if<TextElement>(&e))
            text = t;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->colour, kBlack);
    EXPECT_EQ(text->secondLanguageColour, makeColor(85, 85, 85));
}

} // namespace
