// Protective equipment: a head seen from the front wearing it, or the piece itself.

#include "Motifs.h"
#include "Pictograms.h"
#include "Shapes.h"

#include <QTransform>

using namespace shapes;

void drawOchranaOci(QPainter& p)
{
    black(p, bust(40));
    // Goggles: a frame round both eyes, the strap running to the sides of the head.
    QPainterPath frame = roundedRect(26, 30, 48, 17, 7);
    blackOverGap(p, frame, 2.2);
    white(p, roundedRect(29.5, 33, 18, 11, 4));
    white(p, roundedRect(52.5, 33, 18, 11, 4));
}

void drawOchranaSluchu(QPainter& p)
{
    black(p, bust(40));
    // Ear defenders: a band over the head and a cup over each ear.
    blackOverGap(p, stroke(arc({50, 40}, 25.5, 0, 180), 5.5, Qt::FlatCap), 2.2);
    blackOverGap(p, roundedRect(21, 29, 12, 25, 5), 2.2);
    blackOverGap(p, roundedRect(67, 29, 12, 25, 5), 2.2);
}

void drawOchranaHlavy(QPainter& p)
{
    black(p, bust(44));
    // A hard hat: the dome with a ridge and the brim.
    QPainterPath dome(QPointF(28, 33));
    dome.cubicTo(28, 16, 38, 6, 50, 6);
    dome.cubicTo(62, 6, 72, 16, 72, 33);
    dome.closeSubpath();
    QPainterPath hat = fine(dome).united(roundedRect(20, 30, 60, 7, 3.5));
    blackOverGap(p, hat, 2.2);
    white(p, roundedRect(47.5, 9, 5, 19, 2.5));
}

void drawOchranaDychadel(QPainter& p)
{
    black(p, bust(40));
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

void drawOchrannyStitObliceje(QPainter& p)
{
    black(p, bust(44));
    // A clear visor hanging from a head band: its edge shows as a line with a white border.
    blackOverGap(p, roundedRect(28, 20, 44, 8, 3), 2.2);
    QPainterPath visor(QPointF(26, 28));
    visor.lineTo(24, 60);
    visor.cubicTo(26, 72, 38, 78, 50, 78);
    visor.cubicTo(62, 78, 74, 72, 76, 60);
    visor.lineTo(74, 28);
    blackOverGap(p, stroke(visor, 3.2), 2.2);
    black(p, rect(22, 26, 56, 4));
}

void drawReflexniVesta(QPainter& p)
{
    // A vest with a V neck, open at the front, two bands of reflective tape round it and two up
    // over the shoulders.
    QPainterPath half(QPointF(50, 52));
    half.lineTo(40, 6);
    half.lineTo(26, 6);
    half.cubicTo(26, 24, 20, 34, 10, 38);
    half.lineTo(10, 106);
    half.lineTo(50, 106);
    half.closeSubpath();
    QTransform mirror;
    mirror.translate(100, 0);
    mirror.scale(-1, 1);
    half = fine(half);
    black(p, half.united(mirror.map(half)));
    white(p, rect(49, 52, 2, 56));
    for (double y : {70.0, 88.0})
        white(p, rect(10, y, 80, 6));
    for (double x : {31.0, 63.0})
        white(p, rect(x, 6, 6, 64));
}

void drawOchrannyOdev(QPainter& p)
{
    // A long coat with its sleeves, collar and buttons.
    QPainterPath half(QPointF(50, 40));
    half.lineTo(38, 6);
    half.lineTo(18, 12);
    half.lineTo(6, 26);
    half.lineTo(4, 84);
    half.lineTo(16, 84);
    half.lineTo(18, 40);
    half.lineTo(20, 106);
    half.lineTo(50, 106);
    half.closeSubpath();
    QTransform mirror;
    mirror.translate(100, 0);
    mirror.scale(-1, 1);
    black(p, half.united(mirror.map(half)));
    white(p, rect(49, 40, 2, 68));
    white(p, capsule({38, 6}, {50, 40}, 2.4));
    white(p, capsule({62, 6}, {50, 40}, 2.4));
    for (double y : {54.0, 70.0, 86.0})
        white(p, circle({56, y}, 2.6));
    for (double x : {16.0, 84.0})
        white(p, capsule({x, 40}, {x, 84}, 1.6));
}

void drawBezpecnostniPostroj(QPainter& p)
{
    // A person in a harness, the line from its back up to an anchor.
    const QPointF head(50, 22);
    black(p, stroke(circle({10, 8}, 5), 3));
    black(p, capsule({14, 11}, {40, 34}, 3.5));
    drawStandingPerson(p, head, 1);
    auto at = [&](double x, double y) { return head + QPointF(x, y); };
    // Straps from the shoulders down to the buckle on the chest, round the waist and round the
    // thighs.
    for (double x : {-7.0, 7.0})
        white(p, capsule(at(x, 13), at(0, 34), 3));
    white(p, circle(at(0, 34), 3.5));
    white(p, capsule(at(-11, 44), at(11, 44), 3));
    for (double x : {-9.0, 9.0})
        white(p, capsule(at(0, 46), at(x, 58), 3));
}

void drawMytiRukou(QPainter& p)
{
    // Water from a tap onto a hand held under it.
    drawTap(p);
    for (double y : {48.0, 60.0})
        black(p, drop({62, y}, 3));
    QPainterPath hand = roundedRect(48, 74, 26, 22, 6).united(rect(68, 77, 18, 17));
    const double fingers[4][2] = {{28, 77}, {24, 83}, {26, 89}, {30, 94.5}};
    for (const auto& f : fingers)
        hand = hand.united(capsule({f[0], f[1]}, {52, f[1]}, 5.2));
    hand = hand.united(capsule({56, 76}, {48, 66}, 6));
    black(p, hand);
    for (double y : {80.0, 86.0, 92.0})
        white(p, rect(22, y - 0.4, 28, 0.8));
}

void drawOdpojitPredUdrzbou(QPainter& p)
{
    // A plug drawn out of its socket.
    black(p, circle({24, 45}, 22));
    white(p, stroke(circle({24, 45}, 16), 2));
    for (double y : {36.0, 54.0})
        white(p, circle({24, y}, 4));
    for (double y : {36.0, 54.0})
        black(p, rect(48, y - 3, 14, 6));
    black(p, roundedRect(60, 22, 28, 46, 6));
    QPainterPath cable(QPointF(86, 45));
    cable.cubicTo(100, 45, 104, 60, 104, 86);
    black(p, stroke(cable, 7, Qt::FlatCap));
    black(p, signArrow({50, 82}, {78, 82}, 5, 14));
}

void drawPrectiNavod(QPainter& p)
{
    // An open book with lines of text on both pages.
    QPainterPath left(QPointF(54, 20));
    left.cubicTo(40, 12, 20, 12, 6, 18);
    left.lineTo(6, 80);
    left.cubicTo(20, 74, 40, 74, 54, 82);
    left.closeSubpath();
    QTransform mirror;
    mirror.translate(110, 0);
    mirror.scale(-1, 1);
    black(p, left);
    black(p, mirror.map(left));
    for (int i = 0; i < 5; ++i) {
        const double y = 28 + 10 * i;
        white(p, rect(14, y, 32, 2.6));
        white(p, rect(64, y, 32, 2.6));
    }
}

void drawUzemnit(QPainter& p)
{
    // The earth symbol: a stem and three bars narrowing downwards.
    black(p, rect(41, 4, 8, 52));
    black(p, rect(8, 52, 74, 8));
    black(p, rect(21, 70, 48, 8));
    black(p, rect(33, 88, 24, 8));
}
