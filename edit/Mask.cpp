#include "edit/Mask.h"

void RecolourPicture(Bitmap& picture, Color key, Color inside, Color outside, PixelProgress* progress)
{
    const int w = picture.width();
    const int h = picture.height();
    if (progress)
        progress->begin(QString(), h);
    // Compared and written in the bitmap's own pixel order; the alpha byte is not a colour.
    const QRgb keyed = toQRgb(key) & 0x00FFFFFFu;
    const QRgb paintInside = toQRgb(inside);
    const QRgb paintOutside = toQRgb(outside);
    for (int y = 0; y < h; ++y) {
        if (w > 0) {
            QRgb* row = picture.scanLine(y);
            for (int x = 0; x < w; ++x)
                row[x] = (row[x] & 0x00FFFFFFu) == keyed ? paintInside : paintOutside;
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

void MaskPicture(Bitmap& picture, Color transparent, Color mask, PixelProgress* progress)
{
    RecolourPicture(picture, transparent, transparent, mask, progress);
}
