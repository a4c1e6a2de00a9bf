#pragma once
// The sign at export size: the pictogram made at that scale from its picture source, then the
// whole sign drawn on a new bitmap.

#include "document/SignDocument.h"
#include "document/SignRanges.h"
#include "edit/PictureRecord.h"
#include "edit/PixelProgress.h"
#include "export/ExportSize.h"
#include "export/PictureRaster.h"
#include "pixels/Bitmap.h"
#include "sign/ResolvedSign.h"
#include "sign/SignLayout.h"
#include "sign/SignRenderer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// How the settings show their picture: its operations, transparent colour and the blank square's
// keying.
PictureLook pictureLookOf(const SignExportSettings& settings);

// The sign's pictogram at export scale: its longer side E, the recorded operations repeated, the
// transparent colour set; the blank square E x E.
std::unique_ptr<Bitmap> exportPicture(const ResolvedSign& sign, PixelProgress* progress = nullptr);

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
// Each symbol's picture of a sign of several, in order, made from its source with its look: at
// `scale`, or at export scale (`atExport`) with its longer side its square's, the blank square
// small. Past the sign's last picture, the blank square.
std::vector<std::unique_ptr<Bitmap>> symbolPictures(const ResolvedSign& sign, std::optional<PictureScale> scale,
                                                    PixelProgress* progress = nullptr);
// The pictures as drawSign takes them.
std::vector<Bitmap*> picturePointers(const std::vector<std::unique_ptr<Bitmap>>& pictures);
// Draws a sign of several symbols on a new white E x H bitmap, each symbol's picture in order.
std::unique_ptr<Bitmap> drawExportSign(const SignExportSettings& settings, const std::vector<Bitmap*>& pictures);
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

// Both steps; `picture` receives the pictogram at export scale (a sign of several symbols: the first
// symbol's, at its square's size, the others made for the drawing).
std::unique_ptr<Bitmap> exportSign(const ResolvedSign& sign, std::unique_ptr<Bitmap>& picture,
                                   PixelProgress* progress = nullptr);
