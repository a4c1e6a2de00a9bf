// Protective equipment: a head seen from the front wearing it, or the piece itself.

#include "Pictograms.h"
#include "Shapes.h"

using namespace shapes;

namespace {

// Head, neck and shoulders seen from the front; the head's centre is at (50, headY).
void bust(QPainter& p, double headY)
{
    QPainterPath shoulders(QPointF(11, 96));
    shoulders.lineTo(14, 84);
    shoulders.cubicTo(16, 76, 24, 72, 38, 70);
    shoulders.lineTo(62, 70);
    shoulders.cubicTo(76, 72, 84, 76, 86, 84);
    shoulders.lineTo(89, 96);
    shoulders.closeSubpath();
    QPainterPath body = shoulders.united(rect(42, headY, 16, 72 - headY));
    body = body.united(ellipse({50, headY}, 19, 24));
    black(p, body);
}

} // namespace

void drawOchranaOci(QPainter& p)
{
    bust(p, 40);
    // Goggles: a frame round both eyes, the strap running to the sides of the head.
    QPainterPath frame = roundedRect(26, 30, 48, 17, 7);
    blackOverGap(p, frame, 2.2);
    white(p, roundedRect(29.5, 33, 18, 11, 4));
    white(p, roundedRect(52.5, 33, 18, 11, 4));
}

void drawOchranaSluchu(QPainter& p)
{
    bust(p, 40);
    // Ear defenders: a band over the head and a cup over each ear.
    blackOverGap(p, stroke(arc({50, 40}, 25.5, 0, 180), 5.5, Qt::FlatCap), 2.2);
    blackOverGap(p, roundedRect(21, 29, 12, 25, 5), 2.2);
    blackOverGap(p, roundedRect(67, 29, 12, 25, 5), 2.2);
}

void drawOchranaHlavy(QPainter& p)
{
    bust(p, 44);
    // A hard hat: the dome with a ridge and the brim.
    QPainterPath dome(QPointF(28, 33));
    dome.cubicTo(28, 16, 38, 6, 50, 6);
    dome.cubicTo(62, 6, 72, 16, 72, 33);
    dome.closeSubpath();
    QPainterPath hat = dome.united(roundedRect(20, 30, 60, 7, 3.5));
    blackOverGap(p, hat, 2.2);
    white(p, roundedRect(47.5, 9, 5, 19, 2.5));
}

void drawOchranaDychadel(QPainter& p)
{
    bust(p, 40);
    // A half mask over nose and mouth with a filter on each side of it.
    QPainterPath mask(QPointF(50, 41));
    mask.cubicTo(57, 41, 61, 50, 60, 57);
    mask.cubicTo(59, 63, 54, 67, 50, 67);
    mask.cubicTo(46, 67, 41, 63, 40, 57);
    mask.cubicTo(39, 50, 43, 41, 50, 41);
    mask.closeSubpath();
    blackOverGap(p, mask, 2.2);
    for (double y : {55.0, 59.0, 63.0})
        white(p, capsule({46.5, y}, {53.5, y}, 1.6));
    for (double x : {36.0, 64.0})
        blackOverGap(p, circle({x, 62}, 7), 2.2);
    for (double x : {36.0, 64.0})
        white(p, circle({x, 62}, 2.8));
}

void drawOchranaRukou(QPainter& p)
{
    // A glove: palm, four fingers, the thumb to the side and the cuff.
    QPainterPath glove = roundedRect(28, 44, 40, 42, 10);
    const double fingers[4][3] = {{33, 22, 9.5}, {43, 12, 10}, {53, 14, 10}, {63, 26, 9}};
    for (const auto& f : fingers)
        glove = glove.united(capsule({f[0], 54}, {f[0], f[1]}, f[2]));
    glove = glove.united(capsule({34, 74}, {14, 50}, 11));
    black(p, glove);
    for (double x : {38.0, 48.0, 58.0})
        white(p, capsule({x, 30}, {x, 48}, 1.6));
    blackOverGap(p, roundedRect(26, 88, 44, 18, 3), 1.8);
}

void drawOchranaNohou(QPainter& p)
{
    // A safety boot from the side: the shaft, the toe cap and the thick sole.
    QPainterPath boot(QPointF(12, 78));
    boot.lineTo(14, 8);
    boot.lineTo(46, 8);
    boot.lineTo(48, 42);
    boot.cubicTo(56, 48, 74, 50, 92, 54);
    boot.cubicTo(104, 57, 110, 64, 110, 72);
    boot.lineTo(110, 78);
    boot.closeSubpath();
    black(p, boot);
    white(p, rect(13, 16, 34, 2.4));
    QPainterPath cap(QPointF(86, 78));
    cap.cubicTo(84, 68, 86, 58, 90, 53);
    white(p, stroke(cap, 2.4, Qt::FlatCap));
    blackOverGap(p, roundedRect(10, 80, 102, 9, 2), 1.2);
    black(p, rect(10, 80, 102, 9));
}
