// Warnings of the workplace: falls, trips, crushing and a dog. The sign stands them on the base
// of its triangle.

#include "Figure.h"
#include "Motifs.h"
#include "Pictograms.h"
#include "Shapes.h"

#include <QTransform>

using namespace shapes;

void drawNebezpeciZakopnuti(QPainter& p)
{
    // A person stumbling forward, the trailing foot caught on a low obstacle.
    black(p, rect(18, 68, 18, 16));
    Pose pose;
    pose.head = {88, 26};
    pose.shoulder = {76, 38};
    pose.hip = {56, 56};
    pose.backArm = {{78, 54}, {92, 60}};
    pose.frontArm = {{92, 40}, {106, 34}};
    pose.backLeg = {{46, 66}, {34, 62}};
    pose.frontLeg = {{74, 68}, {82, 82}};
    drawFigure(p, pose, {8, 13, 9.5, 2.2});
    black(p, rect(4, 84, 112, 5));
}

void drawVolnaHloubka(QPainter& p)
{
    // A person toppling head first over the edge of a floor, arms reaching down.
    black(p, rect(4, 34, 30, 72));
    Pose pose;
    pose.head = {88, 74};
    pose.shoulder = {76, 64};
    pose.hip = {56, 52};
    pose.backArm = {{68, 80}, {62, 94}};
    pose.frontArm = {{78, 84}, {76, 100}};
    pose.backLeg = {{44, 38}, {30, 30}};
    pose.frontLeg = {{60, 34}, {50, 22}};
    drawFigure(p, pose, {8, 13, 9.5, 2.2});
}

void drawNebezpeciSkripnutiRukou(QPainter& p)
{
    // A hand between the jaws of a press, the upper jaw coming down.
    black(p, signArrow({62, 2}, {62, 22}, 7, 18));
    black(p, rect(40, 25, 56, 22));
    black(p, rect(40, 74, 56, 28));
    // The hand lying flat, seen from above, its fingers to the right, between the jaws.
    QPainterPath hand = roundedRect(14, 50, 26, 22, 6).united(rect(2, 53, 18, 17));
    const double fingers[4][2] = {{78, 53}, {84, 58.5}, {82, 64}, {76, 69.5}};
    for (const auto& f : fingers)
        hand = hand.united(capsule({34, f[1]}, {f[0], f[1]}, 5));
    hand = hand.united(capsule({28, 52}, {40, 44}, 6));
    blackOverGap(p, hand, 1.8);
}

void drawPadajiciPredmety(QPainter& p)
{
    // Bricks falling on a person's head.
    drawStandingPerson(p, {45, 46}, 0.68);
    for (auto [c, angle] : {std::pair{QPointF(24, 18), 24.0}, std::pair{QPointF(64, 22), -18.0}}) {
        QTransform t;
        t.translate(c.x(), c.y());
        t.rotate(angle);
        black(p, t.map(rect(-13, -8, 26, 16)));
        for (double x : {-7.0, 7.0})
            black(p, t.map(capsule({x, -13}, {x, -19}, 3)));
    }
}

void drawPozorPes(QPainter& p)
{
    // A dog standing, facing right: body, neck and head with pointed ears, legs and tail.
    QPainterPath dog = roundedRect(22, 32, 64, 26, 12);
    dog = dog.united(polygon({{70, 36}, {86, 16}, {102, 26}, {88, 50}}));
    dog = dog.united(circle({94, 24}, 11));
    dog = dog.united(polygon({{96, 15}, {117, 26}, {115, 33}, {96, 35}}));
    dog = dog.united(polygon({{84, 20}, {87, 3}, {97, 16}}));
    for (auto [a, b, c] : {std::tuple{QPointF(82, 50), QPointF(84, 68), QPointF(88, 84)},
                           std::tuple{QPointF(72, 50), QPointF(70, 68), QPointF(72, 84)},
                           std::tuple{QPointF(38, 50), QPointF(40, 68), QPointF(44, 84)},
                           std::tuple{QPointF(28, 50), QPointF(22, 66), QPointF(26, 84)}})
        dog = dog.united(polyline({a, b, c}, 8));
    QPainterPath tail(QPointF(26, 38));
    tail.cubicTo(16, 34, 10, 26, 8, 14);
    dog = dog.united(stroke(tail, 7));
    black(p, dog);
    white(p, circle({97, 21}, 2));
}
