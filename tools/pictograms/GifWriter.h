#pragma once
// Writes a grey picture as a GIF file through giflib: Qt reads GIF but cannot write it.

#include <QImage>
#include <QString>

// `grey` is Format_Grayscale8; the file gets a 256-entry palette where index v is the grey
// (v, v, v), so black and white stay exact. Throws std::runtime_error on failure.
void writeGreyGif(const QImage& grey, const QString& path);
