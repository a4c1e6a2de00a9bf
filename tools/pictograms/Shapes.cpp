#include "Shapes.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <cmath>
#include <numbers>

namespace shapes {

QPainterPath circle(QPointF centre, double radius) { return ellipse(centre, radius, radius); }

QPainterPath ellipse(QPointF centre, double rx, double ry)
{
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

QPainterPath rect(double x, double y, double w, double h)
{
    QPainterPath path;
    path.addRect(x, y, w, h);
    return path;
}

QPainterPath roundedRect(double x, double y, double w, double h, double radius)
{
    QPainterPath path;
    path.addRoundedRect(x, y, w, h, radius, radius);
    return path;
}

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

QPainterPath stroke(const QPainterPath& path, double width, Qt::PenCapStyle cap, Qt::PenJoinStyle join)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(join);
    // The stroker's outline overlaps itself at joins; simplified() makes it one clean region.
    return stroker.createStroke(path).simplified();
}

QPainterPath capsule(QPointF a, QPointF b, double width)
{
    QPainterPath line(a);
    line.lineTo(b);
    return stroke(line, width);
}

QPainterPath polyline(std::initializer_list<QPointF> points, double width)
{
    QPainterPath line;
    bool first = true;
    for (QPointF point : points) {
        if (first)
            line.moveTo(point);
        else
            line.lineTo(point);
        first = false;
    }
    return stroke(line, width);
}

QPainterPath arc(QPointF centre, double radius, double startDeg, double spanDeg)
{
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath path;
    path.arcMoveTo(box, startDeg);
    path.arcTo(box, startDeg, spanDeg);
    return path;
}

QPointF polar(QPointF centre, double distance, double angleDeg)
{
    const double a = angleDeg * std::numbers::pi / 180.0;
    return {centre.x() + distance * std::cos(a), centre.y() - distance * std::sin(a)};
}

void black(QPainter& p, const QPainterPath& path) { p.fillPath(path, Qt::black); }

void white(QPainter& p, const QPainterPath& path) { p.fillPath(path, Qt::white); }

void blackOverGap(QPainter& p, const QPainterPath& path, double gap)
{
    p.fillPath(stroke(path, 2 * gap), Qt::white);
    p.fillPath(path, Qt::black);
}

} // namespace shapes
