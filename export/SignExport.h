#pragma once
// The sign at export size: the pictogram loaded again from its file and rebuilt at that scale,
// then the whole sign drawn on a new bitmap. Called by the window's save button and by tools.

#include "edit/PictureRecord.h"
#include "edit/PixelProgress.h"
#include "export/ExportSize.h"
#include "pixels/Bitmap.h"
#include "sign/SignLayout.h"
#include "sign/SignRanges.h"
#include "sign/SignRenderer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

struct SignExportSettings {
    int width = kExportStartWidth;   // E
    int height = kExportStartHeight; // H
    FrameStyle frame = FrameNone;
    Color background = kStartBackground;
    Color textColor = kBlack;
    QStringList lines;
    int textSize = kTextSizeStart; // the window's text size, scaled by E over the preview width
    // Makes the text smaller than textSize where it would not fit the preview's sign (never
    // larger); every output draws the size found there.
    bool fitText = false;
    int pictureSizePercent = kPictureSizeStart;
    QString picturePath; // empty: no picture chosen yet
    // When not empty, the picture file's bytes (from a sign file): they are decoded instead of
    // reading `picturePath`, which then only names the picture and its format.
    QByteArray pictureData;
    PictureRecord record;
    Color transparentColor = kWhite;
    // Without a picture file: whether the blank square is keyed with the transparent colour, as
    // the window's starting square is once a picture operation or colour choice has touched it.
    bool blankPictureKeyed = false;
    // Drawn in the standard's safety colours: white pictogram and text on red, blue and green,
    // the prohibition's bar over the pictogram.
    bool standardLook = false;
};

// The picture the settings name, as loaded: decoded from `pictureData` when it holds the file's
// bytes, else read from `picturePath`; an SVG is drawn with its longer side `vectorLongerSide`
// (0: at its own size). Throws PictureReadError when it cannot be read.
void loadSettingsPicture(Bitmap& picture, const SignExportSettings& settings, int vectorLongerSide);

// The pictogram at export scale: the file loaded again, its longer side made E, the recorded
// operations repeated, the transparent colour set. With no file it is the white square the window
// starts with, E x E, with the recorded operations repeated on it too. Throws PictureReadError
// when the file cannot be read.
std::unique_ptr<Bitmap> rebuildExportPicture(const SignExportSettings& settings, PixelProgress* progress = nullptr);

// The pictogram as the banded export draws it (SignBands): rebuildExportPicture's, except that the
// blank square, one colour at any size, is made small (rebuildNativePicture) and laid out as the
// E x E square all the same; the window keeps the export-scale one instead.
std::unique_ptr<Bitmap> rebuildDrawnPicture(const SignExportSettings& settings, PixelProgress* progress = nullptr);

// The same pictogram at the loaded picture's own resolution, for vector output; with no file a
// small white square, which has the proportion that matters.
std::unique_ptr<Bitmap> rebuildNativePicture(const SignExportSettings& settings, PixelProgress* progress = nullptr);

// What the layout and the renderer draw of the settings.
SignContent signContentOf(const SignExportSettings& settings);

// Draws the sign on a new white E x H bitmap with `picture` as the pictogram.
std::unique_ptr<Bitmap> drawExportSign(const SignExportSettings& settings, Bitmap& picture);

// Both steps; `picture` receives the pictogram at export scale.
std::unique_ptr<Bitmap> exportSign(const SignExportSettings& settings, std::unique_ptr<Bitmap>& picture,
                                   PixelProgress* progress = nullptr);
