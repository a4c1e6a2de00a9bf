#pragma once
// What drawing an SVG costs Qt's rasteriser. Its work grows with the length of the outlines it
// fills, and faster than that where long edges cross each other: a few hundred random lines
// across a 5000-pixel picture keep it busy for minutes, and a dashed line over a scribble makes
// millions of dashes. The drawing is walked once without pixels to measure that length first.

#include <QSize>

class QSvgRenderer;

// The length in pixels of every outline the renderer would fill when drawing into a picture of
// `size`: the edges of filled shapes, both sides of strokes, each dash of a dashed stroke, the
// glyphs of text.
double svgOutlineLength(QSvgRenderer& renderer, QSize size);
