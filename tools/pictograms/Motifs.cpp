#include "Motifs.h"

#include <QTransform>
#include <cmath>

namespace {

// The flame drawn in a 100 x 100 box: an outer contour with a tongue on either side of the
// tip, less an inner tongue.
QPainterPath unitFlame()
{
    QPainterPath outer(QPointF(50, 100));
    outer.cubicTo(22, 100, 5, 84, 6, 62);
    outer.cubicTo(7, 46, 16, 34, 20, 20);
    outer.cubicTo(28, 30, 32, 40, 33, 50);
    outer.cubicTo(33, 30, 42, 14, 58, 0);
    outer.cubicTo(60, 16, 68, 28, 72, 40);
    outer.cubicTo(75, 34, 78, 28, 79, 18);
    outer.cubicTo(90, 34, 96, 50, 94, 66);
    outer.cubicTo(92, 86, 76, 100, 50, 100);
    outer.closeSubpath();

    QPainterPath inner(QPointF(51, 92));
    inner.cubicTo(37, 92, 30, 82, 32, 71);
    inner.cubicTo(34, 60, 44, 54, 47, 40);
    inner.cubicTo(52, 52, 60, 56, 66, 66);
    inner.cubicTo(72, 78, 65, 92, 51, 92);
    inner.closeSubpath();
    return outer.subtracted(inner);
}

} // namespace

QPainterPath flame(const QRectF& box)
{
    QTransform t;
    t.translate(box.left(), box.top());
    t.scale(box.width() / 100.0, box.height() / 100.0);
    return t.map(unitFlame());
}

QPainterPath drop(QPointF centre, double r)
{
    const double x = centre.x();
    const double y = centre.y();
    QPainterPath path(QPointF(x, y - 2.4 * r));
    path.cubicTo(x + 0.3 * r, y - 1.5 * r, x + r, y - 0.9 * r, x + r, y);
    path.arcTo(QRectF(x - r, y - r, 2 * r, 2 * r), 0, -180);
    path.cubicTo(x - r, y - 0.9 * r, x - 0.3 * r, y - 1.5 * r, x, y - 2.4 * r);
    path.closeSubpath();
    return path;
}

QPainterPath arrowHead(QPointF from, QPointF tip, double width)
{
    const QPointF d = tip - from;
    const double length = std::hypot(d.x(), d.y());
    const QPointF along = d / length;
    const QPointF across(-along.y(), along.x());
    const QPointF base = tip - along * width;
    QPainterPath path(tip);
    path.lineTo(base + across * (width / 2));
    path.lineTo(base - across * (width / 2));
    path.closeSubpath();
    return path;
}
