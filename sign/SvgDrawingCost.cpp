/*
 * Estimates how much work an SVG picture gives the rasteriser, without rasterising anything. The
 * renderer plays the picture through a QPainter into a device whose paint engine only adds up
 * outline lengths in device pixels, after the painter's transform. The device owns the engine and
 * with it the running sum, which is read once the painter has ended.
 */
#include "sign/SvgDrawingCost.h"

#include <QPaintDevice>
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
    // With every feature claimed, QPainter emulates nothing and hands its calls over as they are,
    // so the engine has to apply transform, pen and brush itself.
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
    // Infinity and NaN both turn the sum into HUGE_VAL, and later finite lengths leave it there.
    void add(double pixels)
    {
        if (std::isfinite(pixels))
            length += pixels;
        else
            length = HUGE_VAL;
    }

    // A fill costs the outline once and a stroke twice, for its two sides: 100 pixels with a brush
    // and a solid pen add 300.
    void measure(const QPainterPath& path, bool fillable)
    {
        const QTransform t = painter()->combinedTransform();
        const double outline = t.map(path).length();
        if (fillable && painter()->brush().style() != Qt::NoBrush)
            add(outline);
        const QPen pen = painter()->pen();
        if (pen.style() == Qt::NoPen || pen.brush().style() == Qt::NoBrush)
            return;
        // The root of the area's scale, a mean for uneven transforms: 4 by 1 gives 2.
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
        // Each dash adds its two ends and the overhead: 100 pixels at width 2 with a pattern of 3
        // and 1 have a period of 8, so 12.5 dashes of 4 + 8 add 150. A period of 0 would divide by
        // zero.
        if (period > 0)
            add(outline / period * (2 * width + kDashOverhead));
    }
};

class MeterDevice final : public QPaintDevice {
public:
    explicit MeterDevice(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    double length() const { return engine_.length; }

protected:
    // As a QImage of the size at 96 dots per inch, which is what the picture is drawn on.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            return qRound(size_.width() * 25.4 / 96);
        case PdmHeightMM:
            return qRound(size_.height() * 25.4 / 96);
        case PdmNumColors:
            return 0;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize size_;
    // paintEngine() is const but must hand out an engine that can be written to.
    mutable OutlineMeter engine_;
};

} // namespace

double svgOutlineLength(QSvgRenderer& renderer, QSize size)
{
    MeterDevice device(size);
    {
        // The block ends the painter before the sum is read.
        QPainter painter(&device);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return device.length();
}
