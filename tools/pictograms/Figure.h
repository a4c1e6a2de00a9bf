#pragma once
// The pictogram person seen from the side: a round head, a thick torso and limbs bent at elbow
// and knee, all with round ends. The limbs nearer the viewer are kept apart from the rest by a
// thin white border, so that the pose reads where they cross the body.

#include <QPainter>
#include <QPointF>

struct Limb {
    QPointF joint; // elbow or knee
    QPointF end;   // hand or foot
};

struct Pose {
    QPointF head;
    QPointF shoulder; // upper end of the torso, where the arms start
    QPointF hip;      // lower end of the torso, where the legs start
    Limb backArm;
    Limb backLeg;
    Limb frontLeg;
    Limb frontArm;
};

struct FigureSize {
    double headRadius = 8.5;
    double torso = 14;
    double limb = 10;
    double gap = 2.2;
};

void drawFigure(QPainter& p, const Pose& pose, const FigureSize& size = {});
