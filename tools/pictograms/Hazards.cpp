// Warning pictograms: they stand on the base of the warning triangle, so most keep their weight
// low and their top narrow.

#include "Figure.h"
#include "Motifs.h"
#include "Pictograms.h"
#include "Shapes.h"

#include <QTransform>
#include <array>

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
    // A burst of uneven rays around a bomb breaking apart, with fragments flying off.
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

    QTransform inward;
    inward.translate(c.x(), c.y());
    inward.scale(0.62, 0.62);
    inward.translate(-c.x(), -c.y());
    white(p, inward.map(outer));
    black(p, circle(c, 13));
    // Cracks across the bomb.
    white(p, polyline({{47, 46}, {54, 53}, {52, 60}, {60, 66}}, 2.2));
    white(p, polyline({{54, 53}, {63, 49}}, 2.2));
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
    black(p, bone({16, 66}, {84, 92}));
    blackOverGap(p, bone({84, 66}, {16, 92}), 2.2);

    QPainterPath skull = circle({50, 36}, 27);
    skull = skull.united(roundedRect(34, 46, 32, 30, 7));
    blackOverGap(p, skull, 2.5);
    white(p, ellipse({39.5, 39}, 7.5, 8.5));
    white(p, ellipse({60.5, 39}, 7.5, 8.5));
    white(p, polygon({{50, 49}, {45.5, 58}, {54.5, 58}}));
    for (double x : {42.0, 50.0, 58.0})
        white(p, rect(x - 1.2, 64, 2.4, 12));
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

}

void drawZieravina(QPainter& p)
{
    // Two tubes pour drops onto a surface, left, and a hand, right; both are eaten away.
    testTube(p, {10, 10}, -38);
    testTube(p, {110, 10}, 180 + 38);

    QPainterPath slab = rect(6, 70, 46, 16);
    black(p, slab);
    for (QPointF bite : {QPointF(24, 70), QPointF(38, 70)})
        white(p, circle(bite, 4.5));
    for (QPointF d : {QPointF(39, 42), QPointF(39, 58)})
        black(p, drop(d, 3.2));

    // The hand, palm down, fingers to the left, thumb on top.
    QPainterPath hand(QPointF(70, 72));
    hand.cubicTo(76, 69, 84, 69, 88, 68);
    hand.cubicTo(90, 62, 95, 60, 100, 62);
    hand.cubicTo(104, 63, 108, 64, 116, 64);
    hand.lineTo(116, 86);
    hand.lineTo(72, 86);
    hand.cubicTo(62, 86, 62, 74, 70, 72);
    hand.closeSubpath();
    black(p, hand);
    white(p, polyline({{72, 79}, {86, 79}}, 1.6));
    white(p, circle({82, 70}, 4));
    for (QPointF d : {QPointF(81, 42), QPointF(81, 56)})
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
    pose.head = {33, 15};
    pose.shoulder = {43, 31};
    pose.hip = {58, 56};
    pose.backArm = {{30, 38}, {18, 30}};
    pose.frontArm = {{57, 22}, {70, 14}};
    pose.backLeg = {{70, 72}, {86, 78}};
    pose.frontLeg = {{78, 47}, {95, 40}};
    drawFigure(p, pose, {8, 13, 9.5, 2.2});
    black(p, rect(4, 84, 112, 5));
    // Slip marks behind the sliding foot.
    black(p, capsule({98, 76}, {108, 74}, 3));
    black(p, capsule({98, 70}, {106, 66}, 3));
}

void drawVozik(QPainter& p)
{
    // A fork-lift truck facing right: counterweight, seat and driver under the guard, mast and forks.
    const QPointF rearWheel(28, 72), frontWheel(78, 72);
    QPainterPath body = polygon({{6, 70}, {6, 44}, {14, 38}, {64, 38}, {90, 52}, {92, 70}});
    black(p, body);
    for (QPointF w : {rearWheel, frontWheel}) {
        blackOverGap(p, circle(w, 13), 2.5);
        white(p, circle(w, 4.5));
    }
    // Overhead guard.
    black(p, polyline({{20, 38}, {26, 6}, {64, 6}, {70, 38}}, 4));
    // Driver.
    black(p, circle({48, 15}, 5.5));
    black(p, polyline({{44, 24}, {40, 36}}, 8));
    black(p, polyline({{45, 26}, {56, 30}, {60, 24}}, 4.5));
    // Mast, carriage and forks.
    black(p, rect(94, 4, 6, 80));
    black(p, rect(102, 44, 5, 40));
    black(p, rect(102, 79, 16, 5));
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
