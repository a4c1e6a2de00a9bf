// Signs on pages of paper: where they sit, their bleed and crop marks, and the PDF's boxes, read
// back with poppler and qpdf.

#include "ExportTestSupport.h"
#include "export/ExportFile.h"
#include "export/PageComposition.h"
#include "export/PageDrawing.h"
#include "export/PdfBoxes.h"
#include "export/SignExport.h"
#include "export/VectorExport.h"
#include "pixels/Errors.h"
#include "support/DebianTools.h"
#include "support/ImageCompare.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>

namespace {

constexpr double kMmPerPt = 25.4 / 72;
// A4 to the hundredth of a point, as pdfinfo says it.
const QRegularExpression kA4(QStringLiteral("Page size:\\s+595.276 x 841.89 pts \\(A4\\)"));

PrintSetup onPaper(Paper paper, int margin, bool landscape = false)
{
    PrintSetup s;
    s.paper = paper;
    s.marginMm = margin;
    s.landscape = landscape;
    return s;
}

void expectRect(const QRectF& actual, double x, double y, double w, double h, const char* what)
{
    EXPECT_NEAR(actual.x(), x, 1e-3) << what;
    EXPECT_NEAR(actual.y(), y, 1e-3) << what;
    EXPECT_NEAR(actual.width(), w, 1e-3) << what;
    EXPECT_NEAR(actual.height(), h, 1e-3) << what;
}

TEST(PagePlan, OneSignSitsCentredAtTheLargestSizeInsideTheMarginOrAtItsOwn)
{
    const PageSizeMm sign{210, 296};
    struct Case {
        const char* what;
        PrintSetup setup;
        double pageW, pageH, x, y, w, h;
    };
    PrintSetup given = onPaper(Paper::A4, 0);
    given.fitPaper = false;
    PrintSetup letter = onPaper(Paper::Letter, 0);
    // The expected numbers are worked out by hand: A4 less 10 mm each side is 190 x 277, which the
    // sign's 210 : 296 fills across; on its side it is 277 x 190, which the sign fills upwards.
    const Case cases[] = {
        {"A4", onPaper(Paper::A4, 10), 210, 297, 10, (297 - 190 * 296.0 / 210) / 2, 190, 190 * 296.0 / 210},
        {"A4 landscape", onPaper(Paper::A4, 10, true), 297, 210, (297 - 190 * 210.0 / 296) / 2, 10, 190 * 210.0 / 296,
         190},
        {"A7 no margin", onPaper(Paper::A7, 0), 74, 105, 0, (105 - 74 * 296.0 / 210) / 2, 74, 74 * 296.0 / 210},
        {"Letter", letter, 215.9, 279.4, (215.9 - 279.4 * 210 / 296) / 2, 0, 279.4 * 210 / 296, 279.4},
        {"its own size", given, 210, 297, 0, 0.5, 210, 296},
        {"the sign's page", PrintSetup{}, 210, 296, 0, 0, 210, 296},
    };
    for (const Case& c : cases) {
        const PagePlan plan = planPages(c.setup, sign, 1);
        EXPECT_NEAR(plan.pageMm.width(), c.pageW, 1e-9) << c.what;
        EXPECT_NEAR(plan.pageMm.height(), c.pageH, 1e-9) << c.what;
        ASSERT_EQ(plan.pages.size(), 1u) << c.what;
        ASSERT_EQ(plan.pages[0].size(), 1u) << c.what;
        expectRect(plan.pages[0][0], c.x, c.y, c.w, c.h, c.what);
    }
}

TEST(PagePlan, ASignThatDoesNotFitIsRefusedInCzech)
{
    PrintSetup s = onPaper(Paper::A5, 10);
    s.fitPaper = false;
    try {
        planPages(s, {210, 296}, 1);
        FAIL() << "A4 on A5";
    } catch (const ImageWriteError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("se na papír A5 na výšku s okrajem 10 mm "
                                                                        "nevejde")))
            << e.what();
    }
    EXPECT_THROW(planPages(onPaper(Paper::A7, 40), {74, 104}, 1), ImageWriteError) << "all margin";
}

TEST(PagePlan, ASheetHoldsAsManySignsAsFitAndSharesTheirCutLines)
{
    // Eight labels of 60 x 85 mm on A4 on its side, with crop marks (8 mm of room around).
    PrintSetup s = onPaper(Paper::A4, 5, true);
    s.cropMarks = true;
    s.copies = 8;
    PagePlan plan = planPages(s, {60, 85}, 8);
    ASSERT_EQ(plan.pages.size(), 1u);
    ASSERT_EQ(plan.pages[0].size(), 8u);
    expectRect(plan.pages[0][0], (297 - 240) / 2.0, (210 - 170) / 2.0, 60, 85, "first");
    expectRect(plan.pages[0][5], (297 - 240) / 2.0 + 60, (210 - 170) / 2.0 + 85, 60, 85, "sixth");
    EXPECT_EQ(plan.cutsX(0).size(), 5u) << "four columns touching: five cuts";
    EXPECT_EQ(plan.cutsY(0).size(), 3u);
    // Touching signs have no bleed between them; the outer edges have all of it.
    expectRect(bleedRect(plan, 0, 0), (297 - 240) / 2.0 - 3, (210 - 170) / 2.0 - 3, 63, 88, "bleed");

    // One more goes on a second sheet, at the first place of the same grid.
    plan = planPages(s, {60, 85}, 9);
    ASSERT_EQ(plan.pages.size(), 2u);
    ASSERT_EQ(plan.pages[1].size(), 1u);
    EXPECT_EQ(plan.pages[1][0], plan.pages[0][0]);

    // With a gap each sign has its own cut lines, and the bleed takes half the gap at most.
    s.gapMm = 4;
    plan = planPages(s, {60, 85}, 2);
    EXPECT_EQ(plan.cutsX(0).size(), 4u);
    const QRectF bleed = bleedRect(plan, 0, 0);
    EXPECT_NEAR(bleed.right() - plan.pages[0][0].right(), 2, 1e-9);
    EXPECT_NEAR(plan.pages[0][0].left() - bleed.left(), 3, 1e-9);

    // On the sign's own page each sign has a page, with the marks' room around it.
    PrintSetup own;
    own.cropMarks = true;
    plan = planPages(own, {100, 141}, 3);
    EXPECT_EQ(plan.pages.size(), 3u);
    EXPECT_EQ(plan.pageMm, QSizeF(116, 157));
    expectRect(plan.pages[2][0], 8, 8, 100, 141, "own page");
}

// pdfinfo -box's numbers of a page box, in points from the page's bottom left.
QRectF pdfBox(const QByteArray& info, const char* box, bool fromMedia = true)
{
    const QRegularExpression re(
        QStringLiteral("%1:\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)").arg(QLatin1String(box)));
    const QRegularExpressionMatch m = re.match(QString::fromUtf8(info));
    EXPECT_TRUE(m.hasMatch()) << box << "\n" << info.toStdString();
    const QRectF r(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
    return fromMedia ? r.translated(-pdfBox(info, "MediaBox", false).topLeft()) : r;
}

class PagePdfTest : public ::testing::Test {
protected:
    SignExportSettings sign()
    {
        SignExportSettings s;
        s.frame = FrameNone;
        s.background = Color{0x0000C0}; // a dark red, for the band and the square
        s.textColor = kWhite;
        s.lines = {QStringLiteral("Pozor")};
        return s;
    }
    QString write(const PrintSetup& print, PageSizeMm page, const char* name)
    {
        ExportFileOptions options;
        options.page = page;
        options.print = print;
        const QString path = dir.filePath(QLatin1String(name));
        exportSignToFile(resolveSign(sign()), ExportFormat::Pdf, path, options);
        const ToolResult check = runTool(QStringLiteral("/usr/bin/qpdf"), {QStringLiteral("--check"), path});
        EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
        return path;
    }
    QByteArray info(const QString& pdf)
    {
        const ToolResult r = runTool(QStringLiteral("/usr/bin/pdfinfo"), {QStringLiteral("-box"), pdf});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return r.out;
    }
    // The page rendered by poppler at `dpi`.
    QImage render(const QString& pdf, int dpi, int page = 1)
    {
        const QString stem = dir.filePath(QStringLiteral("render"));
        const ToolResult r = runTool(QStringLiteral("/usr/bin/pdftoppm"),
                                     {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                      QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                      QString::number(page), QStringLiteral("-singlefile"), pdf, stem});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    }
    // An SVG rendered by librsvg at `dpi` onto white.
    QImage renderSvg(const QString& svg, int dpi)
    {
        const QString png = dir.filePath(QStringLiteral("render-svg.png"));
        const ToolResult r =
            runTool(QStringLiteral("/usr/bin/rsvg-convert"),
                    {QStringLiteral("-d"), QString::number(dpi), QStringLiteral("-p"), QString::number(dpi),
                     QStringLiteral("-b"), QStringLiteral("white"), QStringLiteral("-o"), png, svg});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return QImage(png).convertToFormat(QImage::Format_RGB32);
    }
    QTemporaryDir dir;
};

TEST_F(PagePdfTest, AnA4PageIsExactlyA4WithTheSignInsideItsMargin)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    const QString pdf = write(onPaper(Paper::A4, 10), {210, 296}, "a4.pdf");
    const QByteArray i = info(pdf);
    EXPECT_TRUE(QString::fromUtf8(i).contains(kA4)) << i.toStdString();
    // At 100 dpi the sign is 190 mm (748 pixels) wide from 10 mm (39 pixels) in; outside it the
    // margin is white, and the band's colour reaches the sign's bottom, 14.6 mm above the paper's.
    const QImage page = render(pdf, 100);
    ASSERT_EQ(page.size(), QSize(827, 1170)); // poppler takes any part of a pixel
    const int top = static_cast<int>(std::round((297 - 190 * 296.0 / 210) / 2 / 25.4 * 100));
    const int bottom = 1169 - top;
    for (const QPoint p : {QPoint(37, 600), QPoint(790, 600), QPoint(400, top - 3), QPoint(400, bottom + 2)})
        EXPECT_EQ(page.pixel(p), qRgb(255, 255, 255)) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(42, 1050), QPoint(785, bottom - 3)})
        EXPECT_EQ(page.pixel(p), qRgb(0xC0, 0, 0)) << p.x() << "," << p.y();
}

TEST_F(PagePdfTest, ASignSizedPageIsItsExactMillimetres)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    // Sizes whose points are not whole, and one that is (25.4 mm = 72 pt); the SVG gives the same.
    const struct {
        PageSizeMm mm;
        const char* svgSize;
    } kCases[] = {
        {{210, 296}, "width=\"210mm\" height=\"296mm\""}, {{211, 297}, "width=\"211mm\" height=\"297mm\""},
        {{100, 141}, "width=\"100mm\" height=\"141mm\""}, {{61, 86}, "width=\"61mm\" height=\"86mm\""},
        {{254, 127}, "width=\"254mm\" height=\"127mm\""},
    };
    for (const auto& c : kCases) {
        const PageSizeMm& mm = c.mm;
        SCOPED_TRACE(std::to_string(mm.width) + " x " + std::to_string(mm.height));
        const QByteArray boxes = info(write(PrintSetup(), mm, "sign.pdf"));
        const QRectF media = pdfBox(boxes, "MediaBox", false);
        // pdfinfo gives a box to the hundredth of a point.
        EXPECT_NEAR(media.width(), mm.width / kMmPerPt, 0.006);
        EXPECT_NEAR(media.height(), mm.height / kMmPerPt, 0.006);
        // The page is its top left: the sign is drawn from there, so nothing is cut off the top.
        EXPECT_EQ(media.left(), 0);
        EXPECT_EQ(media.bottom(), std::ceil(media.height() - 1e-6)) << boxes.toStdString();

        ExportFileOptions options;
        options.page = mm;
        const QString svg = dir.filePath(QStringLiteral("sign.svg"));
        exportSignToFile(resolveSign(sign()), ExportFormat::Svg, svg, options);
        const QByteArray text = fileBytes(svg);
        EXPECT_TRUE(text.contains(c.svgSize)) << text.left(300).toStdString();
        const ToolResult lint = runTool(QStringLiteral("/usr/bin/xmllint"), {QStringLiteral("--noout"), svg});
        EXPECT_EQ(lint.exitCode, 0) << lint.err.toStdString();
    }
}

TEST_F(PagePdfTest, AShopsPdfHasBleedCropMarksAndTheBoxesThatSayWhere)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    PrintSetup s = onPaper(Paper::A4, 10);
    s.cropMarks = true;
    s.fitPaper = false;
    const QString pdf = write(s, {100, 141}, "shop.pdf");
    const QByteArray i = info(pdf);
    EXPECT_TRUE(QString::fromUtf8(i).contains(kA4)) << i.toStdString();
    // The sign centred: 55 mm from the left, 78 mm from the top (297 - 78 - 141 = 78 from the bottom).
    const QRectF trim = pdfBox(i, "TrimBox");
    const QRectF bleed = pdfBox(i, "BleedBox");
    EXPECT_NEAR(trim.left() * kMmPerPt, 55, 0.01);
    EXPECT_NEAR(trim.top() * kMmPerPt, 78, 0.01);
    EXPECT_NEAR(trim.width() * kMmPerPt, 100, 0.01);
    EXPECT_NEAR(trim.height() * kMmPerPt, 141, 0.01);
    EXPECT_NEAR((trim.left() - bleed.left()) * kMmPerPt, 3, 0.01);
    EXPECT_NEAR((bleed.bottom() - trim.bottom()) * kMmPerPt, 3, 0.01);

    // At 254 dpi (10 pixels a millimetre): the band's colour runs 3 mm past the trimmed bottom
    // and sides, the square's 3 mm above it, white beyond; the marks are black on the cut lines,
    // 3 to 8 mm out.
    const QImage page = render(pdf, 254);
    const QRgb red = qRgb(0xC0, 0, 0);
    auto at = [&](double xMm, double yMm) { return page.pixel(int(xMm * 10), int(yMm * 10)); };
    EXPECT_EQ(at(55 + 50, 78 + 141 + 1.5), red) << "bleed below";
    EXPECT_EQ(at(55 - 1.5, 78 + 130), red) << "bleed beside the band";
    EXPECT_EQ(at(55 - 1.5, 78 + 1.5), red) << "bleed beside the square";
    EXPECT_EQ(at(55 + 50, 78 - 1.5), red) << "bleed above";
    EXPECT_EQ(at(55 + 50, 78 + 141 + 4.5), qRgb(255, 255, 255)) << "beyond the bleed";
    // No seam where the bleed meets the sign. The largest sign on an A4 with the marks' room is
    // cut at 18 mm, inside a pixel at 150 dpi (106.3), and every pixel across it is the colour.
    s.fitPaper = true;
    const QImage coarse = render(write(s, {210, 296}, "seam.pdf"), 150);
    for (int x = 95; x <= 109; ++x)
        EXPECT_EQ(coarse.pixel(x, 300), red) << "seam at " << x;
    EXPECT_EQ(at(55 - 4.5, 78 + 141 + 4.5), qRgb(255, 255, 255)) << "no mark at the corner itself";
    auto darkest = [&](int x0, int x1, int y) {
        int least = 255;
        for (int x = x0; x <= x1; ++x)
            least = std::min(least, qGray(page.pixel(x, y)));
        return least;
    };
    EXPECT_LT(darkest(550 - 2, 550 + 2, int((78 - 5.5) * 10)), 128) << "mark on the left cut above the sign";
    EXPECT_LT(darkest(int((55 + 100) * 10) - 2, int((55 + 100) * 10) + 2, int((78 + 141 + 6) * 10)), 128)
        << "mark on the right cut below the sign";
}

TEST_F(PagePdfTest, EachEdgeBleedsTheColourTheSignHasThere)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    // A combination sign of 140 x 70 mm on an A4: the prohibition's ring at
    // the left touches the edges only at points, so white runs on beyond the square's column; the
    // text panel at the right is the sign's red out to three edges, and its bleed is red too.
    PrintSetup s = onPaper(Paper::A4, 10);
    s.cropMarks = true;
    s.fitPaper = false;
    ExportFileOptions options;
    options.page = {140, 70};
    options.print = s;
    SignExportSettings sign = this->sign();
    sign.layout = SignLayoutKind::Landscape;
    sign.frame = FrameProhibition;
    const QRgb red = qRgb(0xC0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    for (const ExportFormat format : {ExportFormat::Pdf, ExportFormat::Svg}) {
        SCOPED_TRACE(format == ExportFormat::Pdf ? "PDF" : "SVG");
        const QString path = dir.filePath(format == ExportFormat::Pdf ? QStringLiteral("combination.pdf")
                                                                      : QStringLiteral("combination.svg"));
        exportSignToFile(resolveSign(sign), format, path, options);
        const QImage page = format == ExportFormat::Pdf ? render(path, 254) : renderSvg(path, 254);
        ASSERT_FALSE(page.isNull());
        auto at = [&](double xMm, double yMm) { return page.pixel(int(xMm * 10), int(yMm * 10)); };
        const QRectF trim = planPages(s, options.page, 1).pages.at(0).at(0);
        ASSERT_NEAR(trim.width(), 140, 1e-9);
        const double top = trim.top(), bottom = trim.bottom(), left = trim.left(), right = trim.right();
        EXPECT_EQ(at(left - 1.5, top + 35), white) << "beside the ring";
        EXPECT_EQ(at(left + 35, top - 1.5), white) << "above the square";
        EXPECT_EQ(at(left + 35, bottom + 1.5), white) << "below the square";
        EXPECT_EQ(at(right - 1, top + 35), red) << "the panel";
        EXPECT_EQ(at(right + 1.5, top + 35), red) << "beside the panel";
        EXPECT_EQ(at(left + 105, top - 1.5), red) << "above the panel";
        EXPECT_EQ(at(left + 105, bottom + 1.5), red) << "below the panel";
        EXPECT_EQ(at(right + 1.5, top - 1.5), red) << "the corner by the panel";
        EXPECT_EQ(at(right + 1.5, bottom + 1.5), red) << "the corner by the panel";
        EXPECT_EQ(at(left - 1.5, bottom + 1.5), white) << "the corner by the square";
        EXPECT_EQ(at(left + 105, bottom + 4.5), white) << "beyond the bleed";
        EXPECT_EQ(at(right + 4.5, top + 35), white) << "beyond the bleed";
        // No seam where the panel's bleed meets it, along the right edge.
        for (double y = top + 5; y < bottom - 5; y += 0.5)
            for (int x = int(right * 10) - 2; x <= int(right * 10) + 2; ++x)
                ASSERT_EQ(page.pixel(x, int(y * 10)), red) << "seam at " << x << ", " << y;
    }
}

TEST_F(PagePdfTest, AnEscapeSignBleedsItsSquaresAndBandAndItsArrowIsAShape)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    // An escape sign of 120 x 90 mm pointing left, 1418 x 1063 pixels at 300 dpi: the squares of
    // 704 (59.6 mm) with the white strip of 10 (0.85 mm) between them and below them, the band
    // from 60.4 mm. Without a frame both squares are the sign's red out to the edges.
    PrintSetup s = onPaper(Paper::A4, 10);
    s.cropMarks = true;
    s.fitPaper = false;
    ExportFileOptions options;
    options.page = {120, 90};
    options.print = s;
    SignExportSettings sign = this->sign();
    sign.layout = SignLayoutKind::Escape;
    sign.arrow = ArrowDirection::Left;
    const QRgb red = qRgb(0xC0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    for (const ExportFormat format : {ExportFormat::Pdf, ExportFormat::Svg}) {
        SCOPED_TRACE(format == ExportFormat::Pdf ? "PDF" : "SVG");
        const QString path =
            dir.filePath(format == ExportFormat::Pdf ? QStringLiteral("escape.pdf") : QStringLiteral("escape.svg"));
        exportSignToFile(resolveSign(sign), format, path, options);
        const QImage page = format == ExportFormat::Pdf ? render(path, 254) : renderSvg(path, 254);
        ASSERT_FALSE(page.isNull());
        auto at = [&](double xMm, double yMm) { return page.pixel(int(xMm * 10), int(yMm * 10)); };
        const QRectF trim = planPages(s, options.page, 1).pages.at(0).at(0);
        const double top = trim.top(), bottom = trim.bottom(), left = trim.left(), right = trim.right();
        EXPECT_EQ(at(left - 1.5, top + 30), red) << "beside the arrow's square";
        EXPECT_EQ(at(right + 1.5, top + 30), red) << "beside the symbol's square";
        EXPECT_EQ(at(left - 1.5, top + 60), white) << "beside the strip below the squares";
        EXPECT_EQ(at(left + 30, top - 1.5), red) << "above the arrow's square";
        EXPECT_EQ(at(left + 60, top - 1.5), white) << "above the strip between the squares";
        EXPECT_EQ(at(left + 90, top - 1.5), red) << "above the symbol's square";
        EXPECT_EQ(at(left + 60, bottom + 1.5), red) << "below the band";
        EXPECT_EQ(at(right + 1.5, bottom - 10), red) << "beside the band";
        // The arrow, white on the square: its shaft through the middle, red above its head, its
        // tip 0.35 of the side left of the middle (29.8 - 20.9 mm).
        EXPECT_EQ(at(left + 29.8, top + 29.8), white) << "the arrow's shaft";
        EXPECT_EQ(at(left + 29.8, top + 8), red) << "above the arrow";
        EXPECT_EQ(at(left + 10, top + 29.8), white) << "near the tip";
        EXPECT_EQ(at(left + 7, top + 29.8), red) << "beyond the tip";
    }
    // In the PDF the arrow is a path, not a picture: the file holds one image, the blank square's.
    const ToolResult images = runProgram(QStringLiteral("/usr/bin/pdfimages"),
                                         {QStringLiteral("-list"), dir.filePath(QStringLiteral("escape.pdf"))});
    ASSERT_EQ(images.exitCode, 0) << images.err.toStdString();
    const QStringList rows = QString::fromUtf8(images.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(rows.size(), 2 + 1) << rows.join(QLatin1Char('\n')).toStdString(); // two lines of heading
}

TEST_F(PagePdfTest, CopiesFillSheetsAndEachSheetSaysItsBoxes)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    PrintSetup s = onPaper(Paper::A4, 5, true);
    s.cropMarks = true;
    s.copies = 9;
    const QString pdf = write(s, {60, 85}, "sheet.pdf");
    const QByteArray i = info(pdf);
    EXPECT_TRUE(QString::fromUtf8(i).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\n")))) << i.toStdString();
    const QRectF trim = pdfBox(i, "TrimBox");
    EXPECT_NEAR(trim.width() * kMmPerPt, 240, 0.01) << "four signs across";
    EXPECT_NEAR(trim.height() * kMmPerPt, 170, 0.01) << "two down";
    const ToolResult second =
        runTool(QStringLiteral("/usr/bin/pdfinfo"), {QStringLiteral("-box"), QStringLiteral("-f"), QStringLiteral("2"),
                                                     QStringLiteral("-l"), QStringLiteral("2"), pdf});
    EXPECT_NEAR(pdfBox(second.out, "TrimBox").width() * kMmPerPt, 60, 0.01) << second.out.toStdString();
}

TEST_F(PagePdfTest, SheetsGoToTheFileAsTheyAreDrawn)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    // A sheet of pages, each sign with a picture of its own that the file takes whole.
    PrintSetup s = onPaper(Paper::A4, 10);
    s.cropMarks = true;
    constexpr int kPages = 12;
    const PageSizeMm page{150, 212};
    const PagePlan plan = planPages(s, page, kPages);
    ASSERT_EQ(plan.pages.size(), std::size_t(kPages));
    VectorSign sign = prepareVectorSign(resolveSign(this->sign()), page);
    std::uint32_t noise = 12345;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    qint64 writtenBeforeLast = -1;
    writeVectorPages(
        plan,
        [&](int index) -> const VectorSign& {
            // What has reached the file while the last page is still to be drawn.
            if (index == kPages - 1)
                for (const QFileInfo& f : QDir(dir.path()).entryInfoList(QDir::Files | QDir::Hidden))
                    if (f.fileName().startsWith(QLatin1String(".sheet.pdf.")))
                        writtenBeforeLast = f.size();
            sign.picture = std::make_unique<Bitmap>(300, 300);
            for (int y = 0; y < 300; ++y)
                for (int x = 0; x < 300; ++x) {
                    noise = noise * 1664525u + 1013904223u;
                    sign.picture->setPixel(x, y, Color{noise >> 8});
                }
            return sign;
        },
        ExportFormat::Pdf, path, QStringLiteral("Arch"));
    const qint64 whole = QFileInfo(path).size();
    EXPECT_GT(whole, kPages * 200 * 1000) << "each page holds its picture";
    EXPECT_GT(writtenBeforeLast, whole / 2) << "the pages before the last were in the file";
    const ToolResult check = runTool(QStringLiteral("/usr/bin/qpdf"), {QStringLiteral("--check"), path});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
    const ToolResult last = runTool(QStringLiteral("/usr/bin/pdfinfo"),
                                    {QStringLiteral("-box"), QStringLiteral("-f"), QString::number(kPages),
                                     QStringLiteral("-l"), QString::number(kPages), path});
    EXPECT_TRUE(QString::fromUtf8(last.out).contains(QRegularExpression(QStringLiteral("Pages:\\s+12\n"))))
        << last.out.toStdString();
    EXPECT_NEAR(pdfBox(last.out, "TrimBox").width() * kMmPerPt, 150, 0.01) << last.out.toStdString();
}

// Signs of one colour that touch on a sheet meet without a light seam, wherever the shared edge
// falls among the pixels a viewer renders: four 45 mm signs across an A4 are cut at 60, 105 and
// 150 mm, at 100 dpi inside the pixels 236, 413 and 590, and the two rows at 84.5 mm, inside 332
// (where poppler shows no seam of its own, but what is drawn across the cut must not either).
// The SVG, drawn by librsvg, shows none either, and below the last row only the paper.
TEST_F(PagePdfTest, SignsThatTouchOnASheetMeetWithoutASeam)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    PrintSetup s = onPaper(Paper::A4, 10);
    s.copies = 8;
    s.gapMm = 0;
    const PageSizeMm size{45, 64};
    const double perMm = 100 / 25.4;
    const QRgb red = qRgb(0xC0, 0, 0);
    for (const bool cropMarks : {false, true})
        for (const ExportFormat format : {ExportFormat::Pdf, ExportFormat::Svg}) {
            SCOPED_TRACE(std::string(format == ExportFormat::Pdf ? "PDF" : "SVG") +
                         (cropMarks ? " with crop marks" : ""));
            s.cropMarks = cropMarks;
            const PagePlan plan = planPages(s, size, s.copies);
            ASSERT_EQ(plan.pages.size(), 1u);
            ExportFileOptions options;
            options.page = size;
            options.print = s;
            const QString path = dir.filePath(format == ExportFormat::Pdf ? QStringLiteral("touching.pdf")
                                                                          : QStringLiteral("touching.svg"));
            exportSignToFile(resolveSign(sign()), format, path, options);
            const QImage page = format == ExportFormat::Pdf ? render(path, 100) : renderSvg(path, 100);
            ASSERT_FALSE(page.isNull());
            // The pixels across a line at `at` millimetres (a column when `upright`), over `from` to
            // `to` along it, that are not `colour`.
            auto across = [&](bool upright, double at, double from, double to, QRgb colour) {
                int others = 0;
                const int line = static_cast<int>(at * perMm);
                for (int i = static_cast<int>(std::ceil(from * perMm)); i <= static_cast<int>(to * perMm); ++i)
                    for (int j = line - 1; j <= line + 1; ++j)
                        if (page.pixel(upright ? j : i, upright ? i : j) != colour)
                            ++others;
                return others;
            };
            const std::vector<QRectF>& signs = plan.pages[0];
            int edges = 0;
            for (const QRectF& a : signs) {
                for (const QRectF& b : signs) {
                    if (std::abs(a.right() - b.left()) < 1e-6 && std::abs(a.top() - b.top()) < 1e-6) {
                        ++edges;
                        // Beside the square and beside the band, 1 mm clear of the white strip between.
                        EXPECT_EQ(across(true, a.right(), a.top() + 1, a.top() + 44, red), 0)
                            << "beside the square at x " << a.right() << " mm";
                        EXPECT_EQ(across(true, a.right(), a.top() + 47, a.bottom() - 1, red), 0)
                            << "beside the band at x " << a.right() << " mm";
                    }
                    if (std::abs(a.bottom() - b.top()) < 1e-6 && std::abs(a.left() - b.left()) < 1e-6) {
                        ++edges;
                        EXPECT_EQ(across(false, a.bottom(), a.left() + 1, a.right() - 1, red), 0)
                            << "below the band at y " << a.bottom() << " mm";
                    }
                }
                // Below the last row, beyond the bleed and the marks, nothing of the band shows.
                if (a.bottom() == signs.back().bottom()) {
                    for (const double x : {a.left(), a.right()})
                        EXPECT_EQ(across(true, x, a.bottom() + 12, a.bottom() + 40, qRgb(255, 255, 255)), 0)
                            << "below the sign's side at x " << x << " mm";
                }
            }
            EXPECT_EQ(edges, 3 + 3 + 4) << "four signs across, two down";
        }
}

// librsvg's rendering of an SVG at the bitmap's size, with fontconfig seeing only `fonts` (a
// folder; an empty one leaves it no font at all).
QImage rsvgWithFonts(const QString& svg, QSize size, const QString& fonts, const QTemporaryDir& dir)
{
    const QString config = dir.filePath(QStringLiteral("fonts.conf"));
    QFile f(config);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version='1.0'?><!DOCTYPE fontconfig SYSTEM 'fonts.dtd'><fontconfig><dir>" + fonts.toUtf8() +
            "</dir><cachedir>" + dir.filePath(QStringLiteral("fc-cache")).toUtf8() + "</cachedir></fontconfig>");
    f.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FONTCONFIG_FILE"), config);
    const QString png = dir.filePath(QStringLiteral("rsvg.png"));
    const ToolResult r = runProgram(QStringLiteral("/usr/bin/rsvg-convert"),
                                    {QStringLiteral("-w"), QString::number(size.width()), QStringLiteral("-h"),
                                     QString::number(size.height()), QStringLiteral("-b"), QStringLiteral("white"),
                                     QStringLiteral("-o"), png, svg},
                                    env);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

TEST_F(PagePdfTest, AnSvgWithItsTextAsOutlinesLooksTheSameWithoutTheFont)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    // 40 mm wide: 472 pixels at the layout's 300 dpi, which the bitmap export is drawn at.
    const PageSizeMm page{40, 56};
    SignExportSettings base = sign();
    base.lines = {QStringLiteral("Žluťoučký"), QStringLiteral("kůň")};
    base.textSize = 30;
    SignExportSettings s = base;
    const VectorSign laidOut = prepareVectorSign(resolveSign(s), page);
    s.width = laidOut.settings.width;
    s.height = laidOut.settings.height;
    std::unique_ptr<Bitmap> picture;
    const QImage expected = exportSign(resolveSign(s), picture)->image().convertToFormat(QImage::Format_RGB32);

    ExportFileOptions options;
    options.page = page;
    QTemporaryDir noFonts;
    auto written = [&](bool outlines, const char* name) {
        options.print.svgOutlines = outlines;
        const QString svg = dir.filePath(QLatin1String(name));
        exportSignToFile(resolveSign(base), ExportFormat::Svg, svg, options);
        return svg;
    };
    const QString outlined = written(true, "outlined.svg");
    EXPECT_FALSE(fileBytes(outlined).contains("<text")) << "no text left for a font to draw";
    EXPECT_TRUE(imagesNearlyEqual(rsvgWithFonts(outlined, expected.size(), noFonts.path(), dir), expected,
                                  QStringLiteral("outlined-svg-without-font")));
    // The same file with its text as text shows no letters there: the machine really lacks the font.
    const QString text = written(false, "text.svg");
    EXPECT_TRUE(fileBytes(text).contains("<text"));
    EXPECT_NE(rsvgWithFonts(text, expected.size(), noFonts.path(), dir), expected);
}

TEST_F(PagePdfTest, AnSvgOnPaperEndsTheSignAtItsEdgesAsThePdfDoes)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    // An SVG keeps no clip: the text band, drawn on past the sign's bottom, must still end there.
    PrintSetup s = onPaper(Paper::A5, 10);
    s.fitPaper = false;
    s.cropMarks = true;
    ExportFileOptions options;
    options.page = {100, 141};
    options.print = s;
    const QString svg = dir.filePath(QStringLiteral("a5.svg"));
    exportSignToFile(resolveSign(sign()), ExportFormat::Svg, svg, options);
    const QImage page = renderSvg(svg, 254);
    // 10 pixels a millimetre; the sign 100 x 141 mm from (24, 34.5) on the A5's 148 x 210.
    ASSERT_NEAR(page.width(), 1480, 3); // the file says its size in whole points
    auto at = [&](double xMm, double yMm) { return page.pixel(int(xMm * 10), int(yMm * 10)); };
    const QRgb red = qRgb(0xC0, 0, 0);
    EXPECT_EQ(at(74, 34.5 + 130), red) << "the band";
    EXPECT_EQ(at(74, 34.5 + 141 + 1.5), red) << "its bleed";
    EXPECT_EQ(at(74, 34.5 + 141 + 4), qRgb(255, 255, 255)) << "below the bleed the paper";
    EXPECT_EQ(at(74, 34.5 + 141 + 20), qRgb(255, 255, 255)) << "and no band drawn on past the sign";
    EXPECT_EQ(at(74, 34.5 - 1.5), red) << "the square's bleed above";
    int letters = 0; // the text is white on the band
    for (int x = 250; x < 1230; ++x)
        letters += page.pixel(x, int((34.5 + 121) * 10)) == qRgb(255, 255, 255);
    EXPECT_GT(letters, 20) << "the text shows over the band, not under the bleed";
}

TEST(PdfBoxes, AFileNotLaidOutAsExpectedIsRefused)
{
    EXPECT_THROW(setPdfPageBoxes(QByteArray("%PDF-1.4\nnothing\n"), {PdfPageBoxes{}}), ImageWriteError);
    EXPECT_THROW(setPdfPageBoxes(QByteArray("%PDF-1.4\nxref\n0 1\nstartxref\n9\n%%EOF\n"), {}), ImageWriteError);
}

} // namespace
