/*
 * Builds drawing parts in two ways: some functions return a path in the caller's coordinates and
 * leave the painting to the caller, others paint straight onto the given painter. Most shapes are
 * first laid out at fixed coordinates, then moved and scaled by a QTransform, whose calls take
 * effect on a point in reverse order of writing. The standing person's two functions share the
 * same trunk, arm and placement helpers, so a painted figure and its outline coincide.
 */
#include "Motifs.h"

#include "Shapes.h"

#include <QTransform>
#include <algorithm>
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

    // The hollow ends at y = 92 while the outer contour reaches 100, which leaves a solid foot
    // under it.
    QPainterPath inner(QPointF(51, 92));
    inner.cubicTo(37, 92, 30, 82, 32, 71);
    inner.cubicTo(34, 60, 44, 54, 47, 40);
    inner.cubicTo(52, 52, 60, 56, 66, 66);
    inner.cubicTo(72, 78, 65, 92, 51, 92);
    inner.closeSubpath();
    return shapes::fine(outer).subtracted(shapes::fine(inner));
}

} // namespace

QPainterPath flame(const QRectF& box)
{
    QTransform t;
    // Points are scaled first and moved second. The two scales are independent, so the flame
    // stretches with the box: in a box at (8, 6) sized 34 x 54 the tip (58, 0) lands on (27.72,
    // 6).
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
    // The negative sweep runs from the right side through the bottom to the left; a positive one
    // would go over the top. With r = 11 and the centre at y = 44 the drop spans 17.6 to 55.
    path.arcTo(QRectF(x - r, y - r, 2 * r, 2 * r), 0, -180);
    path.cubicTo(x - r, y - 0.9 * r, x - 0.3 * r, y - 1.5 * r, x, y - 2.4 * r);
    path.closeSubpath();
    return shapes::fine(path);
}

QPainterPath arrowHead(QPointF from, QPointF tip, double width)
{
    // Only the direction from `from` matters, not its distance, but the points must differ because
    // the vector is divided by its length. The head is as deep as it is wide.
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

QPainterPath signArrow(QPointF tail, QPointF tip, double shaft, double head)
{
    const QPointF d = tip - tail;
    const QPointF along = d / std::hypot(d.x(), d.y());
    const QPointF across(-along.y(), along.x());
    // The shaft stops here, so tail and tip must lie more than head / 2 apart. For a tail at (0,
    // 0), a tip at (100, 0) and a head of 60, the base is at x = 70 and the corners at y = -30 and
    // 30.
    const QPointF base = tip - along * (head / 2);
    QPainterPath path(tail + across * (shaft / 2));
    path.lineTo(base + across * (shaft / 2));
    path.lineTo(base + across * (head / 2));
    path.lineTo(tip);
    path.lineTo(base - across * (head / 2));
    path.lineTo(base - across * (shaft / 2));
    path.lineTo(tail - across * (shaft / 2));
    path.closeSubpath();
    return path;
}

QPainterPath bust(double headY)
{
    QPainterPath shoulders(QPointF(11, 96));
    shoulders.lineTo(14, 84);
    shoulders.cubicTo(16, 76, 24, 72, 38, 70);
    shoulders.lineTo(62, 70);
    shoulders.cubicTo(76, 72, 84, 76, 86, 84);
    shoulders.lineTo(89, 96);
    shoulders.closeSubpath();
    // The neck runs from the head's centre to y = 72, two units into the shoulders, so the union
    // leaves no seam; headY must stay below 72.
    QPainterPath body = shapes::fine(shoulders).united(shapes::rect(42, headY, 16, 72 - headY));
    return body.united(shapes::ellipse({50, headY}, 19, 24));
}

namespace {

// Maps the figure's origin, the centre of its head, to `head`; scaling leaves that point fixed.
QTransform placed(QPointF head, double scale)
{
    QTransform t;
    t.translate(head.x(), head.y());
    t.scale(scale, scale);
    return t;
}

QPainterPath personTrunk()
{
    QPainterPath trunk = shapes::circle({0, 0}, 8.5).united(shapes::roundedRect(-11, 12, 22, 36, 5));
    for (double x : {-4.5, 4.5})
        trunk = trunk.united(shapes::capsule({x, 46}, {x, 82}, 8.5));
    return trunk;
}

QPainterPath personArm(double x) { return shapes::capsule({x, 16}, {x, 44}, 7); }

} // namespace

void drawStandingPerson(QPainter& p, QPointF head, double scale)
{
    const QTransform t = placed(head, scale);
    shapes::black(p, t.map(personTrunk()));
    // The arms come after the trunk because their white border has to cover its edge. The path is
    // already mapped, so the border width must be scaled separately.
    for (double x : {-16.0, 16.0})
        shapes::blackOverGap(p, t.map(personArm(x)), 1.8 * scale);
}

QPainterPath standingPersonOutline(QPointF head, double scale)
{
    // No gap is cut here, yet head, trunk and arms remain separate pieces of one path: the head
    // ends at y = 8.5 and the trunk starts at 12.
    return placed(head, scale).map(personTrunk().united(personArm(-16)).united(personArm(16)));
}

void drawPointingHand(QPainter& p, const QTransform& place)
{
    using namespace shapes;
    // The back of the hand and the forefinger, the other three fingers curled under it, parted
    // by thin white lines, and the cuff of the sleeve.
    QPainterPath hand = roundedRect(-46, -5, 26, 25, 7).united(capsule({-30, 0}, {-3.5, 0}, 7));
    hand = hand.united(roundedRect(-34, 3, 19, 19, 6));
    black(p, place.map(hand));
    // The lines run past the fist's right edge at x = -15, so they part the fingers right to the
    // end; the first, at y = 5, clears the forefinger, which ends at 3.5.
    for (double y : {5.0, 10.5, 16.0})
        white(p, place.map(capsule({-30, y}, {-10, y}, 1.4)));
    blackOverGap(p, place.map(rect(-64, -4, 18, 26)), 2);
}

QPainterPath handset(const QRectF& box)
{
    using namespace shapes;
    // The grip is an arc; the cups at its ends face down, across it.
    const QPointF c(50, 88);
    const double r = 62;
    QPainterPath grip = stroke(arc(c, r, 48, 84), 13, Qt::FlatCap);
    for (double angle : {48.0, 132.0}) {
        QTransform t;
        const QPointF end = polar(c, r, angle);
        t.translate(end.x(), end.y());
        // Turns each cup towards the arc's centre: by 42 degrees at the right end and by -42 at
        // the left.
        t.rotate(90 - angle);
        grip = grip.united(t.map(roundedRect(-13, -6, 26, 30, 7)));
    }
    const QRectF drawn = grip.boundingRect();
    // The smaller ratio keeps the whole handset inside the box without distorting it. The bounds
    // are measured after the cups are joined, so they count too.
    const double scale = std::min(box.width() / drawn.width(), box.height() / drawn.height());
    QTransform fit;
    fit.translate(box.center().x(), box.center().y());
    fit.scale(scale, scale);
    fit.translate(-drawn.center().x(), -drawn.center().y());
    return fit.map(grip);
}

void drawTap(QPainter& p)
{
    using namespace shapes;
    // The parts overlap slightly, as the pipe reaches x = 26 and the body starts at 24, so
    // antialiased edges leave no seam. Position and size come only from the painter's transform.
    black(p, rect(4, 15, 22, 10));
    black(p, roundedRect(24, 11, 24, 18, 4));
    black(p, rect(33, 7, 6, 5));
    black(p, capsule({26, 7}, {46, 7}, 5));
    QPainterPath spout(QPointF(44, 20));
    spout.lineTo(54, 20);
    spout.cubicTo(60, 20, 62, 24, 62, 30);
    spout.lineTo(62, 36);
    // The flat cap ends the spout exactly at y = 36; a square or round one would extend it by half
    // the stroke width.
    black(p, stroke(spout, 9, Qt::FlatCap));
}
