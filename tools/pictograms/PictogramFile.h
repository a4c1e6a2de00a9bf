#pragma once
// Draws a pictogram into a picture and writes it as a file.

#include "Pictograms.h"

#include <QImage>
#include <QString>

// The pictogram as a grey picture (Format_Grayscale8): white background, black shapes,
// antialiased edges.
QImage renderPictogram(const Pictogram& pictogram);

// Writes the pictogram into `folder` as <name>.<extension>; returns the file's path.
// Throws std::runtime_error when the file cannot be written.
QString writePictogram(const Pictogram& pictogram, const QString& folder);
