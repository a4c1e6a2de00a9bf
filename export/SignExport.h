#pragma once
// The sign at export size: the pictogram loaded again from its file and rebuilt at that scale,
// then the whole sign drawn on a new bitmap. Called by the window's save button and by tools.

#include "document/SignDocument.h"
#include "document/SignRanges.h"
#include "edit/PictureRecord.h"
#include "edit/PixelProgress.h"
#include "export/ExportSize.h"
#include "pixels/Bitmap.h"
#include "sign/SignLayout.h"
#include "sign/SignRenderer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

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

// The window's working picture for its preview, as choosing the picture in the list makes it: the
// file (or a sign file's bytes) fitted with its longer side 246, the recorded operations repeated
// in the export's fixed order, the transparent colour set; without a file, the white square the
// window starts with, its operations repeated too. Throws PictureReadError.
std::unique_ptr<Bitmap> rebuildPreviewPicture(const SignExportSettings& settings);

// The same pictogram at the loaded picture's own resolution, for vector output; with no file a
// small white square, which has the proportion that matters.
std::unique_ptr<Bitmap> rebuildNativePicture(const SignExportSettings& settings, PixelProgress* progress = nullptr);

// What the layout and the renderer draw of the settings.
SignContent signContentOf(const SignExportSettings& settings);
// The same for a sign whose symbols' pictures are drawn at `symbolPictures` (in order, as
// layOutSign takes its one picture): each symbol's size and size in per cent.
SignContent signContentOf(const SignExportSettings& settings, const std::vector<PixelSize>& symbolPictures);

// How many symbols the settings' layout draws, each a picture of the sign: one, or the symbols of
// a sign of several (symbolCountOf its pictures).
int signSymbolCount(const SignExportSettings& settings);
// The settings drawing symbol `index`'s picture as their one picture, with the sign's pictures in
// their order: the picture of that index, or past the sign's last picture the blank square.
SignExportSettings symbolSettings(const SignExportSettings& settings, int index);
// Symbol `index`'s picture at export scale for a sign of several, rebuilt with its longer side its
// square's (rebuildDrawnPicture).
std::unique_ptr<Bitmap> rebuildSymbolPicture(const SignExportSettings& settings, int index,
                                             PixelProgress* progress = nullptr);
// The pictures of symbols 1 and on at export scale for a sign of several, each rebuilt with its
// longer side its square's (rebuildDrawnPicture); none for a layout of one symbol. Throws
// PictureReadError as the first picture's rebuilding does.
std::vector<std::unique_ptr<Bitmap>> rebuildMoreSymbols(const SignExportSettings& settings,
                                                        PixelProgress* progress = nullptr);
// Pointers to `first` and then each of `more`, as drawSign takes a sign's pictures.
std::vector<Bitmap*> symbolPictures(Bitmap& first, const std::vector<std::unique_ptr<Bitmap>>& more);

// Draws the sign on a new white E x H bitmap with `picture` as the pictogram (the first symbol's
// of a sign of several, whose other symbols are rebuilt for it).
std::unique_ptr<Bitmap> drawExportSign(const SignExportSettings& settings, Bitmap& picture);

// Both steps; `picture` receives the pictogram at export scale.
std::unique_ptr<Bitmap> exportSign(const SignExportSettings& settings, std::unique_ptr<Bitmap>& picture,
                                   PixelProgress* progress = nullptr);
