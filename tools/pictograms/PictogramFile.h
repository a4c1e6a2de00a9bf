#pragma once
// Draws a pictogram and writes it as a file: as SVG outlines for the shipped set, or as a bitmap
// in the pictogram's own format for the test fixtures.

#include "Pictograms.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// The pictogram as a grey picture (Format_Grayscale8): white background, black shapes,
// antialiased edges.
QImage renderPictogram(const Pictogram& pictogram);

// The pictogram as an SVG document: its outlines in design units, the view box the picture's
// width x height units, the stated size that of the bitmap (kPixelsPerUnit pixels a unit).
QByteArray pictogramSvg(const Pictogram& pictogram);

// Writes the pictogram into `folder` as <name>.svg; returns the file's path.
// Throws std::runtime_error when the file cannot be written.
QString writePictogram(const Pictogram& pictogram, const QString& folder);

// Writes the pictogram into `folder` as a bitmap, <name>.<extension of its format>.
QString writeBitmapPictogram(const Pictogram& pictogram, const QString& folder);
