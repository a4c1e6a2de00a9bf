#pragma once
// The pictogram's transforms, on the bitmap's memory directly. Each takes the variable that
// holds the picture; the quarter turns put a new bitmap into it (with no transparent colour set).
// `progress` may be null.

#include "edit/PixelProgress.h"
#include "pixels/Bitmap.h"
#include "pixels/Color.h"

#include <memory>

// Each channel v becomes 255 - v; the top byte is 0.
constexpr Color InvertColor(Color c) { return Color{~c.value() & 0x00FFFFFFu}; }

void NegatePicture(std::unique_ptr<Bitmap>& picture, PixelProgress* progress = nullptr);
void MirrorPictureX(std::unique_ptr<Bitmap>& picture, PixelProgress* progress = nullptr);
void MirrorPictureY(std::unique_ptr<Bitmap>& picture, PixelProgress* progress = nullptr);
void RotatePicture90(std::unique_ptr<Bitmap>& picture, PixelProgress* progress = nullptr);
void RotatePicture180(std::unique_ptr<Bitmap>& picture, PixelProgress* progress = nullptr);
void RotatePicture270(std::unique_ptr<Bitmap>& picture, PixelProgress* progress = nullptr);
