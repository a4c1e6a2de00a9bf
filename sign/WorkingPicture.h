#pragma once
// The working pictogram the window and the tool's preview draw a sign with: the loaded picture
// fitted with its longer side to the preview's width.

#include "pixels/Bitmap.h"

#include <memory>

// `loaded` fitted with its longer side `longerSide` (fitLongerSide) and stretch-drawn into a new
// white bitmap of that size. A side that rounds to 0 gives a bitmap that is 0 wide or high.
std::unique_ptr<Bitmap> fittedPicture(Bitmap& loaded, int longerSide);
