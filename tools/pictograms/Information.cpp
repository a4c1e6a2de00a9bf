// Safety, fire-fighting and information pictograms.

#include "Figure.h"
#include "Motifs.h"
#include "Pictograms.h"
#include "Shapes.h"

#include <algorithm>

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
    // A person running out through a door. The door last: the white gap around the hand reaches
    // a little past the frame's edge, and drawn over the frame it would cut a notch into it.
    Pose pose;
    pose.head = {56, 13};
    pose.shoulder = {50, 27};
    pose.hip = {41, 50};
    pose.backArm = {{36, 32}, {27, 42}};
    pose.frontArm = {{62, 36}, {71, 28}};
    pose.backLeg = {{26, 62}, {10, 64}};
    pose.frontLeg = {{58, 58}, {56, 80}};
    drawFigure(p, pose, {7.5, 13, 9.5, 2});
    black(p, stroke(rect(80, 6, 32, 80), 5, Qt::SquareCap, Qt::MiterJoin));
}

void drawPitnaVoda(QPainter& p)
{
    // A tap from the wall, water running into a glass.
    drawTap(p);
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

namespace {

void man(QPainter& p, double dx)
{
    black(p, circle({30 + dx, 12}, 8.5));
    black(p, roundedRect(19 + dx, 24, 22, 36, 5));
    for (double x : {14.0, 46.0})
        blackOverGap(p, capsule({x + dx, 28}, {x + dx, 56}, 7), 1.8);
    for (double x : {25.5, 34.5})
        black(p, capsule({x + dx, 58}, {x + dx, 94}, 8.5));
}

void woman(QPainter& p, double dx)
{
    black(p, circle({90 + dx, 12}, 8.5));
    QPainterPath dress = polygon({{82 + dx, 24}, {98 + dx, 24}, {110 + dx, 70}, {70 + dx, 70}});
    black(p, dress.united(roundedRect(80 + dx, 24, 20, 16, 5)));
    for (auto [a, b] : {std::pair{QPointF(76, 28), QPointF(70, 52)}, std::pair{QPointF(104, 28), QPointF(110, 52)}})
        blackOverGap(p, capsule(a + QPointF(dx, 0), b + QPointF(dx, 0), 7), 1.8);
    for (double x : {85.5, 94.5})
        black(p, capsule({x + dx, 68}, {x + dx, 94}, 7.5));
}

} // namespace

void drawToalety(QPainter& p)
{
    // A man and a woman, side by side, parted by a line.
    man(p, 0);
    black(p, rect(58.5, 2, 3, 96));
    woman(p, 0);
}

void drawToaletyMuzi(QPainter& p) { man(p, 0); }

void drawToaletyZeny(QPainter& p) { woman(p, -60); }

void drawHlavniVypinacElektriny(QPainter& p)
{
    // The sign of a power switch, and a bolt.
    const QPointF c(44, 56);
    black(p, stroke(arc(c, 32, 120, 300), 10));
    black(p, capsule({44, 10}, {44, 52}, 10));
    QTransform t;
    t.translate(78, 4);
    t.scale(0.44, 0.44);
    p.save();
    p.setTransform(t, true);
    drawElektrina(p);
    p.restore();
}

namespace {

// A pipe across the picture with a valve in it.
void pipeWithValve(QPainter& p)
{
    black(p, rect(4, 70, 102, 16));
    black(p, roundedRect(40, 62, 34, 32, 5));
    black(p, rect(53, 46, 8, 18));
    for (double x : {12.0, 98.0})
        white(p, rect(x - 1.2, 70, 2.4, 16));
}

} // namespace

void drawHlavniUzaverPlynu(QPainter& p)
{
    // A gas flame over the pipe, its ball valve's lever along the pipe.
    pipeWithValve(p);
    black(p, capsule({57, 44}, {102, 44}, 9));
    black(p, flame({8, 6, 34, 54}));
}

void drawHlavniUzaverVody(QPainter& p)
{
    // A drop of water over the pipe, its valve turned by a hand wheel.
    pipeWithValve(p);
    const QPointF wheel(57, 26);
    black(p, stroke(circle(wheel, 20), 6));
    black(p, capsule(wheel + QPointF(-18, 0), wheel + QPointF(18, 0), 5));
    black(p, capsule(wheel + QPointF(0, -18), wheel + QPointF(0, 18), 5));
    black(p, circle(wheel, 6));
    black(p, drop({20, 44}, 11));
}

void drawParkoviste(QPainter& p)
{
    // The letter P.
    QPainterPath outer = rect(12, 6, 34, 60).united(ellipse({46, 36}, 26, 30)).united(rect(12, 6, 20, 90));
    QPainterPath hole = rect(32, 22, 14, 28).united(ellipse({46, 36}, 12, 14).intersected(rect(46, 0, 20, 100)));
    black(p, outer.subtracted(hole));
}

void drawVytah(QPainter& p)
{
    // The lift car with two people in it, the arrows up and down above it.
    black(p, polygon({{22, 4}, {34, 20}, {10, 20}}));
    black(p, polygon({{68, 20}, {56, 4}, {80, 4}}));
    black(p, stroke(rect(6, 28, 78, 78), 5, Qt::SquareCap, Qt::MiterJoin));
    for (double x : {32.0, 58.0})
        drawStandingPerson(p, {x, 44}, 0.6);
}

void drawSchody(QPainter& p)
{
    // A person walking up a flight of stairs, one foot on each of two steps.
    QPainterPath steps(QPointF(4, 98));
    for (int i = 0; i < 5; ++i) {
        steps.lineTo(4 + 24 * i, 92 - 12 * i);
        steps.lineTo(std::min(28.0 + 24 * i, 106.0), 92 - 12 * i);
    }
    steps.lineTo(106, 98);
    steps.closeSubpath();
    black(p, steps);
    // The walking person of the prohibition of entry, the front foot lifted onto the next step.
    Pose pose;
    pose.head = {39, 12};
    pose.shoulder = {36, 32};
    pose.hip = {33, 63};
    pose.backArm = {{26, 47}, {17, 59}};
    pose.frontArm = {{45, 47}, {53, 60}};
    pose.backLeg = {{26, 87}, {14, 108}};
    pose.frontLeg = {{55, 67}, {57, 90}};
    p.save();
    p.translate(30, 0.4);
    p.scale(0.7, 0.7);
    drawFigure(p, pose, {9.5, 16, 11.5, 2.4});
    p.restore();
}

void drawSatna(QPainter& p)
{
    // A coat hanger.
    QPainterPath hook(QPointF(55, 30));
    hook.lineTo(55, 22);
    hook.arcTo(QRectF(48, 8, 14, 14), -90, 270);
    black(p, stroke(hook, 5));
    black(p, polyline({{55, 30}, {8, 66}, {102, 66}, {55, 30}}, 6));
}

void drawInformace(QPainter& p)
{
    // A lower-case i.
    black(p, circle({25, 14}, 11));
    black(p, rect(15, 32, 20, 66).united(rect(6, 32, 14, 10)).united(rect(6, 94, 38, 12)));
}

void drawKuchynka(QPainter& p)
{
    // A steaming cup on its saucer.
    black(p, roundedRect(18, 44, 52, 40, 10).united(rect(18, 44, 52, 20)));
    black(p, stroke(roundedRect(62, 52, 20, 20, 8), 6));
    black(p, roundedRect(8, 86, 80, 7, 3.5));
    for (double x : {32.0, 46.0, 60.0}) {
        QPainterPath steam(QPointF(x, 38));
        steam.cubicTo(x - 6, 30, x + 6, 22, x, 12);
        black(p, stroke(steam, 4));
    }
}

void drawJidelna(QPainter& p)
{
    // A fork and a knife side by side.
    QPainterPath fork = capsule({34, 50}, {34, 94}, 9).united(roundedRect(20, 30, 28, 24, 8));
    for (double x : {22.5, 30.0, 38.0, 45.5})
        fork = fork.united(capsule({x, 34}, {x, 6}, 5));
    black(p, fork);
    QPainterPath blade(QPointF(70, 56));
    blade.lineTo(70, 12);
    blade.cubicTo(74, 6, 82, 6, 82, 20);
    blade.lineTo(82, 56);
    blade.closeSubpath();
    black(p, fine(blade).united(capsule({75, 54}, {75, 94}, 9)));
}

void drawSprchy(QPainter& p)
{
    // A shower head on its pipe with the water falling from it.
    black(p, polyline({{92, 106}, {92, 10}, {56, 10}, {56, 22}}, 6));
    black(p, polygon({{50, 20}, {62, 20}, {78, 40}, {34, 40}}));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 5; ++col) {
            const double x = 38 + col * 9 + (col - 2) * row * 3;
            const double y = 48 + row * 18;
            black(p, capsule({x, y}, {x + (col - 2) * 1.5, y + 9}, 3.5));
        }
}

void drawWifi(QPainter& p)
{
    // A dot and three arcs spreading from it.
    const QPointF c(50, 78);
    black(p, circle(c, 8));
    for (double r : {24.0, 42.0, 60.0})
        black(p, stroke(arc(c, r, 45, 90), 11));
}

void drawOdpadkovyKos(QPainter& p)
{
    // A waste bin with its lid and handle.
    black(p, polygon({{16, 30}, {74, 30}, {68, 106}, {22, 106}}));
    black(p, roundedRect(10, 18, 70, 9, 3));
    black(p, stroke(roundedRect(34, 6, 22, 16, 5), 4.5));
    for (double x : {33.0, 45.0, 57.0})
        white(p, capsule({x, 40}, {x + (x - 45) * 0.08, 96}, 4));
}

void drawTelefon(QPainter& p) { black(p, handset({4, 20, 92, 60})); }

void drawKamerovySystem(QPainter& p)
{
    // A surveillance camera on its bracket on the wall, looking down to the left.
    black(p, rect(106, 14, 10, 44));
    QTransform t;
    t.translate(62, 34);
    t.rotate(18);
    QPainterPath camera = roundedRect(-46, -14, 80, 28, 5);
    camera = camera.united(rect(-56, -10, 12, 20));
    black(p, t.map(camera));
    white(p, t.map(rect(-46, -8, 2.4, 16)));
    black(p, polyline({{66, 46}, {78, 64}, {106, 40}}, 6));
}
