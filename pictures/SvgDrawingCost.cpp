#include "pictures/SvgDrawingCost.h"

#include "pictures/EngineDevice.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSvgRenderer>
#include <QTextItem>

#include <algorithm>
#include <cmath>

namespace {

// A dash costs the rasteriser its own outline, however short: say two pixels of edge at least.
constexpr double kDashOverhead = 8.0;

// Takes every drawing call with the painter's transform unapplied, and only adds up lengths.
class OutlineMeter final : public QPaintEngine {
public:
    OutlineMeter() : QPaintEngine(QPaintEngine::AllFeatures) {}

    double length = 0;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawPath(const QPainterPath& path) override { measure(path, true); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        if (mode != PolylineMode)
            path.closeSubpath();
        measure(path, mode != PolylineMode);
    }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override
    {
        QPainterPath path;
        path.addRect(r);
        add(painter()->combinedTransform().map(path).length());
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        QPainterPath path;
        path.addText(p, item.font(), item.text());
        add(painter()->combinedTransform().map(path).length());
    }

private:
    void add(double pixels)
    {
        if (std::isfinite(pixels))
            length += pixels;
        else
            length = HUGE_VAL;
    }

    void measure(const QPainterPath& path, bool fillable)
    {
        const QTransform t = painter()->combinedTransform();
        const double outline = t.map(path).length();
        if (fillable && painter()->brush().style() != Qt::NoBrush)
            add(outline);
        const QPen pen = painter()->pen();
        if (pen.style() == Qt::NoPen || pen.brush().style() == Qt::NoBrush)
            return;
        const double scale = std::sqrt(std::abs(t.determinant()));
        const double width = pen.isCosmetic() ? std::max(pen.widthF(), 1.0) : pen.widthF() * scale;
        add(2 * outline);
        if (pen.style() == Qt::SolidLine)
            return;
        double period = 0;
        for (qreal d : pen.dashPattern())
            period += d;
        // Dash lengths are in pen widths; a pen of width 0 draws them in pixels.
        period *= pen.isCosmetic() || pen.widthF() <= 0 ? std::max(pen.widthF(), 1.0) : pen.widthF() * scale;
        if (period > 0)
            add(outline / period * (2 * width + kDashOverhead));
    }
};

} // namespace

double svgOutlineLength(QSvgRenderer& renderer, QSize size)
{
    OutlineMeter meter;
    EngineDevice device(size, meter);
    {
        QPainter painter(&device);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return meter.length;
}
