#pragma once
// Shapes that several pictograms share.

#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

// A flame filling `box`, with a hollow inner tongue; its foot is the bottom of the box.
QPainterPath flame(const QRectF& box);
// A drop of liquid whose round part has radius r around `centre`, its point upwards.
QPainterPath drop(QPointF centre, double r);
// An arrow head (a triangle) with its tip at `tip`, pointing from `from` towards `tip`.
QPainterPath arrowHead(QPointF from, QPointF tip, double width);
// A direction arrow from `tail` to `tip`: a shaft `shaft` wide with a square tail, and a head
// `head` wide and half as deep, so that its tip is a right angle.
QPainterPath signArrow(QPointF tail, QPointF tip, double shaft, double head);

// Head, neck and shoulders seen from the front in a picture 100 units wide, the head's centre at
// (50, headY); the shoulders end at 96.
QPainterPath bust(double headY);

// A person standing, seen from the front, arms down: the head's centre at `head`, the figure
// 95 units high (from 8.5 above the head's centre) and 39 wide at scale 1. The arms are kept
// apart from the body by a thin white border.
void drawStandingPerson(QPainter& p, QPointF head, double scale);
// The same person as one outline, for a border round the whole figure.
QPainterPath standingPersonOutline(QPointF head, double scale);

// A hand with the forefinger stretched out, the tip at (0, 0) pointing right, the fist below
// it and the sleeve to the left: 64 units long, from 5 above the tip to 22 below it. Drawn where
// `place` puts it.
void drawPointingHand(QPainter& p, const QTransform& place);

// A telephone handset lying with its cups downwards, fitted into `box` (kept in proportion and
// centred in it).
QPainterPath handset(const QRectF& box);

// A tap from a wall at the left, its spout's mouth at (62, 36), in the top 40 units of a picture.
void drawTap(QPainter& p);
