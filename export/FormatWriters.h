#pragma once
// The four writers behind makeImageWriter, and what they share.

#include "document/SafeFile.h"
#include "export/ImageWriter.h"

#include <QString>
#include <QtGlobal>
#include <cstddef>

class QIODevice;

// dpi above 0 is written as the file's resolution; 0 leaves the format's default. `threads` is
// how many cores the writer may use (0: pixelThreads()).
std::unique_ptr<ImageWriter> makeBmpWriter(int dpi = 0, int threads = 0);
// `stripRows` is how many rows a core compresses at a time on several cores (0: about 2 MB of
// the sign's pixels), rounded to whole rows of blocks.
std::unique_ptr<ImageWriter> makeJpegWriter(int quality, int dpi = 0, int threads = 0, int stripRows = 0);
std::unique_ptr<ImageWriter> makeGifWriter(Color signBackColor);
// `chunkRows` is how many rows a core compresses at a time on several cores (0: about 2 MB of the
// sign's pixels).
std::unique_ptr<ImageWriter> makePngWriter(int dpi = 0, int threads = 0, int chunkRows = 0);

// Copies the device's error text into a fixed buffer (NUL-terminated, cut to fit), for the
// writers whose library unwinds with longjmp and so may hold no Qt objects.
void copyDeviceError(const QIODevice& device, char* buffer, std::size_t size);

// Refuses images the formats cannot hold before any byte is written.
void checkWritable(const RowSource& image, const char* format, int maxSide);
