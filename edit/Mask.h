#pragma once
// The mask: the pictogram made a one-colour silhouette. `progress` may be null.

#include "edit/PixelProgress.h"
#include "pixels/Bitmap.h"
#include "pixels/Color.h"

// Every pixel that is not exactly `transparent` becomes `mask`.
void MaskPicture(Bitmap& picture, Color transparent, Color mask, PixelProgress* progress = nullptr);

// The general recolouring that any number of masks (and negatives between them) add up to:
// pixels of exactly `key` become `inside`, every other pixel `outside`.
void RecolourPicture(Bitmap& picture, Color key, Color inside, Color outside, PixelProgress* progress = nullptr);
