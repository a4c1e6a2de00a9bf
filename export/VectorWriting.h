#pragma once
// Every PDF and SVG file the program writes starts and ends the same way: the program named in
// it, a title, the size the drawing works in, each step checked.

#include <QSizeF>
#include <QString>
#include <functional>

class QIODevice;
class QPageLayout;
class QPainter;
class QPdfWriter;

// Writes a PDF to `device`, drawn by `draw` at `dotsPerInch` with a painter begun on the writer
// (which `draw` may ask for further pages). Throws ImageWriteError, in Czech, when a step fails.
void writePdf(QIODevice& device, const QString& title, int dotsPerInch, const QPageLayout& firstPage,
              const std::function<void(QPdfWriter& writer, QPainter& painter)>& draw);

// Writes an SVG of `points` (its view box, and its size in millimetres exactly) to `device`,
// drawn by `draw` in points. Throws ImageWriteError, in Czech, when a step fails.
void writeSvg(QIODevice& device, const QString& title, QSizeF points,
              const std::function<void(QPainter& painter)>& draw);
