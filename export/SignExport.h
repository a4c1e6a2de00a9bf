#pragma once
// The sign at export size: the pictogram loaded again from its file and rebuilt at that scale,
// then the whole sign drawn on a new bitmap. Called by the window's save button and by tools.

#include "edit/PixelProgress.h"
#include "edit/Transforms.h"
#include "sign/Bitmap.h"
#include "sign/SignLayout.h"

#include <QString>
#include <QStringList>
#include <memory>

struct SignExportSettings {
    int width = 500;   // E
    int height = 705;  // H
    FrameStyle frame = FrameNone;
    Color background = 0x408040;
    Color textColor = kBlack;
    QStringList lines;
    int textSize = 15;                // the window's text size, scaled by E over the preview width
    int pictureSizePercent = 100;
    QString picturePath;              // empty: no picture chosen yet
    PictureRecord record;
    Color transparentColor = kWhite;
};

// Rebuilds `picture` at export scale: the file loaded again, its longer side made E, the
// recorded operations repeated in their fixed order, the transparent colour set. With no file
// the picture is the white square the window starts with, E x E and without a transparent
// colour. When the file cannot be read `picture` stays as it was and PictureReadError is thrown.
void rebuildExportPicture(std::unique_ptr<Bitmap>& picture, const SignExportSettings& settings,
                          PixelProgress* progress = nullptr);

// Draws the sign on a new white E x H bitmap with `picture` as the pictogram.
std::unique_ptr<Bitmap> drawExportSign(const SignExportSettings& settings, Bitmap& picture);

// Both steps: `picture` is left at export scale, as the window keeps it afterwards.
std::unique_ptr<Bitmap> exportSign(const SignExportSettings& settings, std::unique_ptr<Bitmap>& picture,
                                   PixelProgress* progress = nullptr);
