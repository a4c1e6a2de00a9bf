#pragma once
// A sign's picture as pixels at a size, made from its picture source with the recorded operations
// repeated on it and its transparent colour set: the one way the window's working picture, its
// sharp preview, the export's pictogram and vector output's embedded bitmap are made.

#include "document/PictureRecord.h"
#include "edit/PixelProgress.h"
#include "pictures/PictureSource.h"
#include "pixels/Bitmap.h"

#include <memory>

// At what size the picture is made.
struct PictureScale {
    enum Kind {
        // The window's working picture: fitted with its longer side `side` and stretch-drawn, as
        // choosing a picture in the list makes it; the blank square side x side.
        Preview,
        // The export's: scaled smoothly with its longer side `side` (an SVG drawn at it); the blank
        // square side x side.
        Export,
        // At the picture's own resolution (an SVG at the size it states), for vector output; the
        // blank square small, which has the proportion that matters.
        Own,
    };
    Kind kind = Own;
    int side = 0;

    static PictureScale preview(int side) { return {Preview, side}; }
    static PictureScale atExport(int side) { return {Export, side}; }
    static PictureScale own() { return {Own, 0}; }
};

// The blank square's side at its own resolution: one colour, any size shows it.
constexpr int kBlankOwnSide = 16;

// How a sign shows one picture: its operations and transparent colour, and whether the blank
// square is keyed (a picture file always is).
struct PictureLook {
    PictureRecord record;
    Color transparentColor = kWhite;
    bool blankKeyed = false;
};

// The picture of `source` at `scale` with `look`'s operations repeated in the record's fixed order
// and its transparent colour set. Throws PictureReadError only for a drawing beyond the pixel cap
// at that size, and std::bad_alloc.
std::unique_ptr<Bitmap> pictureRaster(const PictureSource& source, const PictureLook& look, PictureScale scale,
                                      PixelProgress* progress = nullptr);
