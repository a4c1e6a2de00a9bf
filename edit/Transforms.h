#pragma once
// The pictogram's transforms, on the bitmap's memory directly. Each takes the variable that
// holds the picture; the quarter turns put a new bitmap into it (with no transparent colour set).
// `progress` may be null.

#include "edit/PixelProgress.h"
#include "sign/Bitmap.h"
#include "sign/Color.h"

#include <memory>

// Each channel v becomes 255 - v; the top byte is 0.
constexpr Color InvertColor(Color c) { return (~c) & 0x00FFFFFFu; }

void NegatePicture(std::unique_ptr<Bitmap>& picture, PixelProgress* progress = nullptr);
void MirrorPictureX(std::unique_ptr<Bitmap>& picture, PixelProgress* progress = nullptr);
void MirrorPictureY(std::unique_ptr<Bitmap>& picture, PixelProgress* progress = nullptr);
void RotatePicture90(std::unique_ptr<Bitmap>& picture, PixelProgress* progress = nullptr);
void RotatePicture180(std::unique_ptr<Bitmap>& picture, PixelProgress* progress = nullptr);
void RotatePicture270(std::unique_ptr<Bitmap>& picture, PixelProgress* progress = nullptr);

// Every pixel that is not exactly `transparent` becomes `mask`.
void MaskPicture(Bitmap& picture, Color transparent, Color mask, PixelProgress* progress = nullptr);

// What has been done to the picture since it was loaded: parities and quarter turns.
struct PictureRecord {
    bool negated = false;
    bool mirroredX = false;
    bool mirroredY = false;
    unsigned short quarterTurns = 0; // wraps at 65536, a multiple of 4
};

// Repeats the record on a freshly loaded picture in the fixed order: negative, mirror x,
// mirror y, then the quarter turns modulo 4.
void ReplayPictureRecord(std::unique_ptr<Bitmap>& picture, const PictureRecord& record,
                         PixelProgress* progress = nullptr);
