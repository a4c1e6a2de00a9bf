#pragma once
// The record of a picture's operations (document/PictureRecord.h) repeated on its pixels.

#include "document/PictureRecord.h"
#include "edit/PixelProgress.h"
#include "pixels/Bitmap.h"

#include <memory>

// Repeats the record on a freshly loaded picture: negative, mirror x, mirror y, the quarter
// turns modulo 4, then the mask.
void ReplayPictureRecord(std::unique_ptr<Bitmap>& picture, const PictureRecord& record,
                         PixelProgress* progress = nullptr);
