#pragma once
// Writes a grey picture as an 8-bit BMP file with a grey palette. Our own writer, because Qt's
// leaves the padding bytes at the ends of lines unset, and the files must not change from run
// to run.

#include <QImage>
#include <QString>

// `grey` is Format_Grayscale8; palette index v is the grey (v, v, v). Rows are stored bottom-up,
// each padded with zero bytes to a multiple of 4. Throws std::runtime_error on failure.
void writeGreyBmp(const QImage& grey, const QString& path);
