#include "sign/VectorCanvas.h"

#include "pixels/Canvas.h"
#include "pixels/KeyedEdges.h"
#include "pixels/ShapeOutlines.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <new>
#include <vector>

namespace {

QPainterPath closedPath(const std::vector<PointF>& points)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    if (points.empty())
        return path;
    path.moveTo(points.front().x, points.front().y);
    for (std::size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i].x, points[i].y);
    path.closeSubpath();
    return path;
}

QRectF rectF(const Rect& r) { return QRectF(r.left, r.top, r.width(), r.height()); }

} // namespace

QImage keyedImage(const Bitmap& source, std::optional<Color> ink)
{
    const QImage& image = source.image();
    if (image.isNull())
        return {};
    if (!source.transparent()) {
        QImage opaque = image.convertToFormat(QImage::Format_RGB32);
        if (opaque.isNull())
            throw std::bad_alloc();
        return opaque;
    }
    const QRgb key = toQRgb(source.transparentColor()) | 0xFF000000u;
    const int w = image.width();
    const int h = image.height();
    QImage result(w, h, QImage::Format_ARGB32);
    if (result.isNull())
        throw std::bad_alloc();
    auto in = [&](int x, int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x] | 0xFF000000u; };
    if (ink) {
        // Every drawn pixel in the ink, the smooth edges at the coverage they have of the key.
        const QRgb inkRgb = toQRgb(*ink) & 0x00FFFFFFu;
        for (int y = 0; y < h; ++y) {
            auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
            for (int x = 0; x < w; ++x)
                out[x] = in(x, y) == key ? inkRgb : inkRgb | 0xFF000000u;
        }
        const qsizetype stride = image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
        for (const EdgeBlend& b : blendedEdges(image, key)) {
            auto* out = reinterpret_cast<QRgb*>(result.scanLine(static_cast<int>(b.offset / stride)));
            // Where nothing of the ink is left the key itself stands, and stays undrawn.
            const QRgb alpha = b.unblended == key ? 0 : static_cast<QRgb>(qAlpha(b.unblended));
            out[b.offset % stride] = inkRgb | (alpha << 24);
        }
        return result;
    }
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = in(x, y);
            if (p != key) {
                out[x] = p;
                continue;
            }
            // Undrawn; its colour is an opaque neighbour's, or black when it has none.
            QRgb colour = 0;
            const int nx[] = {x - 1, x + 1, x, x};
            const int ny[] = {y, y, y - 1, y + 1};
            for (int i = 0; i < 4; ++i) {
                if (nx[i] < 0 || ny[i] < 0 || nx[i] >= w || ny[i] >= h)
                    continue;
                const QRgb q = in(nx[i], ny[i]);
                if (q != key) {
                    colour = q & 0x00FFFFFFu;
                    break;
                }
            }
            out[x] = colour;
        }
    }
    return result;
}

VectorCanvas::VectorCanvas(QPainter& painter) : painter_(painter)
{
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform);
    painter_.setRenderHint(QPainter::LosslessImageRendering); // no JPEG in a PDF
    setFontName(QStringLiteral("Arial black"));
}

void VectorCanvas::setFontName(const QString& name) { font_.setName(name); }

void VectorCanvas::setFontSize(int points) { font_.setPoints(points); }

void VectorCanvas::fillRect(const Rect& r)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    painter_.fillRect(rectF(r), toQColor(brush_));
}

void VectorCanvas::rectangle(const Rect& r)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    fillRect(r);
    if (pen_ == brush_)
        return;
    const QColor pen = toQColor(pen_);
    painter_.fillRect(QRectF(r.left, r.top, r.width(), 1), pen);
    painter_.fillRect(QRectF(r.left, r.bottom - 1, r.width(), 1), pen);
    painter_.fillRect(QRectF(r.left, r.top, 1, r.height()), pen);
    painter_.fillRect(QRectF(r.right - 1, r.top, 1, r.height()), pen);
}

void VectorCanvas::ellipse(const Rect& r)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    // The pen's disc, and the brush's one pixel inside it when the two differ.
    const bool outlined = pen_ != brush_ && r.width() > 2 && r.height() > 2;
    QPainterPath outer;
    outer.addEllipse(rectF(r));
    painter_.fillPath(outer, toQColor(pen_));
    if (outlined) {
        QPainterPath inner;
        inner.addEllipse(QRectF(r.left + 1, r.top + 1, r.width() - 2, r.height() - 2));
        painter_.fillPath(inner, toQColor(brush_));
    }
}

void VectorCanvas::polygon(std::span<const Point> points)
{
    if (points.size() < 2)
        return;
    // The pen is centred on the lines between pixel centres.
    const std::vector<PointF> path = pixelCentrePath(points);
    if (path.size() < 2)
        return;
    // In one colour, concave too (the arrow), the outline moved out as the bitmap canvas fills it.
    if (pen_ != brush_ && !isConvexPolygon(path)) { // never one of the sign's shapes
        painter_.save();
        painter_.setPen(QPen(toQColor(pen_), 1.0));
        painter_.setBrush(toQColor(brush_));
        painter_.drawPath(closedPath(path));
        painter_.restore();
        return;
    }
    painter_.fillPath(closedPath(outsetPolygon(path, 0.5)), toQColor(pen_));
    if (pen_ != brush_) {
        const std::vector<PointF> inside = insetPolygon(path, 0.5);
        if (!inside.empty())
            painter_.fillPath(closedPath(inside), toQColor(brush_));
    }
}

void VectorCanvas::textOut(int x, int y, const QString& text)
{
    if (!hasText())
        return;
    fillRect({x, y, x + font_.lineWidth(text), y + font_.lineHeight()});
    if (text.isEmpty())
        return;
    // Real text, so a reader can select and search it; the baseline where the bitmap canvas puts it.
    const QPointF baseline(x, y + font_.metrics().ascent());
    if (textAsOutlines_) {
        QPainterPath outlines;
        outlines.addText(baseline, font_.font(), text);
        painter_.fillPath(outlines, toQColor(fontColor_));
        return;
    }
    painter_.save();
    painter_.setFont(font_.font());
    painter_.setPen(toQColor(fontColor_));
    painter_.drawText(baseline, text);
    painter_.restore();
}

void VectorCanvas::stretchDraw(const Rect& r, Bitmap& source)
{
    if (r.width() <= 0 || r.height() <= 0 || source.isEmpty())
        return;
    if (pictureDrawing_ && pictureDrawing_(painter_, rectF(r), source.transparent() ? ink_ : std::nullopt, source))
        return;
    const QImage image = keyedImage(source, ink_);
    if (image.isNull())
        return;
    painter_.drawImage(rectF(r), image);
}
