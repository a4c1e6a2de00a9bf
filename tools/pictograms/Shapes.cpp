#include "Shapes.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>
#include <cmath>
#include <numbers>

namespace shapes {

namespace {

// Curves are cut into straight pieces at this many times their size, and scaled back.
constexpr double kFine = 20;

} // namespace

QPainterPath fine(const QPainterPath& path)
{
    const QTransform up = QTransform::fromScale(kFine, kFine);
    const QTransform down = QTransform::fromScale(1 / kFine, 1 / kFine);
    QPainterPath result;
    result.setFillRule(path.fillRule());
    for (const QPolygonF& piece : path.toSubpathPolygons(up))
        result.addPolygon(down.map(piece));
    return result;
}

QPainterPath circle(QPointF centre, double radius) { return ellipse(centre, radius, radius); }

QPainterPath ellipse(QPointF centre, double rx, double ry)
{
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return fine(path);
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
    return fine(path);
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
    // Drawn at kFine times the size, so that the round ends are cut finely (see fine()).
    const QTransform up = QTransform::fromScale(kFine, kFine);
    QPainterPathStroker stroker;
    stroker.setWidth(width * kFine);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(join);
    stroker.setCurveThreshold(0.5); // as fine as the cutting of curves in fine()
    // The stroker's outline overlaps itself at joins; simplified() makes it one clean region.
    return QTransform::fromScale(1 / kFine, 1 / kFine).map(stroker.createStroke(up.map(path)).simplified());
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

void black(QPainter& p, const QPainterPath& path) { p.fillPath(fine(path), Qt::black); }

void white(QPainter& p, const QPainterPath& path) { p.fillPath(fine(path), Qt::white); }

void blackOverGap(QPainter& p, const QPainterPath& path, double gap)
{
    // Mitred: the outline of a fine shape has a corner at every short piece, and round joins
    // would add an arc at each.
    p.fillPath(stroke(path, 2 * gap, Qt::FlatCap, Qt::MiterJoin), Qt::white);
    p.fillPath(fine(path), Qt::black);
}

} // namespace shapes
