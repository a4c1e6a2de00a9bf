/*
 * Writes the picture through giflib in its required order: open, screen and image descriptors,
 * rows from the top down, close. A failed write stops further output, but the palette and file are
 * still released before the exception is thrown.
 */
#include "GifWriter.h"

#include <gif_lib.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::runtime_error gifError(const QString& path, int code)
{
    // GifErrorString returns null for a code it does not know.
    const char* text = GifErrorString(code);
    return std::runtime_error("GIF " + path.toStdString() + ": " + (text ? text : "unknown error"));
}

} // namespace

void writeGreyGif(const QImage& grey, const QString& path)
{
    if (grey.format() != QImage::Format_Grayscale8)
        throw std::runtime_error("GIF " + path.toStdString() + ": the picture is not grey");

    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.toLocal8Bit().constData(), false, &error);
    if (!gif)
        throw gifError(path, error);

    ColorMapObject* palette = GifMakeMapObject(256, nullptr);
    if (!palette) {
        EGifCloseFile(gif, &error);
        throw std::runtime_error("GIF " + path.toStdString() + ": out of memory");
    }
    for (int i = 0; i < 256; ++i) {
        const auto v = static_cast<GifByteType>(i);
        palette->Colors[i] = GifColorType{v, v, v};
    }

    const int width = grey.width();
    const int height = grey.height();
    // The && skips the image descriptor if the screen descriptor failed.
    bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, palette) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> row(static_cast<size_t>(width));
    for (int y = 0; ok && y < height; ++y) {
        const uchar* line = grey.constScanLine(y);
        // Copies just the width, leaving out the padding of QImage scan lines, into a buffer
        // EGifPutLine may modify.
        row.assign(line, line + width);
        ok = EGifPutLine(gif, row.data(), width) == GIF_OK;
    }
    // Read before closing, because EGifCloseFile frees gif.
    const int writeError = gif->Error;
    GifFreeMapObject(palette);
    int closeError = 0;
    const bool closed = EGifCloseFile(gif, &closeError) == GIF_OK;
    if (!ok)
        throw gifError(path, writeError);
    if (!closed)
        throw gifError(path, closeError);
}
