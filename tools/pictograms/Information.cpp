// Safety, fire-fighting and information pictograms.

#include "Figure.h"
#include "Motifs.h"
#include "Pictograms.h"
#include "Shapes.h"

using namespace shapes;

void drawPrvniPomoc(QPainter& p) { black(p, rect(35, 8, 30, 84).united(rect(8, 35, 84, 30))); }

void drawHasiciPristroj(QPainter& p)
{
    // The cylinder, its valve with the lever and carrying handle, and the hose with its nozzle.
    black(p, roundedRect(22, 38, 36, 76, 12).united(rect(22, 100, 36, 14)));
    black(p, rect(33, 27, 14, 14));
    black(p, roundedRect(28, 21, 24, 8, 2));
    black(p, capsule({36, 21}, {60, 9}, 5));
    black(p, capsule({46, 26}, {64, 23}, 4.5));
    QPainterPath hose(QPointF(30, 25));
    hose.cubicTo(12, 26, 10, 40, 11, 56);
    hose.lineTo(11, 80);
    black(p, stroke(hose, 5, Qt::FlatCap));
    black(p, polygon({{8, 80}, {14, 80}, {16, 96}, {6, 96}}));
    white(p, rect(22, 56, 36, 3));
}

void drawNouzovyVychod(QPainter& p)
{
    // A person running out through a door.
    black(p, stroke(rect(80, 6, 32, 80), 5, Qt::SquareCap, Qt::MiterJoin));
    Pose pose;
    pose.head = {56, 13};
    pose.shoulder = {50, 27};
    pose.hip = {41, 50};
    pose.backArm = {{36, 32}, {27, 42}};
    pose.frontArm = {{62, 36}, {71, 28}};
    pose.backLeg = {{26, 62}, {10, 64}};
    pose.frontLeg = {{58, 58}, {56, 80}};
    drawFigure(p, pose, {7.5, 13, 9.5, 2});
}

void drawPitnaVoda(QPainter& p)
{
    // A tap from the wall, water running into a glass.
    black(p, rect(4, 15, 22, 10));
    black(p, roundedRect(24, 11, 24, 18, 4));
    black(p, rect(33, 7, 6, 5));
    black(p, capsule({26, 7}, {46, 7}, 5));
    QPainterPath spout(QPointF(44, 20));
    spout.lineTo(54, 20);
    spout.cubicTo(60, 20, 62, 24, 62, 30);
    spout.lineTo(62, 36);
    black(p, stroke(spout, 9, Qt::FlatCap));
    for (double y : {48.0, 60.0})
        black(p, drop({62, y}, 3));
    QPainterPath glass = polygon({{40, 68}, {84, 68}, {78.5, 106}, {45.5, 106}});
    QPainterPath inside = polygon({{44.5, 68}, {79.5, 68}, {74.5, 102}, {49.5, 102}});
    black(p, glass.subtracted(inside));
    black(p, inside.intersected(rect(0, 82, 90, 30)));
}

void drawBezbarierovyPristup(QPainter& p)
{
    // A person seated in a wheelchair, facing right.
    black(p, stroke(arc({42, 68}, 24, 95, 285), 7, Qt::FlatCap));
    black(p, circle({38, 12}, 9));
    QPainterPath body = capsule({38, 30}, {40, 58}, 13);
    body = body.united(capsule({40, 58}, {66, 58}, 11));
    body = body.united(polyline({{66, 58}, {72, 84}, {84, 84}}, 9));
    blackOverGap(p, body, 2.5);
    blackOverGap(p, capsule({40, 38}, {62, 38}, 8), 2);
}

void drawToalety(QPainter& p)
{
    // A man and a woman, side by side, parted by a line.
    black(p, circle({30, 12}, 8.5));
    black(p, roundedRect(19, 24, 22, 36, 5));
    for (double x : {14.0, 46.0})
        blackOverGap(p, capsule({x, 28}, {x, 56}, 7), 1.8);
    for (double x : {25.5, 34.5})
        black(p, capsule({x, 58}, {x, 94}, 8.5));

    black(p, rect(58.5, 2, 3, 96));

    black(p, circle({90, 12}, 8.5));
    QPainterPath dress = polygon({{82, 24}, {98, 24}, {110, 70}, {70, 70}});
    black(p, dress.united(roundedRect(80, 24, 20, 16, 5)));
    for (auto [a, b] : {std::pair{QPointF(76, 28), QPointF(70, 52)}, std::pair{QPointF(104, 28), QPointF(110, 52)}})
        blackOverGap(p, capsule(a, b, 7), 1.8);
    for (double x : {85.5, 94.5})
        black(p, capsule({x, 68}, {x, 94}, 7.5));
}
