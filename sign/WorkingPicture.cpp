/*
 * Has fitLongerSide choose the size, then the new bitmap's own canvas scale the loaded picture
 * over all of it.
 */
#include "sign/WorkingPicture.h"

#include "pixels/Canvas.h"
#include "sign/SignLayout.h"

std::unique_ptr<Bitmap> fittedPicture(Bitmap& loaded, int longerSide)
{
    const PixelSize fitted = fitLongerSide(loaded.width(), loaded.height(), longerSide);
    auto picture = std::make_unique<Bitmap>(fitted.width, fitted.height);
    picture->canvas().stretchDraw({0, 0, fitted.width, fitted.height}, loaded);
    return picture;
}
