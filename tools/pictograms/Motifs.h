#pragma once
// Shapes that several pictograms share.

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

// A flame filling `box`, with a hollow inner tongue; its foot is the bottom of the box.
QPainterPath flame(const QRectF& box);
// A drop of liquid whose round part has radius r around `centre`, its point upwards.
QPainterPath drop(QPointF centre, double r);
// An arrow head (a triangle) with its tip at `tip`, pointing from `from` towards `tip`.
QPainterPath arrowHead(QPointF from, QPointF tip, double width);
