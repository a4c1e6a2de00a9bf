#include "export/PageDrawing.h"

#include "export/FormatWriters.h"
#include "export/PdfBoxes.h"
#include "export/SafeFile.h"
#include "export/VectorWriting.h"
#include "pixels/Errors.h"
#include "sign/SafetyColours.h"
#include "sign/SignLayout.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace {

// How far the bleed reaches over the sign's edge: a pixel or more at any usual resolution, and
// well inside what a cut is exact to.
constexpr double kBleedOverlapMm = 0.2;

QRectF scaled(const QRectF& mm, double unitsPerMm, QPointF origin)
{
    return QRectF(origin + mm.topLeft() * unitsPerMm, mm.size() * unitsPerMm);
}

// What lies at the sign's edges, run out to the bleed: white, the square of a sign without a
// frame, and the text band, in the colours the sign is drawn in. Drawn after the sign and a hair
// over its edge: two smoothed edges meeting there would leave a light seam a viewer shows.
void drawBleed(QPainter& painter, const VectorSign& sign, const QRectF& trim, const QRectF& bleed, double overlap)
{
    const SignExportSettings& s = sign.settings;
    const SignLook look = signLook(s.frame, s.background, s.textColor, s.standardLook);
    const double scale = trim.width() / s.width; // device units per sign pixel
    // The parts of the bleed as shapes, not through a clip: an SVG keeps no clip.
    const QRectF inner = trim.adjusted(overlap, overlap, -overlap, -overlap);
    // Bands across the sign from the top, each of one colour and none over another: two fills
    // smoothed at the same edge would let a light seam through.
    const QColor colour = toQColor(look.background);
    const double squareBottom = trim.top() + s.width * scale;
    const double bandTop = trim.top() + (s.width + kStripHeight) * scale;
    std::vector<std::pair<double, QColor>> bands; // where each band starts
    bands.emplace_back(bleed.top(), s.frame == FrameNone ? colour : QColor(Qt::white));
    if (s.frame == FrameNone && squareBottom < trim.bottom())
        bands.emplace_back(squareBottom, Qt::white);
    if (bandTop < trim.bottom())
        bands.emplace_back(bandTop, colour);
    for (size_t i = 0; i < bands.size(); ++i) {
        const double bottom = i + 1 < bands.size() ? bands[i + 1].first : bleed.bottom();
        const QRectF band(QPointF(bleed.left(), bands[i].first), QPointF(bleed.right(), bottom));
        QPainterPath outside;
        outside.setFillRule(Qt::OddEvenFill);
        outside.addRect(band);
        if (const QRectF covered = band.intersected(inner); !covered.isEmpty())
            outside.addRect(covered);
        painter.fillPath(outside, bands[i].second);
    }
}

void drawCropMarks(QPainter& painter, const PagePlan& plan, int page, double unitsPerMm, QPointF origin)
{
    const QRectF area = trimmedArea(plan, page);
    const double away = std::max(plan.bleedMm, kCropMarkGapMm);
    const double end = away + kCropMarkLengthMm;
    auto line = [&](QPointF a, QPointF b) { painter.drawLine(origin + a * unitsPerMm, origin + b * unitsPerMm); };
    painter.save();
    QPen pen(Qt::black);
    pen.setWidthF(0.1 * unitsPerMm); // a hairline that every printer still prints
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    for (const double x : plan.cutsX(page)) {
        line({x, area.top() - end}, {x, area.top() - away});
        line({x, area.bottom() + away}, {x, area.bottom() + end});
    }
    for (const double y : plan.cutsY(page)) {
        line({area.left() - end, y}, {area.left() - away, y});
        line({area.right() + away, y}, {area.right() + end, y});
    }
    painter.restore();
}

} // namespace

int firstSignOfPage(const PagePlan& plan, int page)
{
    int first = 0;
    for (int p = 0; p < page; ++p)
        first += static_cast<int>(plan.pages[p].size());
    return first;
}

QRectF trimmedArea(const PagePlan& plan, int page)
{
    QRectF area;
    for (const QRectF& r : plan.pages[page])
        area = area.isNull() ? r : area.united(r);
    return area;
}

QRectF bleedArea(const PagePlan& plan, int page)
{
    QRectF area;
    for (int i = 0; i < static_cast<int>(plan.pages[page].size()); ++i)
        area = area.isNull() ? bleedRect(plan, page, i) : area.united(bleedRect(plan, page, i));
    return area;
}

void drawPlannedPage(QPainter& painter, const PagePlan& plan, int page, const PlannedSign& signAt, double unitsPerMm,
                     QPointF origin)
{
    const int first = firstSignOfPage(plan, page);
    for (int i = 0; i < static_cast<int>(plan.pages[page].size()); ++i) {
        const VectorSign& sign = signAt(first + i);
        const QRectF trim = scaled(plan.pages[page][i], unitsPerMm, origin);
        drawVectorSign(painter, sign, trim);
        const QRectF bleed = scaled(bleedRect(plan, page, i), unitsPerMm, origin);
        if (plan.bleedMm > 0)
            drawBleed(painter, sign, trim, bleed, kBleedOverlapMm * unitsPerMm);
        // The text band is drawn on past the sign's bottom, as far as the sign is wide and its
        // strip, and only a clip ends it at the sign; an SVG keeps none. Below the sign (and its
        // bleed) there is paper or a sign of the next row, which is drawn later.
        const double below = plan.bleedMm > 0 ? bleed.bottom() : trim.bottom();
        painter.fillRect(QRectF(trim.left(), below, trim.width(),
                                trim.width() * (1.0 + double(kStripHeight) / sign.settings.width) + 1),
                         Qt::white);
    }
    if (plan.cropMarks)
        drawCropMarks(painter, plan, page, unitsPerMm, origin);
}

bool isPlainSignPage(const PrintSetup& setup)
{
    return setup.paper == Paper::SignSize && !setup.cropMarks && setup.copies <= 1;
}

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr int kPdfResolution = 1200;

// The page in whole points, as QPdfWriter takes it; the exact size is set afterwards.
QPageSize wholePoints(QSizeF mm)
{
    return QPageSize(QSize(static_cast<int>(std::ceil(mm.width() * kPointsPerMm - 1e-6)),
                           static_cast<int>(std::ceil(mm.height() * kPointsPerMm - 1e-6))),
                     QString(), QPageSize::ExactMatch);
}

// A rectangle on the page (millimetres from the top left) in PDF's points from the bottom left of
// a page `heightPt` high.
QRectF pdfRect(const QRectF& mm, double heightPt)
{
    return QRectF(QPointF(mm.left() * kPointsPerMm, heightPt - mm.bottom() * kPointsPerMm),
                  QPointF(mm.right() * kPointsPerMm, heightPt - mm.top() * kPointsPerMm));
}

// The pages drawn one after another into `device`, each going on to it as it is finished.
void writePdfPages(QIODevice& device, const PagePlan& plan, const PlannedSign& signAt, const QString& title)
{
    const QPageSize size = wholePoints(plan.pageMm);
    // Drawn from the top left of a page of whole points; the exact page is that page's top left
    // part, so its box starts above the bottom.
    const double writtenHeight = size.sizePoints().height();
    const auto boxesOf = [&](int page) {
        PdfPageBoxes b;
        b.media = pdfRect(QRectF(QPointF(0, 0), plan.pageMm), writtenHeight);
        if (plan.cropMarks) {
            b.trim = pdfRect(trimmedArea(plan, page), writtenHeight);
            b.bleed = pdfRect(bleedArea(plan, page), writtenHeight);
        }
        return b;
    };
    PdfBoxesDevice boxed(device, static_cast<int>(plan.pages.size()), boxesOf);
    writePdf(boxed, title, kPdfResolution, QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)),
             [&](QPdfWriter& writer, QPainter& painter) {
                 for (int page = 0; page < static_cast<int>(plan.pages.size()); ++page) {
                     if (page > 0 && !writer.newPage())
                         throw ImageWriteError("Další stránku PDF nelze začít.");
                     drawPlannedPage(painter, plan, page, signAt, kPdfResolution / 25.4);
                 }
             });
    boxed.finish();
}

} // namespace

void writeVectorPages(const PagePlan& plan, const PlannedSign& signAt, ExportFormat format, const QString& path,
                      const QString& title)
{
    if (!isVectorFormat(format))
        throw ImageWriteError("Tento formát se nekreslí jako vektory.");
    if (format == ExportFormat::Svg && plan.pages.size() > 1)
        throw ImageWriteError(QStringLiteral("Arch má %1 stránek, SVG však jen jednu. Uložte jej jako PDF, nebo "
                                             "zvolte méně kusů.")
                                  .arg(plan.pages.size()));
    writeFileSafely(path, [&](QIODevice& device) {
        if (format == ExportFormat::Pdf) {
            writePdfPages(device, plan, signAt, title);
            return;
        }
        writeSvg(device, title, plan.pageMm * kPointsPerMm,
                 [&](QPainter& painter) { drawPlannedPage(painter, plan, 0, signAt, kPointsPerMm); });
    });
}
