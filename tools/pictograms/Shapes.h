#pragma once
// Shared building blocks of the pictograms: strokes turned into outlines, simple shapes, and
// the filling of shapes in black or white. Every pictogram is drawn in black on white with the
// painter's coordinates in design units (see Pictograms.h).

#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <initializer_list>

namespace shapes {

// Qt turns curves into straight pieces in its outlines and boolean operations with a tolerance
// of about a quarter of a unit: in design units, round ends would show corners at print size,
// where a unit is some fifty pixels. The shapes here are therefore straight pieces already, cut
// finely enough, and a curve of a path of one's own is passed through fine() before a boolean
// operation; black() and white() pass what they fill through it too.
QPainterPath fine(const QPainterPath& path);

QPainterPath circle(QPointF centre, double radius);
QPainterPath ellipse(QPointF centre, double rx, double ry);
QPainterPath rect(double x, double y, double w, double h);
QPainterPath roundedRect(double x, double y, double w, double h, double radius);
QPainterPath polygon(std::initializer_list<QPointF> points);

// The outline of a path drawn with a pen of the given width.
QPainterPath stroke(const QPainterPath& path, double width, Qt::PenCapStyle cap = Qt::RoundCap,
                    Qt::PenJoinStyle join = Qt::RoundJoin);
// A straight bar with round ends from a to b.
QPainterPath capsule(QPointF a, QPointF b, double width);
// A bar through the points in turn, with round ends and joins.
QPainterPath polyline(std::initializer_list<QPointF> points, double width);

// An arc of the circle around `centre`, from `startDeg` turning `spanDeg` (degrees counter-clockwise,
// 0 pointing right, as QPainterPath::arcTo counts them), as an open path.
QPainterPath arc(QPointF centre, double radius, double startDeg, double spanDeg);

// The point at `angleDeg` (counter-clockwise from the right, y down on screen) and `distance`.
QPointF polar(QPointF centre, double distance, double angleDeg);

void black(QPainter& p, const QPainterPath& path);
void white(QPainter& p, const QPainterPath& path);
// Black, after a white border of `gap` around it: keeps a shape apart from what lies under it.
void blackOverGap(QPainter& p, const QPainterPath& path, double gap);

} // namespace shapes
