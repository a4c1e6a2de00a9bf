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
