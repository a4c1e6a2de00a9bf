// Signs by the standard: the size for a distance as the standard's tables give it, and the check
// of a sign as it will be printed, each kind of mistake found with its rule and mended.

#include "document/Backgrounds.h"
#include "document/SignFile.h"
#include "export/StandardCheck.h"
#include "pictures/PictogramCatalogue.h"
#include "sign/TextBox.h"
#include "sign/TextLines.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

const QString kShipped = QStringLiteral(TABELKY_SOURCE_DIR "/tabelky");
const QString kTemplates = QStringLiteral(TABELKY_SOURCE_DIR "/vzory");

// Rows of the tables of sizes and distances in DIN 4844-1 and ASR A1.3: the sign's size in mm and
// the distance in metres it is recognised from.
struct SizeRow {
    const char* name;
    FrameStyle frame;
    Color background;
    SignLighting lighting;
    double sizeMm; // a disc's diameter, a triangle's base, a square's side
    double distanceM;
};

std::vector<SizeRow> sizeRows()
{
    const Color red = backgroundOfItem(1), blue = backgroundOfItem(4), yellow = backgroundOfItem(3),
                green = backgroundOfItem(5);
    return {
        {"prohibition_200mm_8m", FrameProhibition, red, SignLighting::Normal, 200, 8},
        {"prohibition_315mm_12_6m", FrameProhibition, red, SignLighting::Normal, 315, 12.6},
        {"mandatory_400mm_16m", FrameMandatory, blue, SignLighting::Normal, 400, 16},
        {"warning_base_200mm_6_5m", FrameWarning, yellow, SignLighting::Normal, 200, 6.536},
        {"warning_base_315mm_10_3m", FrameWarning, yellow, SignLighting::Normal, 315, 10.2942},
        {"rescue_100mm_10m", FrameNone, green, SignLighting::Normal, 100, 10},
        {"fire_200mm_20m", FrameNone, red, SignLighting::Normal, 200, 20},
        {"rescue_lit_inside_100mm_20m", FrameNone, green, SignLighting::Internal, 100, 20},
        // Lighting does not change the factor of the other families.
        {"prohibition_lit_inside_200mm_8m", FrameProhibition, red, SignLighting::Internal, 200, 8},
    };
}

class SizeTable : public ::testing::TestWithParam<SizeRow> {};

TEST_P(SizeTable, GivesTheStandardsDistanceAndSize)
{
    const SizeRow& r = GetParam();
    const SignFamily family = familyOfSign(r.frame, r.background);
    EXPECT_NEAR(symbolReadingDistanceM(r.frame, family, r.lighting, r.sizeMm), r.distanceM, 1e-3);
    EXPECT_NEAR(signWidthForDistanceMm(r.frame, family, r.lighting, r.distanceM), r.sizeMm, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Rows, SizeTable, ::testing::ValuesIn(sizeRows()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SizeForDistance, LettersAndPagesAsTheStandardGivesThem)
{
    // Text is read from 300 times its letters' height: 20 m wants 67 mm.
    EXPECT_NEAR(letterHeightForDistanceMm(20), 66.67, 0.01);
    EXPECT_NEAR(textReadingDistanceM(67), 20.1, 1e-9);

    const auto sign = [](FrameStyle frame, Color background) {
        SignExportSettings s;
        s.frame = frame;
        s.background = background;
        return s;
    };
    const SignExportSettings prohibition = sign(FrameProhibition, backgroundOfItem(1));
    PrintSetup print;
    EXPECT_FALSE(pageForDistance(prohibition, print)) << "no distance said";
    print.distanceM = 20;
    // A prohibition sign for 20 m: a disc of 500 mm, the sign in its proportion below it.
    const std::optional<PageSizeMm> exact = pageForDistance(prohibition, print);
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->width, 500);
    EXPECT_EQ(exact->height, linkedHeight(500));
    // Rounded up to the A series: A2 is 420 mm wide, so 500 mm takes A1's 594.
    print.roundToPaper = true;
    EXPECT_EQ(pageForDistance(prohibition, print)->width, 594);
    // An escape sign lit from inside for 20 m: 100 mm, A6's 105.
    print.lighting = SignLighting::Internal;
    EXPECT_EQ(pageForDistance(sign(FrameNone, backgroundOfItem(5)), print)->width, 105);
    // Beyond A0 the size stays as found, within the largest page.
    print.distanceM = 40;
    print.lighting = SignLighting::Normal;
    EXPECT_EQ(pageForDistance(prohibition, print)->width, 841);
}

TEST(SizeForDistance, ReadingDistanceIsRoundedDownAsCzechWritesIt)
{
    EXPECT_EQ(metresText(20).toStdString(), "20 m");
    EXPECT_EQ(metresText(19.99).toStdString(), "19 m");
    EXPECT_EQ(metresText(9.99).toStdString(), "9,9 m");
    EXPECT_EQ(metresText(12.6).toStdString(), "12 m");
    EXPECT_EQ(metresText(1.66).toStdString(), "1,6 m");
    EXPECT_EQ(metresText(4.2).toStdString(), "4,2 m");
    EXPECT_EQ(metresText(0.04).toStdString(), "0 m");
}

// A sign file's sign as the check takes it, with the text box's lines.
CheckedSign checkedTemplate(const QString& name)
{
    const SignDocument d = readSignFile(QDir(kTemplates).filePath(name + QStringLiteral(".tabelka")));
    CheckedSign sign;
    sign.settings = d.settings;
    sign.settings.lines = wrapTextLines(d.text, textBoxFont(), kTextBoxWrapWidth);
    sign.format = d.format;
    sign.print = d.print;
    sign.page = d.page;
    sign.pictogramFamily = pictogramFamilyOf(d.settings.picturePath, kShipped);
    return sign;
}

QString findingsOf(const CheckReport& report)
{
    QString all;
    for (const CheckFinding& f : report.findings)
        all += f.text + QLatin1Char('\n');
    return all;
}

TEST(StandardCheck, EveryReadyMadeSignKeepsTheRules)
{
    const QStringList names = QDir(kTemplates).entryList({QStringLiteral("*.tabelka")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& file : names) {
        SCOPED_TRACE(file.toStdString());
        const CheckReport report = checkSign(checkedTemplate(QFileInfo(file).completeBaseName()));
        EXPECT_FALSE(report.breaksRule()) << findingsOf(report).toStdString();
        if (const std::optional<double> least = leastSafetyColourShare(report.family); least && report.hasSymbol) {
            EXPECT_GE(report.safetyColourShare, *least);
        }
    }
}

// The share of the safety colour, measured on the drawn sign: a prohibition's ring and bar, a
// mandatory disc, a warning triangle, a rescue square, each on its own shape.
TEST(StandardCheck, MeasuresTheSafetyColoursShareOfTheSymbol)
{
    struct Case {
        const char* name;
        double least;
        double most;
    };
    // The frames alone, without a pictogram in them: the ring and bar of a prohibition take a
    // share set by their widths; a disc, triangle or square is all colour but its edges.
    const Case cases[] = {{"zakaz-koureni", 0.35, 0.55},
                          {"ochrana-sluchu", 0.5, 0.9},
                          {"vystraha-obecna", 0.5, 0.8},
                          {"prvni-pomoc", 0.5, 0.75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CheckReport report = checkSign(checkedTemplate(QString::fromLatin1(c.name)));
        EXPECT_GE(report.safetyColourShare, c.least);
        EXPECT_LE(report.safetyColourShare, c.most);
    }
    // A larger cross leaves less green than the rule asks: found, and the smaller pictogram the
    // mend offers keeps the rule.
    CheckedSign large = checkedTemplate(QStringLiteral("prvni-pomoc"));
    large.settings.pictureSizePercent = 150;
    const CheckReport report = checkSign(large);
    ASSERT_LT(report.safetyColourShare, 0.5);
    const auto share = std::find_if(report.findings.begin(), report.findings.end(),
                                    [](const CheckFinding& f) { return f.rule.contains(QLatin1String("50 %")); });
    ASSERT_NE(share, report.findings.end()) << findingsOf(report).toStdString();
    EXPECT_TRUE(share->breaksRule);
    EXPECT_TRUE(share->source.contains(QLatin1String("92/58/EHS")));
    ASSERT_EQ(share->mend, CheckMend::PictureSize);
    PageSizeMm page = large.page;
    applyMend(*share, large.settings, page);
    EXPECT_GE(checkSign(large).safetyColourShare, 0.5);
}

// Each kind of mistake is found with its rule, and its mend makes the sign keep the rule.
struct MistakeCase {
    const char* name;
    void (*spoil)(CheckedSign&);
    const char* found; // a word of the finding
    CheckMend mend;
};

std::vector<MistakeCase> mistakeCases()
{
    return {
        {"mandatory_pictogram_in_a_warning_triangle",
         [](CheckedSign& s) {
             s.settings.frame = FrameWarning;
             s.settings.background = backgroundOfItem(3);
         },
         "patří na tabulku", CheckMend::Family},
        {"prohibition_on_blue",
         [](CheckedSign& s) {
             s.pictogramFamily.clear();
             s.settings.background = backgroundOfItem(4);
         },
         "Pozadí nemá", CheckMend::Family},
        {"standard_look_off", [](CheckedSign& s) { s.settings.standardLook = false; }, "Barvy podle normy",
         CheckMend::StandardLook},
        {"pale_text_on_yellow",
         [](CheckedSign& s) {
             s.settings.standardLook = false;
             s.settings.textColor = kWhite;
         },
         "Text má na pásu malý kontrast", CheckMend::StandardLook},
        {"no_pictogram",
         [](CheckedSign& s) {
             s.settings.picturePath.clear();
             s.settings.pictureData.clear();
             s.pictogramFamily.clear();
         },
         "nemá piktogram", CheckMend::None},
        {"small_text_for_the_distance",
         [](CheckedSign& s) {
             s.print.distanceM = 6;
             s.settings.fitText = false;
         },
         "Písmena textu", CheckMend::TextSize},
        {"symbol_too_small_for_the_distance", [](CheckedSign& s) { s.print.distanceM = 30; }, "Značka je čitelná jen",
         CheckMend::SignSize},
    };
}

void PrintTo(const MistakeCase& c, std::ostream* os) { *os << c.name; }

class Mistakes : public ::testing::TestWithParam<MistakeCase> {};

TEST_P(Mistakes, AreFoundWithTheirRuleAndMended)
{
    const MistakeCase& c = GetParam();
    const QString templ = QString::fromLatin1(c.name).startsWith(QLatin1String("mandatory"))     ? "ochrana-sluchu"
                          : QString::fromLatin1(c.name).startsWith(QLatin1String("prohibition")) ? "zakaz-koureni"
                          : QString::fromLatin1(c.name).startsWith(QLatin1String("pale"))        ? "vystraha-obecna"
                                                                                                 : "zakaz-koureni";
    CheckedSign sign = checkedTemplate(templ);
    sign.format = ExportFormat::Pdf; // a page of the sign's own size, 210 mm wide
    ASSERT_FALSE(checkSign(sign).breaksRule());
    c.spoil(sign);
    const CheckReport report = checkSign(sign);
    EXPECT_TRUE(report.breaksRule());
    const auto found = std::find_if(report.findings.begin(), report.findings.end(),
                                    [&](const CheckFinding& f) { return f.text.contains(QString::fromUtf8(c.found)); });
    ASSERT_NE(found, report.findings.end()) << findingsOf(report).toStdString();
    EXPECT_FALSE(found->rule.isEmpty());
    EXPECT_FALSE(found->source.isEmpty());
    EXPECT_EQ(found->mend, c.mend);
    if (c.mend == CheckMend::None)
        return;
    EXPECT_FALSE(found->mendLabel.isEmpty());
    EXPECT_FALSE(found->mendOption.isEmpty());
    applyMend(*found, sign.settings, sign.page);
    const CheckReport mended = checkSign(sign);
    EXPECT_FALSE(std::any_of(mended.findings.begin(), mended.findings.end(), [&](const CheckFinding& f) {
        return f.text.contains(QString::fromUtf8(c.found));
    })) << findingsOf(mended).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, Mistakes, ::testing::ValuesIn(mistakeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Each layout is checked for what it is made of: a text plate for its text alone (no pictogram,
// symbol or safety colour asked of it), a combination sign's symbol by its square beside the text,
// a sticker without the text it carries for other layouts.
TEST(StandardCheckLayouts, EachLayoutIsCheckedForWhatItsElementsAre)
{
    struct Case {
        const char* sign;
        bool symbol;
        // The smallest symbol's square over the sign's width, at least and at most.
        double sideLeast;
        double sideMost;
        bool text;
    };
    const Case cases[] = {
        {"zakaz-koureni", true, 1.0, 1.0, true},
        {"zakaz-koureni-na-sirku", true, 0.5, 0.5, true},
        {"zakaz-koureni-symbol", true, 1.0, 1.0, false},
        {"kancelar-101", false, 0, 0, true},
        {"nepovolanym-vstup-zakazan", false, 0, 0, true},
        // The escape sign's symbol beside its arrow's square, a strip between them.
        {"unikovy-vychod-vlevo", true, 0.49, 0.5, true},
        // Two symbols side by side, a margin around them.
        {"zakaz-koureni-a-ohne", true, 0.3, 0.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sign);
        CheckedSign sign = checkedTemplate(QString::fromLatin1(c.sign));
        sign.format = ExportFormat::Pdf;
        sign.page = {400, linkedHeight(400, sign.settings.layout)};
        const CheckReport report = checkSign(sign);
        EXPECT_FALSE(report.breaksRule()) << findingsOf(report).toStdString();
        EXPECT_EQ(report.hasSymbol, c.symbol);
        EXPECT_NEAR(report.signMm.width(), 400, 1e-9);
        // The symbol reads from Z times its square's side.
        const double z = distanceFactor(report.family, SignLighting::Normal);
        EXPECT_GE(report.symbolDistanceM, 0.4 * z * c.sideLeast - 1e-3);
        EXPECT_LE(report.symbolDistanceM, 0.4 * z * c.sideMost + 1e-3);
        EXPECT_EQ(report.textDistanceM > 0, c.text);
        const QString text = report.text(false);
        EXPECT_EQ(text.startsWith(QStringLiteral("Tabulka s textem, 400 × 200 mm: text z ")), !c.symbol)
            << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("bez textu")), !c.text) << text.toStdString();
        if (const std::optional<double> least = leastSafetyColourShare(report.family); least && c.symbol) {
            EXPECT_GE(report.safetyColourShare, *least);
        }

        // Without its picture, only a layout that shows one misses it.
        CheckedSign bare = sign;
        bare.settings.picturePath.clear();
        bare.settings.pictureData.clear();
        const CheckReport without = checkSign(bare);
        EXPECT_EQ(findingsOf(without).contains(QStringLiteral("nemá piktogram")), c.symbol)
            << findingsOf(without).toStdString();
        // Each symbol of several shows its own pictogram: the second one's gone is missed too.
        if (!sign.settings.otherPictures.empty()) {
            CheckedSign second = sign;
            second.settings.otherPictures.front().path.clear();
            second.settings.otherPictures.front().data.clear();
            EXPECT_TRUE(findingsOf(checkSign(second)).contains(QStringLiteral("nemá piktogram")));
        }
        // The standard's colours are asked of a safety sign; a plate needs only its contrast.
        CheckedSign plain = sign;
        plain.settings.standardLook = false;
        EXPECT_EQ(findingsOf(checkSign(plain)).contains(QStringLiteral("Barvy podle normy jsou vypnuté")), c.symbol);
        // Text read from 20 m needs letters of 67 mm, which no fitted text here has.
        CheckedSign far = sign;
        far.print.distanceM = 20;
        const QString farFindings = findingsOf(checkSign(far));
        EXPECT_EQ(farFindings.contains(QStringLiteral("Písmena textu")), c.text) << farFindings.toStdString();
        EXPECT_EQ(farFindings.contains(QStringLiteral("Značka je čitelná jen")), c.symbol) << farFindings.toStdString();
    }
}

TEST(StandardCheckLayouts, APaleTextOnAPlateIsFound)
{
    CheckedSign plate = checkedTemplate(QStringLiteral("kancelar-101"));
    plate.settings.standardLook = false;
    plate.settings.textColor = makeColor(0xE0, 0xE0, 0xE0);
    const CheckReport report = checkSign(plate);
    EXPECT_TRUE(report.breaksRule());
    EXPECT_TRUE(findingsOf(report).contains(QStringLiteral("Text má na pásu malý kontrast")))
        << findingsOf(report).toStdString();
    // The standard look draws it black on white.
    plate.settings.standardLook = true;
    EXPECT_FALSE(checkSign(plate).breaksRule()) << findingsOf(checkSign(plate)).toStdString();
}

// The size for a distance makes each layout's symbol as large as the distance asks, in the
// layout's proportion; a text plate is sized as a supplementary sign (h = L / 100).
TEST(StandardCheckLayouts, TheSizeForADistanceIsTheLayoutsOwn)
{
    struct Case {
        SignLayoutKind layout;
        FrameStyle frame;
        bool roundToPaper;
        PageSizeMm page;
    };
    // 10 m: a prohibition disc of 250 mm; a plate 100 mm high.
    const Case cases[] = {
        {SignLayoutKind::Portrait, FrameProhibition, false, {250, linkedHeight(250)}},
        {SignLayoutKind::Landscape, FrameProhibition, false, {500, 250}},
        {SignLayoutKind::SymbolOnly, FrameProhibition, false, {250, 250}},
        {SignLayoutKind::TextOnly, FrameProhibition, false, {200, 100}},
        // A wide sign rounds up to the width of a paper turned on its side: A2's 594 mm.
        {SignLayoutKind::Landscape, FrameProhibition, true, {594, 297}},
        {SignLayoutKind::TextOnly, FrameNone, true, {210, 105}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(signLayoutInfo(c.layout).key);
        SignExportSettings s;
        s.layout = c.layout;
        s.frame = c.frame;
        s.background = frameBackground(c.frame);
        PrintSetup print;
        print.distanceM = 10;
        print.roundToPaper = c.roundToPaper;
        const std::optional<PageSizeMm> page = pageForDistance(s, print);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->width, c.page.width);
        EXPECT_EQ(page->height, c.page.height);
        EXPECT_EQ(sizedSignName(s) == QStringLiteral("tabulka s textem"), c.layout == SignLayoutKind::TextOnly);
    }
}

TEST(StandardCheck, ReportsTheSizeOnPaperAndHowFarItReads)
{
    CheckedSign sign = checkedTemplate(QStringLiteral("zakaz-koureni"));
    // 500 x 705 pixels at 300 dpi: 42 mm wide, a disc read from 40 times its 42 mm.
    sign.format = ExportFormat::Png;
    sign.settings.width = 500;
    sign.settings.height = 705;
    sign.print.dpi = 300;
    const SignTextMeasure measure;
    const ReadingDistances bitmap = readingDistances(sign, measure);
    EXPECT_NEAR(bitmap.signMm.width(), 500 * 25.4 / 300, 1e-9);
    EXPECT_NEAR(bitmap.symbolM, 500 * 25.4 / 300 * 40 / 1000, 1e-9);
    // The text's capitals are a fixed share of the sign's width at any size.
    EXPECT_GT(bitmap.letterHeightMm, 0);
    sign.format = ExportFormat::Pdf;
    sign.page = {420, linkedHeight(420)};
    const ReadingDistances pdf = readingDistances(sign, measure);
    EXPECT_NEAR(pdf.symbolM, 420.0 * 40 / 1000, 1e-9);
    EXPECT_NEAR(pdf.letterHeightMm / bitmap.letterHeightMm, 420 / bitmap.signMm.width(), 0.05);
    // On A4 with its margin the sign is as large as fits: 190 mm wide at most.
    sign.print.paper = Paper::A4;
    sign.print.fitPaper = true;
    EXPECT_LE(readingDistances(sign, measure).signMm.width(), 190 + 1e-9);
}

TEST(StandardCheck, MeasuresTheLettersOfTheMainTextNotOfTheHeadingOrTheSecondLanguage)
{
    CheckedSign sign = checkedTemplate(QStringLiteral("zakaz-koureni"));
    sign.settings.fitText = false;
    sign.settings.textSize = 20;
    sign.settings.lines = {QStringLiteral("Zákaz kouření")};
    const SignTextMeasure measure;
    const double plain = readingDistances(sign, measure).letterHeightMm;
    ASSERT_GT(plain, 0);
    // The heading is half as large again and the second language smaller: neither is the message.
    sign.settings.lines = {QStringLiteral("POZOR"), QStringLiteral("Zákaz kouření"), QStringLiteral("/"),
                           QStringLiteral("No smoking")};
    sign.settings.textStyles = {true, true};
    EXPECT_DOUBLE_EQ(readingDistances(sign, measure).letterHeightMm, plain);
    EXPECT_DOUBLE_EQ(checkSign(sign).letterHeightMm, plain);
}

} // namespace
