#pragma once
// The outlines the canvas fills: an ellipse as a polygon, and the regions that the brush and a
// pen centred on the edges cover for a convex polygon.

#include "pixels/CoverageRasteriser.h"
#include "pixels/Geometry.h"

#include <span>
#include <vector>

// The ellipse inscribed in the box, as a polygon whose chords stay within a hundredth of a pixel
// of the curve. Its four extreme points lie on the box, and its quadrants are exact mirror
// images of each other. Empty when the box is.
std::vector<PointF> ellipsePolygon(double left, double top, double right, double bottom);

// The points with each repeat of the point before it dropped, the last against the first too.
std::vector<PointF> withoutRepeats(std::span<const PointF> points);

// A polygon given by pixels as the pen draws it, through the pixels' centres, repeats dropped.
std::vector<PointF> pixelCentrePath(std::span<const Point> points);

// True when the polygon turns one way only and goes round once; points on one line count.
// Expects no repeated points.
bool isConvexPolygon(std::span<const PointF> points);

// The polygon with each edge moved out by the distance: the polygon together with a pen twice
// the distance wide centred on its edges. Corners are mitred, so an outline on whole pixels stays
// on whole pixels, unless a sharp one would reach out more than four times the distance; that
// one is cut straight across. A polygon of no area (points on a line) becomes a band around its
// line. Expects no repeated points.
std::vector<PointF> outsetPolygon(std::span<const PointF> points, double distance);

// What of a convex polygon lies at least the distance inside every edge; empty when nothing does.
std::vector<PointF> insetPolygon(std::span<const PointF> points, double distance);
