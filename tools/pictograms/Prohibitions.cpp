// Prohibition pictograms: only the thing that is forbidden; the sign adds the ring and the bar.

#include "Figure.h"
#include "Motifs.h"
#include "Pictograms.h"
#include "Shapes.h"

#include <QTransform>

using namespace shapes;

void drawZakazKoureni(QPainter& p)
{
    // A lit cigarette with its filter, smoke curling up from the burning end.
    black(p, rect(6, 46, 92, 17));
    white(p, rect(28, 46, 1.8, 17));
    white(p, rect(88, 46, 1.8, 17));
    QPainterPath smoke(QPointF(95, 40));
    smoke.cubicTo(87, 32, 103, 24, 95, 15);
    smoke.cubicTo(91, 10, 95, 6, 99, 3);
    black(p, stroke(smoke, 4.5));
    QPainterPath wisp(QPointF(86, 39));
    wisp.cubicTo(79, 31, 91, 26, 85, 18);
    black(p, stroke(wisp, 3.5));
}

void drawZakazOtevrenehoOhne(QPainter& p)
{
    // A burning match.
    black(p, flame({20, 4, 40, 46}));
    black(p, ellipse({40, 63}, 8.5, 10.5));
    black(p, rect(35.5, 68, 9, 38));
}

void drawZakazVstupu(QPainter& p)
{
    // A person walking.
    Pose pose;
    pose.head = {39, 12};
    pose.shoulder = {36, 32};
    pose.hip = {33, 63};
    pose.backArm = {{26, 47}, {17, 59}};
    pose.frontArm = {{45, 47}, {53, 60}};
    pose.backLeg = {{26, 87}, {14, 108}};
    pose.frontLeg = {{45, 86}, {52, 110}};
    drawFigure(p, pose, {9.5, 16, 11.5, 2.4});
}

void drawZakazMobilu(QPainter& p)
{
    // A mobile phone with its screen and keys.
    black(p, roundedRect(9, 6, 42, 98, 8));
    white(p, capsule({24, 13}, {36, 13}, 2.2));
    white(p, roundedRect(15, 20, 30, 32, 2.5));
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            white(p, roundedRect(15.5 + col * 10.5, 58 + row * 10, 8, 6.5, 1.5));
}

void drawZakazHaseniVodou(QPainter& p)
{
    // A bucket pouring water on a fire.
    QTransform t;
    t.translate(12, 18);
    t.rotate(40);
    black(p, t.map(polygon({{0, -10}, {26, -14}, {26, 14}, {0, 10}})));
    black(p, t.map(roundedRect(24, -16, 5, 32, 2)));
    for (QPointF d : {QPointF(42, 44), QPointF(51, 38), QPointF(49, 52), QPointF(58, 46)})
        black(p, drop(d, 2.8));
    black(p, flame({52, 50, 42, 46}));
}

void drawNespinatPracujeSe(QPainter& p)
{
    // A hand reaching for the lever of a switch.
    black(p, roundedRect(6, 50, 46, 46, 5));
    white(p, capsule({29, 62}, {29, 84}, 9));
    black(p, capsule({29, 78}, {29, 30}, 8));
    black(p, roundedRect(21, 14, 16, 22, 5));
    QTransform mirrored;
    mirrored.translate(36, 22);
    mirrored.rotate(180);
    mirrored.scale(1, -1);
    drawPointingHand(p, mirrored);
}

void drawZakazJidlaAPiti(QPainter& p)
{
    // A cup with a straw, and a burger.
    black(p, polygon({{8, 34}, {46, 34}, {41, 94}, {13, 94}}));
    black(p, roundedRect(6, 28, 42, 8, 2));
    black(p, polyline({{30, 30}, {34, 10}, {44, 6}}, 4));
    white(p, rect(10, 52, 36, 2.4));

    QPainterPath bun(QPointF(56, 58));
    bun.cubicTo(56, 40, 70, 34, 81, 34);
    bun.cubicTo(92, 34, 106, 40, 106, 58);
    bun.closeSubpath();
    black(p, bun);
    black(p, roundedRect(54, 62, 54, 8, 4));
    black(p, roundedRect(56, 74, 50, 16, 6));
}

void drawZakazDotyku(QPainter& p)
{
    // An open hand, fingers up, on its wrist.
    QPainterPath hand = roundedRect(22, 44, 42, 40, 11);
    const double fingers[4][3] = {{28, 20, 9.5}, {39, 10, 10}, {50, 12, 10}, {60, 22, 9}};
    for (const auto& f : fingers)
        hand = hand.united(capsule({f[0], 54}, {f[0], f[1]}, f[2]));
    hand = hand.united(capsule({56, 76}, {80, 50}, 11));
    hand = hand.united(polygon({{28, 78}, {58, 78}, {56, 108}, {30, 108}}));
    black(p, hand);
    for (double x : {33.5, 44.5, 55.0})
        white(p, capsule({x, 28}, {x, 48}, 1.6));
}

void drawZakazVstupuSKardiostimulatorem(QPainter& p)
{
    // A person's head and chest with the pacemaker under the skin, its lead to the heart.
    QPainterPath body(QPointF(4, 108));
    body.lineTo(6, 66);
    body.cubicTo(8, 52, 20, 46, 36, 44);
    body.lineTo(54, 44);
    body.cubicTo(70, 46, 82, 52, 84, 66);
    body.lineTo(86, 108);
    body.closeSubpath();
    body = fine(body).united(rect(38, 20, 14, 28)).united(ellipse({45, 22}, 15, 19));
    black(p, body);
    white(p, roundedRect(50, 58, 26, 20, 4));
    black(p, polyline({{53, 68}, {58, 68}, {61, 61}, {65, 75}, {68, 68}, {73, 68}}, 2.4));
    white(p, polyline({{56, 78}, {50, 88}, {40, 92}}, 2.4));
}

void drawZakazFotografovani(QPainter& p)
{
    // A camera from the front: body, finder, release button, flash and the lens.
    black(p, roundedRect(6, 24, 98, 58, 8));
    black(p, roundedRect(38, 12, 34, 16, 4));
    black(p, rect(14, 17, 14, 9));
    const QPointF lens(55, 53);
    white(p, circle(lens, 22));
    black(p, circle(lens, 16.5));
    white(p, circle(lens + QPointF(-5, -5), 4.5));
    white(p, roundedRect(82, 31, 15, 9, 2));
}

void drawZakazKovovychPredmetu(QPainter& p)
{
    // A wrist watch and a key.
    const QPointF face(34, 50);
    black(p, roundedRect(23, 4, 22, 92, 6));
    white(p, circle(face, 23));
    black(p, circle(face, 20).subtracted(circle(face, 15)));
    black(p, polyline({face + QPointF(0, -10), face, face + QPointF(7, 4)}, 3));
    black(p, circle({57, 50}, 3.5).united(rect(54, 47, 4, 6)));

    const QPointF bow(84, 24);
    black(p, circle(bow, 16).subtracted(circle(bow, 6.5)));
    black(p, rect(80, 38, 8, 58));
    black(p, rect(88, 74, 12, 7));
    black(p, rect(88, 86, 9, 7));
}

void drawZakazKoupani(QPainter& p)
{
    // A swimmer's head and arm above the waves.
    black(p, circle({44, 38}, 10));
    black(p, polyline({{58, 52}, {72, 24}, {92, 30}}, 9));
    black(p, capsule({30, 56}, {62, 52}, 12));
    for (double y : {66.0, 82.0}) {
        QPainterPath wave(QPointF(6, y));
        for (int i = 0; i < 6; ++i) {
            const double x = 6 + i * 18;
            wave.cubicTo(x + 4.5, y - 6, x + 13.5, y - 6, x + 18, y);
        }
        black(p, stroke(wave, 5));
    }
}

void drawJizdniKolo(QPainter& p)
{
    // A bicycle from the side.
    const QPointF rear(26, 56), front(94, 56), crank(54, 56), seat(44, 26), head(84, 28);
    for (QPointF hub : {rear, front}) {
        black(p, stroke(circle(hub, 20), 5));
        black(p, circle(hub, 3.5));
    }
    QPainterPath frame = polyline({rear, crank, seat, rear}, 5);
    frame = frame.united(polyline({crank, head, front}, 5));
    frame = frame.united(capsule(seat + QPointF(2, 4), head + QPointF(-2, 4), 5));
    frame = frame.united(capsule(seat, {42, 18}, 5));
    frame = frame.united(capsule(head, {82, 16}, 5));
    black(p, frame);
    black(p, roundedRect(32, 13, 20, 6, 3));
    black(p, capsule({76, 15}, {90, 15}, 5));
    black(p, circle(crank, 6));
    black(p, capsule(crank, {60, 66}, 4));
}

void drawZakazPouzitiVytahuPriPozaru(QPainter& p)
{
    // The lift, and a fire beside it.
    QTransform t;
    t.translate(0, 4);
    t.scale(0.9, 0.9);
    p.save();
    p.setTransform(t, true);
    drawVytah(p);
    p.restore();
    black(p, flame({78, 62, 30, 44}));
}
