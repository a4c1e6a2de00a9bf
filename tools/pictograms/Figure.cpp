/*
 * Draws the person from back to front, so that each later part covers what it crosses.
 */
#include "Figure.h"

#include "Shapes.h"

using namespace shapes;

namespace {

QPainterPath limbPath(QPointF start, const Limb& limb, double width)
{
    return polyline({start, limb.joint, limb.end}, width);
}

} // namespace

void drawFigure(QPainter& p, const Pose& pose, const FigureSize& size)
{
    QPainterPath back = limbPath(pose.shoulder, pose.backArm, size.limb);
    back = back.united(limbPath(pose.hip, pose.backLeg, size.limb));
    black(p, back);
    blackOverGap(p, capsule(pose.shoulder, pose.hip, size.torso), size.gap);
    black(p, circle(pose.head, size.headRadius));
    // The near leg and arm come after the torso, so that their white borders cut into it.
    blackOverGap(p, limbPath(pose.hip, pose.frontLeg, size.limb), size.gap);
    blackOverGap(p, limbPath(pose.shoulder, pose.frontArm, size.limb), size.gap);
}
