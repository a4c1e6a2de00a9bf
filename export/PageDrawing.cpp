#include "export/PageDrawing.h"

#include "document/SafeFile.h"
#include "export/FormatWriters.h"
#include "export/PdfBoxes.h"
#include "export/VectorWriting.h"
#include "pixels/CzechPlural.h"
#include "pixels/Errors.h"
#include "sign/SafetyColours.h"
#include "sign/SignLayout.h"
#include "sign/SignRenderer.h"
#include "sign/TextMeasure.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// How far the bleed reaches over the sign's edge: a pixel or more at any usual resolution, and
// well inside what a cut is exact to.
constexpr double kBleedOverlapMm = 0.2;
// How far the colour shared by two touching signs is drawn over into each: more than a pixel from
// 85 dpi up, as a viewer shows a page, and well inside what a cut is exact to.
constexpr double kSeamOverlapMm = 0.3;

QRectF scaled(const QRectF& mm, double unitsPerMm, QPointF origin)
{
    return QRectF(origin + mm.topLeft() * unitsPerMm, mm.size() * unitsPerMm);
}

// The runs of one colour down the sign's left or right edge, from its top (the layout's edge
// runs), in the painter's units, each ending at the next or at the sign's bottom.
struct Run {
    double from = 0;
    double to = 0;
    std::optional<QColor> colour; // none: not one colour
};

// The sign at its place on the page, in the painter's units: its trimmed area and what runs down
// its edges, in the colours the sign is drawn in.
struct SignEdges {
    QRectF trim;
    std::vector<Run> runs; // from the top, down to the sign's bottom; the first starts at its top
};

SignEdges signEdges(const VectorSign& sign, const QRectF& trim, const TextMeasure& measure)
{
    const SignExportSettings& s = sign.settings;
    const SignLayout layout = layOutSign(signContentOf(s), PixelSize{sign.picture->width(), sign.picture->height()},
                                         exportTarget(s.width, s.height), measure);
    const double scale = trim.width() / layout.width; // device units per sign pixel
    SignEdges e;
    e.trim = trim;
    for (const SignLayout::EdgeRun& r : layout.edges) {
        const double from = std::min(trim.top() + r.top * scale, trim.bottom());
        const double to = std::min(trim.top() + r.bottom * scale, trim.bottom());
        if (!e.runs.empty() && from >= trim.bottom())
            break;
        e.runs.push_back({from, to, r.colour ? std::optional<QColor>(toQColor(*r.colour)) : std::nullopt});
    }
    if (!e.runs.empty())
        e.runs.back().to = trim.bottom();
    return e;
}

const std::vector<Run>& sideRuns(const SignEdges& e) { return e.runs; }

// The colour at the sign's top edge, and all along its bottom edge: the first run's and the last's.
std::optional<QColor> topColour(const SignEdges& e) { return e.runs.empty() ? std::nullopt : e.runs.front().colour; }
std::optional<QColor> bottomColour(const SignEdges& e) { return e.runs.empty() ? std::nullopt : e.runs.back().colour; }

// What lies at the sign's edges, run out to the bleed: white, the square of a sign without a
// frame, and the text band, in the colours the sign is drawn in. Drawn after the sign and a hair
// over its edge: two smoothed edges meeting there would leave a light seam a viewer shows.
void drawBleed(QPainter& painter, const SignEdges& edges, const QRectF& bleed, double overlap)
{
    const QRectF& trim = edges.trim;
    // The parts of the bleed as shapes, not through a clip: an SVG keeps no clip.
    const QRectF inner = trim.adjusted(overlap, overlap, -overlap, -overlap);
    // Bands across the sign from the top, each of one colour and none over another: two fills
    // smoothed at the same edge would let a light seam through.
    // A run of no one colour is white beyond the sign, and a white run after it goes on from it.
    std::vector<std::pair<double, QColor>> bands; // where each band starts
    const std::vector<Run>& runs = sideRuns(edges);
    for (size_t i = 0; i < runs.size(); ++i) {
        if (i > 0 && !runs[i - 1].colour && runs[i].colour == QColor(Qt::white))
            continue;
        bands.emplace_back(i == 0 ? bleed.top() : runs[i].from, runs[i].colour.value_or(Qt::white));
    }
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

// Where two signs of a sheet touch, each is smoothed at the shared edge and the two together
// leave a light seam between them. Where both show one colour there, that colour is drawn once
// more across the edge, `overlap` into each: its own smoothed edges then lie in the colour itself.
void drawSharedEdges(QPainter& painter, const std::vector<SignEdges>& signs, double overlap)
{
    constexpr double kTouching = 1e-6; // of the painter's units: the same line
    for (const SignEdges& a : signs)
        for (const SignEdges& b : signs) {
            if (std::abs(a.trim.right() - b.trim.left()) < kTouching) {
                const double x = a.trim.right();
                for (const Run& ra : sideRuns(a))
                    for (const Run& rb : sideRuns(b)) {
                        const double from = std::max(ra.from, rb.from);
                        const double to = std::min(ra.to, rb.to);
                        if (to > from && ra.colour && ra.colour == rb.colour)
                            painter.fillRect(QRectF(QPointF(x - overlap, from), QPointF(x + overlap, to)), *ra.colour);
                    }
            }
            if (std::abs(a.trim.bottom() - b.trim.top()) < kTouching) {
                const double from = std::max(a.trim.left(), b.trim.left());
                const double to = std::min(a.trim.right(), b.trim.right());
                const std::optional<QColor> colour = bottomColour(a);
                if (to > from && colour && colour == topColour(b)) {
                    const double y = a.trim.bottom();
                    painter.fillRect(QRectF(QPointF(from, y - overlap), QPointF(to, y + overlap)), *colour);
                }
            }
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
    const SignTextMeasure measure;
    std::vector<SignEdges> edges;
    for (int i = 0; i < static_cast<int>(plan.pages[page].size()); ++i) {
        const VectorSign& sign = signAt(first + i);
        const QRectF trim = scaled(plan.pages[page][i], unitsPerMm, origin);
        drawVectorSign(painter, sign, trim);
        edges.push_back(signEdges(sign, trim, measure));
        const QRectF bleed = scaled(bleedRect(plan, page, i), unitsPerMm, origin);
        if (plan.bleedMm > 0)
            drawBleed(painter, edges.back(), bleed, kBleedOverlapMm * unitsPerMm);
        // The text band is drawn on past the sign's bottom, as far as the sign is wide and its
        // strip, and only a clip ends it at the sign; an SVG keeps none. Below the sign (and its
        // bleed) there is paper or a sign of the next row, which is drawn later. The white reaches
        // a hair past the band's sides: ending at the same edges, its smoothed edges and the band's
        // would leave a line of the band's colour down the paper.
        const double below = plan.bleedMm > 0 ? bleed.bottom() : trim.bottom();
        const double side = kSeamOverlapMm * unitsPerMm;
        painter.fillRect(QRectF(trim.left() - side, below, trim.width() + 2 * side,
                                trim.width() * (1.0 + double(kStripHeight) / sign.settings.width) + 1),
                         Qt::white);
    }
    drawSharedEdges(painter, edges, kSeamOverlapMm * unitsPerMm);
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

// The pages drawn one after another into `device`, each going on to it as it is finished.
void writePdfPages(QIODevice& device, const PagePlan& plan, const PlannedSign& signAt, const QString& title)
{
    const QPageSize size = wholePointsPage(plan.pageMm);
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
    if (!exportFormatInfo(format).hasPages && plan.pages.size() > 1)
        throw ImageWriteError(QStringLiteral("Arch má %1, %2 však jen jednu. Uložte jej jako PDF, nebo "
                                             "zvolte méně kusů.")
                                  .arg(czechCount(static_cast<long long>(plan.pages.size()), QStringLiteral("stránku"),
                                                  QStringLiteral("stránky"), QStringLiteral("stránek")),
                                       QLatin1String(exportFormatInfo(format).label)));
    writeFileSafely(path, [&](QIODevice& device) {
        if (format == ExportFormat::Pdf) {
            writePdfPages(device, plan, signAt, title);
            return;
        }
        writeSvg(device, title, plan.pageMm * kPointsPerMm,
                 [&](QPainter& painter) { drawPlannedPage(painter, plan, 0, signAt, kPointsPerMm); });
    });
}
