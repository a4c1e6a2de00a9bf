// Warning pictograms. In the warning triangle the sign stands them on the triangle's base.

#include "Figure.h"
#include "Motifs.h"
#include "Pictograms.h"
#include "Shapes.h"

#include <QTransform>
#include <array>
#include <cmath>

using namespace shapes;

void drawVystrahaObecna(QPainter& p)
{
    // A bar narrowing downwards, rounded at both ends, and the dot.
    QPainterPath bar = polygon({{13.5, 16}, {36.5, 16}, {31, 80}, {19, 80}});
    bar = bar.united(circle({25, 16}, 11.5)).united(circle({25, 80}, 6));
    black(p, bar);
    black(p, circle({25, 103}, 10.5));
}

void drawElektrina(QPainter& p)
{
    // A zigzag bolt of even width ending in an arrow head.
    const QPointF a(50, 4), b(22, 58), c(52, 50), d(30, 94);
    QPainterPath line(a);
    line.lineTo(b);
    line.lineTo(c);
    line.lineTo(d);
    black(p, stroke(line, 10, Qt::FlatCap, Qt::MiterJoin));
    black(p, arrowHead(c, d + (d - c) * 0.5, 26));
}

void drawOhen(QPainter& p)
{
    black(p, flame({16, 4, 68, 84}));
    black(p, rect(10, 94, 80, 11));
}

void drawVybuch(QPainter& p)
{
    // A burst of uneven rays.
    const QPointF c(55, 54);
    constexpr std::array<double, 14> kRays = {46, 36, 44, 40, 47, 35, 42, 45, 37, 44, 39, 46, 36, 43};
    QPolygonF burst;
    for (size_t i = 0; i < kRays.size(); ++i) {
        const double angle = 90 + 360.0 * static_cast<double>(i) / kRays.size();
        burst << polar(c, kRays[i], angle) << polar(c, 22, angle + 180.0 / kRays.size());
    }
    QPainterPath outer;
    outer.addPolygon(burst);
    outer.closeSubpath();
    black(p, outer);

    // Inside it a white burst and a black one again, as a blast seen head on.
    for (auto [scale, inner] : {std::pair{0.64, true}, std::pair{0.34, false}}) {
        QTransform t;
        t.translate(c.x(), c.y());
        t.scale(scale, scale);
        t.translate(-c.x(), -c.y());
        if (inner)
            white(p, t.map(outer));
        else
            black(p, t.map(outer));
    }
}

void drawJed(QPainter& p)
{
    // Crossed bones behind the skull.
    auto bone = [](QPointF a, QPointF b) {
        const QPointF along = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
        const QPointF across(-along.y(), along.x());
        QPainterPath path = capsule(a, b, 7.5);
        for (QPointF end : {a, b})
            for (double side : {-1.0, 1.0})
                path = path.united(circle(end + across * (side * 4.2), 5.2));
        return path;
    };
    black(p, bone({16, 62}, {84, 87}));
    blackOverGap(p, bone({84, 62}, {16, 87}), 2.2);

    QPainterPath skull = circle({50, 32}, 26);
    skull = skull.united(roundedRect(34, 42, 32, 30, 7));
    blackOverGap(p, skull, 2.5);
    white(p, ellipse({39.5, 35}, 7.5, 8.5));
    white(p, ellipse({60.5, 35}, 7.5, 8.5));
    white(p, polygon({{50, 45}, {45.5, 54}, {54.5, 54}}));
    for (double x : {42.0, 50.0, 58.0})
        white(p, rect(x - 1.2, 60, 2.4, 12));
}

namespace {

// A test tube with its closed end at `bottom`, tilted by `angle` degrees (counter-clockwise from
// the right), the liquid filling its end near the mouth as it pours.
void testTube(QPainter& p, QPointF bottom, double angle)
{
    QTransform t;
    t.translate(bottom.x(), bottom.y());
    t.rotate(-angle);
    const QPainterPath body = rect(0, -7, 36, 14).united(circle({0, 0}, 7));
    const QPainterPath inside = rect(0, -4.2, 38, 8.4).united(circle({0, 0}, 4.2));
    black(p, t.map(body));
    white(p, t.map(inside));
    black(p, t.map(rect(22, -4.2, 14, 8.4)));
}

} // namespace

void drawZieravina(QPainter& p)
{
    // Two tubes pour drops onto a surface, left, and a hand, right; both are eaten away.
    testTube(p, {14, 10}, -38);
    testTube(p, {106, 10}, 180 + 38);

    QPainterPath slab = rect(6, 70, 46, 16);
    black(p, slab);
    for (QPointF bite : {QPointF(28, 70), QPointF(42, 70)})
        white(p, circle(bite, 4.5));
    for (QPointF d : {QPointF(42, 42), QPointF(42, 58)})
        black(p, drop(d, 3.2));

    // The hand seen from above, lying flat: palm, four fingers to the left, the thumb apart.
    QPainterPath hand = roundedRect(84, 63, 22, 25, 6).united(rect(100, 67, 18, 19));
    const double fingers[4][2] = {{66.5, 67}, {63.5, 73}, {64.5, 79}, {68.5, 85}};
    for (const auto& f : fingers)
        hand = hand.united(capsule({f[0], f[1]}, {88, f[1]}, 5.6));
    hand = hand.united(capsule({95, 66}, {87, 54}, 6.4));
    black(p, hand);
    for (double y : {70.0, 76.0, 82.0})
        white(p, rect(60, y - 0.4, 26, 0.8));
    white(p, circle({77, 64.5}, 3.2));
    for (QPointF d : {QPointF(77, 42), QPointF(77, 56)})
        black(p, drop(d, 3.2));
}

void drawRadiace(QPainter& p)
{
    // The trefoil: a centre disc of radius r and three blades from 1.5 r to 5 r, 60 degrees wide.
    const QPointF c(50, 52);
    const double r = 9;
    black(p, circle(c, r));
    for (double middle : {30.0, 150.0, 270.0}) {
        const double start = middle - 30;
        QPainterPath blade = arc(c, 5 * r, start, 60);
        blade.arcTo(QRectF(c.x() - 1.5 * r, c.y() - 1.5 * r, 3 * r, 3 * r), start + 60, -60);
        blade.closeSubpath();
        black(p, blade);
    }
}

void drawBiologickeRiziko(QPainter& p)
{
    // Three crescents open outwards, overlapping at the centre, with a small hole there and a
    // ring that shows inside each crescent. Drawn in units of the symbol, then scaled.
    const double s = 1.75;
    const QPointF c(50, 54);
    auto at = [&](double distance, double angle) { return polar(c, distance * s, angle); };

    QPainterPath crescents;
    QPainterPath hollows;
    for (double angle : {90.0, 210.0, 330.0}) {
        const QPainterPath outer = circle(at(11, angle), 15 * s);
        const QPainterPath hollow = circle(at(16, angle), 10.5 * s);
        crescents = crescents.united(outer.subtracted(hollow));
        hollows = hollows.united(hollow);
    }
    QPainterPath cuts = circle(c, 3 * s);
    for (double angle : {90.0, 210.0, 330.0})
        cuts = cuts.united(capsule(c, at(6.5, angle), 1.1 * s));
    crescents = crescents.subtracted(cuts);

    QPainterPath ring = circle(c, 16.5 * s).subtracted(circle(c, 13 * s));
    QPainterPath shown;
    for (double angle : {90.0, 210.0, 330.0})
        shown = shown.united(circle(at(16, angle), 9.2 * s));
    black(p, crescents);
    black(p, ring.intersected(shown));
}

void drawKluzkaPodlaha(QPainter& p)
{
    // A person falling backwards, one foot thrown up, on the floor line.
    Pose pose;
    pose.head = {30, 19};
    pose.shoulder = {41, 34};
    pose.hip = {58, 56};
    pose.backArm = {{27, 45}, {14, 40}};
    pose.frontArm = {{55, 24}, {68, 24}};
    pose.backLeg = {{70, 72}, {88, 79}};
    pose.frontLeg = {{78, 46}, {97, 36}};
    drawFigure(p, pose, {8, 13, 9.5, 2.2});
    black(p, rect(4, 84, 112, 5));
}

void drawVozik(QPainter& p)
{
    // A fork-lift truck facing right: counterweight, seat and driver under the guard, mast and forks.
    const QPointF rearWheel(26, 72), frontWheel(74, 72);
    QPainterPath body = polygon({{5, 72}, {5, 46}, {12, 38}, {62, 38}, {86, 46}, {88, 72}});
    black(p, body);
    for (QPointF w : {rearWheel, frontWheel}) {
        blackOverGap(p, circle(w, 13), 2.5);
        white(p, circle(w, 4.5));
    }
    // Overhead guard, the driver at the steering wheel.
    black(p, polyline({{18, 38}, {24, 6}, {62, 6}, {68, 38}}, 4));
    black(p, circle({44, 15}, 5.5));
    black(p, polyline({{41, 24}, {38, 36}}, 8));
    black(p, polyline({{42, 26}, {52, 31}, {57, 27}}, 4.5));
    black(p, capsule({56, 23}, {61, 33}, 3.5));
    // Mast, tilted by its cylinder, and the raised carriage with the forks.
    black(p, rect(91, 3, 7, 81));
    black(p, capsule({84, 48}, {92, 44}, 4));
    black(p, rect(100, 40, 5, 32));
    black(p, polygon({{100, 66}, {117, 67.5}, {117, 70}, {100, 72}}));
    black(p, rect(98, 50, 2, 4));
}

void drawHorkyPovrch(QPainter& p)
{
    // Three waves of heat rising from a hot plate.
    for (double x : {27.0, 50.0, 73.0}) {
        QPainterPath wave(QPointF(x, 74));
        wave.cubicTo(x + 9, 66, x + 9, 56, x, 48);
        wave.cubicTo(x - 9, 40, x - 9, 30, x, 22);
        wave.cubicTo(x + 5, 17, x + 6, 13, x + 5, 8);
        black(p, stroke(wave, 7));
    }
    black(p, rect(8, 82, 84, 12));
}

void drawZaveseneBremeno(QPainter& p)
{
    // A load hanging from a crane hook on two slings.
    black(p, rect(50, 4, 6, 20));
    QPainterPath hook(QPointF(53, 22));
    hook.lineTo(53, 32);
    hook.arcTo(QRectF(37, 24, 16, 16), 0, -200);
    black(p, stroke(hook, 6));
    black(p, polyline({{15, 64}, {45, 41}, {75, 64}}, 3));
    black(p, rect(12, 64, 66, 40));
    white(p, rect(12, 77, 66, 1.8));
    white(p, rect(12, 90, 66, 1.8));
}
