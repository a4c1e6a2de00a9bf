#include "edit/Transforms.h"

void MaskPicture(Bitmap& picture, Color transparent, Color mask, PixelProgress* progress)
{
    const int w = picture.width();
    const int h = picture.height();
    if (progress)
        progress->begin(QString(), h);
    // Compared and written in the bitmap's own pixel order; the alpha byte is not a colour.
    const QRgb key = toQRgb(transparent) & 0x00FFFFFFu;
    const QRgb paint = toQRgb(mask);
    for (int y = 0; y < h; ++y) {
        if (w > 0) {
            QRgb* row = picture.scanLine(y);
            for (int x = 0; x < w; ++x)
                row[x] = (row[x] & 0x00FFFFFFu) == key ? row[x] : paint;
        }
        if (progress) {
            progress->line(y);
            progress->keepAlive();
            // Should the window have resized the picture in between, stop before running
            // past its rows.
            if (picture.width() != w || picture.height() != h)
                break;
        }
    }
    if (progress)
        progress->end();
}
