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

void drawZiravina(QPainter& p)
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

void drawHorlaveLatky(QPainter& p)
{
    // A flame over a drum of fuel.
    black(p, flame({20, 2, 60, 60}));
    black(p, roundedRect(22, 66, 56, 42, 4));
    for (double y : {79.0, 95.0})
        white(p, rect(22, y - 1.2, 56, 2.4));
}

void drawOxidujiciLatky(QPainter& p)
{
    // A flame over a ring, on the ground line.
    black(p, flame({18, 2, 64, 80}));
    const QPointF c(50, 76);
    white(p, circle(c, 21));
    black(p, circle(c, 17.5).subtracted(circle(c, 8.5)));
    black(p, rect(10, 99, 80, 9));
}

void drawTlakoveLahve(QPainter& p)
{
    // Two gas cylinders standing side by side, each with its valve.
    for (double x : {15.0, 55.0}) {
        QPainterPath body = roundedRect(x, 26, 30, 60, 14).united(rect(x, 50, 30, 58));
        black(p, body);
        white(p, rect(x, 44, 30, 2.4));
        // The valve under its cap.
        black(p, rect(x + 10, 18, 10, 10));
        black(p, roundedRect(x + 6, 3, 18, 17, 7));
    }
}

void drawNizkaTeplota(QPainter& p)
{
    // A snowflake: six arms, each with a pair of twigs.
    const QPointF c(50, 50);
    QPainterPath flake;
    for (int i = 0; i < 6; ++i) {
        const double angle = 90 + 60.0 * i;
        flake = flake.united(capsule(c, polar(c, 45, angle), 7));
        const QPointF fork = polar(c, 27, angle);
        for (double side : {-45.0, 45.0})
            flake = flake.united(capsule(fork, polar(fork, 14, angle + side), 6));
    }
    black(p, flake);
}

void drawLaseroveZareni(QPainter& p)
{
    // A burst of light where the beam comes from the left.
    const QPointF c(82, 45);
    black(p, circle(c, 11));
    for (int i = 0; i < 16; ++i) {
        const double angle = 22.5 * i;
        if (angle == 180)
            continue;
        const double length = i % 2 == 0 ? 33 : 24;
        black(p, capsule(polar(c, 16, angle), polar(c, length, angle), 4));
    }
    black(p, capsule({5, 45}, c, 6));
}

void drawMagnetickePole(QPainter& p)
{
    // A horseshoe magnet, its poles down, and the lines of its field below them.
    const QPointF c(50, 34);
    QPainterPath magnet = stroke(arc(c, 22, 0, 180), 17, Qt::FlatCap);
    magnet = magnet.united(rect(19.5, 34, 17, 34)).united(rect(63.5, 34, 17, 34));
    black(p, magnet);
    white(p, rect(19, 56, 62, 2.4));
    for (double r : {22.0, 34.0})
        black(p, stroke(arc({50, 72}, r, 180, 180), 4.5, Qt::FlatCap));
}

void drawNabijeniAkumulatoru(QPainter& p)
{
    // A battery with its two terminals, plus and minus.
    black(p, roundedRect(6, 24, 98, 60, 5));
    black(p, rect(18, 12, 18, 14));
    black(p, rect(74, 12, 18, 14));
    white(p, rect(17, 50, 22, 6).united(rect(25, 42, 6, 22)));
    white(p, rect(72, 50, 22, 6));
}

void drawNeionizujiciZareni(QPainter& p)
{
    // An aerial on its mast sending waves to both sides.
    const QPointF top(50, 36);
    black(p, polygon({{50, 40}, {62, 106}, {38, 106}}));
    white(p, polygon({{50, 60}, {55, 100}, {45, 100}}));
    black(p, circle(top, 7));
    for (double r : {16.0, 28.0, 40.0}) {
        black(p, stroke(arc(top, r, -40, 80), 5));
        black(p, stroke(arc(top, r, 140, 80), 5));
    }
}

void drawNebezpecneProZdravi(QPainter& p)
{
    // A person's head and chest with a star bursting in the chest.
    QPainterPath body(QPointF(4, 108));
    body.lineTo(6, 66);
    body.cubicTo(8, 52, 20, 46, 36, 44);
    body.lineTo(54, 44);
    body.cubicTo(70, 46, 82, 52, 84, 66);
    body.lineTo(86, 108);
    body.closeSubpath();
    body = fine(body).united(rect(38, 20, 14, 28)).united(ellipse({45, 22}, 15, 19));
    black(p, body);
    const QPointF c(45, 78);
    QPolygonF star;
    for (int i = 0; i < 16; ++i)
        star << polar(c, i % 2 == 0 ? 25 : 10, 90 + 22.5 * i);
    QPainterPath burst;
    burst.addPolygon(star);
    burst.closeSubpath();
    white(p, burst);
}

void drawNebezpecneProZivotniProstredi(QPainter& p)
{
    // A dead tree and a dead fish on the bank.
    QPainterPath tree = polygon({{28, 88}, {33, 24}, {38, 24}, {44, 88}});
    for (auto [a, b] : {std::pair{QPointF(35, 60), QPointF(12, 36)}, std::pair{QPointF(36, 48), QPointF(58, 22)},
                        std::pair{QPointF(35, 38), QPointF(22, 10)}, std::pair{QPointF(37, 68), QPointF(60, 54)},
                        std::pair{QPointF(22, 46), QPointF(6, 44)}, std::pair{QPointF(49, 33), QPointF(58, 36)}})
        tree = tree.united(capsule(a, b, 5.5));
    black(p, tree);
    QPainterPath fish = ellipse({84, 74}, 24, 12);
    fish = fish.united(polygon({{100, 74}, {117, 60}, {115, 88}}));
    black(p, fish);
    white(p, circle({70, 71}, 3.2));
    white(p, stroke(arc({78, 90}, 14, 62, 56), 2, Qt::FlatCap));
    black(p, rect(4, 90, 112, 6));
}
