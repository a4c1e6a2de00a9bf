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

// A run of one colour along an edge of the sign (the layout's edge runs), in the painter's units,
// each ending at the next or at the sign's end.
struct Run {
    double from = 0;
    double to = 0;
    std::optional<QColor> colour; // none: not one colour
};

// The sign at its place on the page, in the painter's units: its trimmed area and what runs along
// its four edges, in the colours the sign is drawn in.
struct SignEdges {
    QRectF trim;
    std::vector<Run> left; // from the top down to the sign's bottom; the first starts at its top
    std::vector<Run> right;
    std::vector<Run> top; // from the left across to its right; the first starts at its left
    std::vector<Run> bottom;
};

// The layout's runs from `start` (the sign's top or left) with `scale` device units a sign pixel,
// ending at `end`.
std::vector<Run> runsOf(const std::vector<EdgeRun>& edge, double start, double end, double scale)
{
    std::vector<Run> runs;
    for (const EdgeRun& r : edge) {
        const double from = std::min(start + r.from * scale, end);
        const double to = std::min(start + r.to * scale, end);
        if (!runs.empty() && from >= end)
            break;
        runs.push_back({from, to, r.colour ? std::optional<QColor>(toQColor(*r.colour)) : std::nullopt});
    }
    if (!runs.empty()) {
        runs.front().from = start;
        runs.back().to = end;
    }
    return runs;
}

struct LaidOutSign {
    SignLayout layout;
    double scale = 1; // device units per sign pixel
};

LaidOutSign laidOutAt(const VectorSign& sign, const QRectF& trim, const TextMeasure& measure)
{
    LaidOutSign l{vectorSignLayout(sign, measure), 1};
    l.scale = trim.width() / l.layout.width;
    return l;
}

SignEdges signEdges(const LaidOutSign& sign, const QRectF& trim)
{
    const SignEdgeRuns& edges = sign.layout.edges;
    return {trim, runsOf(edges.left, trim.top(), trim.bottom(), sign.scale),
            runsOf(edges.right, trim.top(), trim.bottom(), sign.scale),
            runsOf(edges.top, trim.left(), trim.right(), sign.scale),
            runsOf(edges.bottom, trim.left(), trim.right(), sign.scale)};
}

// What lies at the sign's edges, run out to the bleed on each side: white, the square of a sign
// without a frame, the text band or panel, in the colours the sign is drawn in. Drawn after the
// sign and a hair over its edge: two smoothed edges meeting there would leave a light seam a viewer
// shows. The ring around the sign is cut into its sides' runs, none over another, and each colour
// is filled as one shape: two fills smoothed at the same edge would let a light seam through.
void drawBleed(QPainter& painter, const SignEdges& edges, const QRectF& bleed, double overlap)
{
    // The parts of the bleed as shapes, not through a clip: an SVG keeps no clip.
    const QRectF inner = edges.trim.adjusted(overlap, overlap, -overlap, -overlap);
    std::vector<std::pair<QColor, QPainterPath>> shapes;
    const auto add = [&](const std::optional<QColor>& colour, const QRectF& piece) {
        if (piece.isEmpty())
            return;
        const QColor c = colour.value_or(Qt::white); // not one colour: white beyond the sign
        auto at = std::find_if(shapes.begin(), shapes.end(), [&](const auto& s) { return s.first == c; });
        if (at == shapes.end()) {
            shapes.emplace_back(c, QPainterPath());
            at = std::prev(shapes.end());
            at->second.setFillRule(Qt::WindingFill);
        }
        at->second.addRect(piece);
    };
    // The sides take the corners, the first run reaching up to the bleed's top, the last down to
    // its bottom; the top and the bottom lie between them.
    const auto side = [&](const std::vector<Run>& runs, double left, double right) {
        for (size_t i = 0; i < runs.size(); ++i)
            add(runs[i].colour, QRectF(QPointF(left, i == 0 ? bleed.top() : runs[i].from),
                                       QPointF(right, i + 1 < runs.size() ? runs[i + 1].from : bleed.bottom())));
    };
    const auto across = [&](const std::vector<Run>& runs, double top, double bottom) {
        for (size_t i = 0; i < runs.size(); ++i)
            add(runs[i].colour,
                QRectF(
                    QPointF(std::max(i == 0 ? inner.left() : runs[i].from, inner.left()), top),
                    QPointF(std::min(i + 1 < runs.size() ? runs[i + 1].from : inner.right(), inner.right()), bottom)));
    };
    side(edges.left, bleed.left(), inner.left());
    side(edges.right, inner.right(), bleed.right());
    across(edges.top, bleed.top(), inner.top());
    across(edges.bottom, inner.bottom(), bleed.bottom());
    for (const auto& [colour, shape] : shapes)
        painter.fillPath(shape, colour);
}

// Where two signs of a sheet touch, each is smoothed at the shared edge and the two together
// leave a light seam between them. Where both show one colour there, that colour is drawn once
// more across the edge, `overlap` into each: its own smoothed edges then lie in the colour itself.
void drawSharedEdges(QPainter& painter, const std::vector<SignEdges>& signs, double overlap)
{
    constexpr double kTouching = 1e-6; // of the painter's units: the same line
    // Each stretch where runs of `a` and of `b` have one colour, as a rectangle `overlap` either
    // side of the line.
    const auto shared = [&](const std::vector<Run>& a, const std::vector<Run>& b, const auto& rectAt) {
        for (const Run& ra : a)
            for (const Run& rb : b) {
                const double from = std::max(ra.from, rb.from);
                const double to = std::min(ra.to, rb.to);
                if (to > from && ra.colour && ra.colour == rb.colour)
                    painter.fillRect(rectAt(from, to), *ra.colour);
            }
    };
    for (const SignEdges& a : signs)
        for (const SignEdges& b : signs) {
            if (std::abs(a.trim.right() - b.trim.left()) < kTouching) {
                const double x = a.trim.right();
                shared(a.right, b.left, [&](double from, double to) {
                    return QRectF(QPointF(x - overlap, from), QPointF(x + overlap, to));
                });
            }
            if (std::abs(a.trim.bottom() - b.trim.top()) < kTouching) {
                const double y = a.trim.bottom();
                shared(a.bottom, b.top, [&](double from, double to) {
                    return QRectF(QPointF(from, y - overlap), QPointF(to, y + overlap));
                });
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
        const LaidOutSign laidOut = laidOutAt(sign, trim, measure);
        edges.push_back(signEdges(laidOut, trim));
        const QRectF bleed = scaled(bleedRect(plan, page, i), unitsPerMm, origin);
        if (plan.bleedMm > 0)
            drawBleed(painter, edges.back(), bleed, kBleedOverlapMm * unitsPerMm);
        // What the sign draws on past its bottom (the portrait band) only a clip ends at the sign;
        // an SVG keeps none. Below the sign (and its bleed) there is paper or a sign of the next
        // row, which is drawn later. The white reaches a hair past the sign's sides: ending at the
        // same edges, its smoothed edges and the band's would leave a line of the band's colour
        // down the paper.
        if (const int beyond = drawnBelowBottom(laidOut.layout); beyond > 0) {
            const double below = plan.bleedMm > 0 ? bleed.bottom() : trim.bottom();
            const double side = kSeamOverlapMm * unitsPerMm;
            painter.fillRect(QRectF(trim.left() - side, below, trim.width() + 2 * side, beyond * laidOut.scale + 1),
                             Qt::white);
        }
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
