// Escape routes, first aid and fire-fighting equipment: what the sign points people to.

#include "Figure.h"
#include "Motifs.h"
#include "Pictograms.h"
#include "Shapes.h"

#include <QTransform>

using namespace shapes;

namespace {

// The running person with the door, as the emergency exit shows them, in the left part of a
// picture 66 high, facing right (or left, mirrored, in the right part); the arrow beside them.
void escapeRoute(QPainter& p, bool mirrored, QPointF tail, QPointF tip)
{
    const double s = 0.7;
    QTransform t;
    if (mirrored) {
        t.translate(118 + 4 * s, 3 - 3.5 * s);
        t.scale(-s, s);
    } else {
        t.translate(2 - 4 * s, 3 - 3.5 * s);
        t.scale(s, s);
    }
    p.save();
    p.setTransform(t, true);
    drawNouzovyVychod(p);
    p.restore();
    black(p, signArrow(tail, tip, 12, 30));
}

void cross(QPainter& p, QPointF c, double size, double gap)
{
    const double w = size / 3;
    blackOverGap(
        p, rect(c.x() - size / 2, c.y() - w / 2, size, w).united(rect(c.x() - w / 2, c.y() - size / 2, w, size)), gap);
}

} // namespace

void drawUnikovaCestaDoleva(QPainter& p) { escapeRoute(p, true, {34, 33}, {2, 33}); }

void drawUnikovaCestaDoprava(QPainter& p) { escapeRoute(p, false, {86, 33}, {118, 33}); }

void drawUnikovaCestaNahoru(QPainter& p) { escapeRoute(p, false, {101, 63}, {101, 3}); }

void drawUnikovaCestaDolu(QPainter& p) { escapeRoute(p, false, {101, 3}, {101, 63}); }

void drawShromazdiste(QPainter& p)
{
    // People gathered in the middle, arrows from the four corners pointing at them.
    for (double x : {30.0, 55.0, 80.0})
        drawStandingPerson(p, {x, 34}, 0.6);
    const QPointF c(55, 55);
    for (QPointF corner : {QPointF(4, 4), QPointF(106, 4), QPointF(4, 106), QPointF(106, 106)})
        black(p, signArrow(corner, corner + (c - corner) * 0.27, 7, 18));
}

void drawDefibrilator(QPainter& p)
{
    // A heart struck by a bolt, and the cross of first aid.
    QPainterPath heart = circle({30, 42}, 23).united(circle({66, 42}, 23));
    heart = heart.united(polygon({{9, 51}, {48, 96}, {87, 51}, {48, 36}}));
    black(p, heart);
    white(p, polygon({{54, 26}, {34, 62}, {47, 62}, {40, 86}, {64, 50}, {51, 50}, {62, 26}}));
    cross(p, {84, 16}, 26, 3);
}

void drawOcniSprcha(QPainter& p)
{
    // An eye, and two jets of water rising to it from their nozzles.
    QPainterPath eye(QPointF(8, 36));
    eye.cubicTo(28, 6, 72, 6, 92, 36);
    eye.cubicTo(72, 66, 28, 66, 8, 36);
    eye.closeSubpath();
    QTransform inner;
    inner.translate(50, 36);
    inner.scale(0.8, 0.7);
    inner.translate(-50, -36);
    black(p, eye);
    white(p, inner.map(eye));
    black(p, circle({50, 36}, 14));
    white(p, circle({45, 31}, 4));
    // The basin and its nozzle, two jets rising from it to the eye.
    QPainterPath basin(QPointF(18, 86));
    basin.lineTo(82, 86);
    basin.cubicTo(80, 94, 70, 98, 50, 98);
    basin.cubicTo(30, 98, 20, 94, 18, 86);
    basin.closeSubpath();
    black(p, basin);
    black(p, rect(45, 76, 10, 12));
    for (double side : {-1.0, 1.0}) {
        QPainterPath jet(QPointF(50 + side * 2, 76));
        jet.cubicTo(50 + side * 8, 64, 50 + side * 18, 58, 50 + side * 22, 56);
        black(p, stroke(jet, 4));
    }
}

void drawNouzovaSprcha(QPainter& p)
{
    // A person standing under a shower head on its pipe, the water falling on them.
    black(p, polyline({{10, 108}, {10, 8}, {52, 8}}, 5));
    black(p, polygon({{46, 8}, {58, 8}, {64, 20}, {40, 20}}));
    black(p, capsule({10, 44}, {24, 44}, 4));
    for (double x : {42.0, 52.0, 62.0})
        black(p, capsule({x, 25}, {x + (x - 52) * 0.2, 31}, 3));
    drawStandingPerson(p, {52, 46}, 0.66);
}

void drawNouzovyTelefon(QPainter& p)
{
    // A telephone handset and the cross of first aid.
    black(p, handset({4, 40, 80, 56}));
    cross(p, {80, 20}, 28, 3);
}

void drawNositka(QPainter& p)
{
    // A stretcher on its legs with a person lying on it.
    black(p, capsule({4, 46}, {116, 46}, 6));
    for (double x : {28.0, 92.0})
        black(p, polyline({{x - 8, 70}, {x, 46}, {x + 8, 70}}, 4.5));
    black(p, circle({26, 30}, 8.5));
    black(p, capsule({40, 34}, {98, 34}, 13));
}

void drawZachrannyKruh(QPainter& p)
{
    // A life ring with four bands round it.
    const QPointF c(50, 50);
    const QPainterPath ring = circle(c, 46).subtracted(circle(c, 24));
    black(p, ring);
    for (double angle : {45.0, 135.0}) {
        QTransform t;
        t.translate(c.x(), c.y());
        t.rotate(angle);
        white(p, ring.intersected(t.map(rect(-50, -7, 100, 14))));
    }
    black(p, stroke(circle(c, 44), 4));
    black(p, stroke(circle(c, 26), 4));
}

void drawPozarniHydrant(QPainter& p)
{
    // A hose reel on the wall, the hose running off it to the nozzle.
    const QPointF c(42, 42);
    black(p, circle(c, 38));
    white(p, circle(c, 32));
    black(p, circle(c, 27).subtracted(circle(c, 21)));
    black(p, circle(c, 16).subtracted(circle(c, 10)));
    black(p, circle(c, 5));
    QPainterPath hose(QPointF(42, 80));
    hose.cubicTo(42, 92, 60, 94, 74, 90);
    black(p, stroke(hose, 7, Qt::FlatCap));
    black(p, polygon({{72, 85}, {90, 82}, {98, 88}, {90, 94}, {74, 95}}));
}

void drawNadzemniHydrant(QPainter& p)
{
    // A pillar hydrant: cap, body with an outlet on either side, and its foot.
    QPainterPath body = roundedRect(22, 30, 36, 70, 3);
    QPainterPath cap(QPointF(18, 32));
    cap.cubicTo(18, 18, 28, 12, 40, 12);
    cap.cubicTo(52, 12, 62, 18, 62, 32);
    cap.closeSubpath();
    body = body.united(fine(cap)).united(rect(35, 4, 10, 10));
    body = body.united(roundedRect(6, 46, 18, 16, 3)).united(roundedRect(56, 46, 18, 16, 3));
    black(p, body);
    white(p, rect(18, 32, 44, 2.4));
    for (double x : {12.0, 68.0})
        white(p, circle({x, 54}, 3.2));
    black(p, rect(14, 98, 52, 10));
}

void drawTlacitkoPozarnihoPoplachu(QPainter& p)
{
    // A finger pressing the button of the call point, and the fire it reports.
    black(p, stroke(roundedRect(42, 22, 54, 54, 4), 5));
    black(p, circle({69, 49}, 12));
    QTransform t;
    t.translate(60, 58);
    t.rotate(-35);
    t.scale(0.8, 0.8);
    drawPointingHand(p, t);
    black(p, flame({4, 2, 30, 38}));
}

void drawPozarniTelefon(QPainter& p)
{
    // A telephone handset and a fire.
    black(p, handset({4, 44, 80, 52}));
    black(p, flame({64, 4, 30, 40}));
}

void drawPozarniZebrik(QPainter& p)
{
    // A ladder and a fire beside it.
    QPainterPath ladder = capsule({12, 4}, {12, 106}, 6).united(capsule({46, 4}, {46, 106}, 6));
    for (int i = 0; i < 6; ++i)
        ladder = ladder.united(rect(12, 14 + 16.5 * i, 34, 5));
    black(p, ladder);
    black(p, flame({58, 58, 30, 48}));
}
