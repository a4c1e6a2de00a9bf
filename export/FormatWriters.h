#pragma once
// The four writers behind makeImageWriter, and what they share.

#include "export/ImageWriter.h"

#include <QString>
#include <cstddef>

class QIODevice;

std::unique_ptr<ImageWriter> makeBmpWriter();
std::unique_ptr<ImageWriter> makeJpegWriter(int quality);
std::unique_ptr<ImageWriter> makeGifWriter(Color signBackColor);
std::unique_ptr<ImageWriter> makePngWriter();

// Copies the device's error text into a fixed buffer (NUL-terminated, cut to fit), for the
// writers whose library unwinds with longjmp and so may hold no Qt objects.
void copyDeviceError(const QIODevice& device, char* buffer, std::size_t size);

// Refuses images the formats cannot hold before any byte is written.
void checkWritable(const Bitmap& image, const char* format, int maxSide);
