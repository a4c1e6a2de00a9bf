#include "export/PictureRaster.h"

#include "edit/PictureRecord.h"
#include "pixels/PictureScaling.h"
#include "sign/SignLayout.h"
#include "sign/WorkingPicture.h"

#include <new>

namespace {

// The loaded picture scaled to `size` as a stretch-draw onto a white bitmap of that size would
// give it: the source is opaque, so the scaled pixels are the result. Scaling straight into the
// new bitmap avoids holding a second copy of a picture that may be 100 MB.
std::unique_ptr<Bitmap> scaledTo(QImage loaded, PixelSize size)
{
    auto result = std::make_unique<Bitmap>();
    if (size.width <= 0 || size.height <= 0 || loaded.isNull()) {
        result->setSize(size.width, size.height);
        return result;
    }
    QImage scaled = scaledPicture(loaded, QSize(size.width, size.height));
    if (scaled.isNull())
        throw std::bad_alloc();
    if (scaled.format() != QImage::Format_RGB32)
        scaled = std::move(scaled).convertToFormat(QImage::Format_RGB32);
    result->adopt(std::move(scaled));
    return result;
}

} // namespace

std::unique_ptr<Bitmap> pictureRaster(const PictureSource& source, const PictureLook& look, PictureScale scale,
                                      PixelProgress* progress)
{
    std::unique_ptr<Bitmap> made;
    if (source.isBlank()) {
        // Before any choice the window shows a white square; whatever was done to it is done again.
        const int side = scale.kind == PictureScale::Own ? kBlankOwnSide : scale.side;
        made = std::make_unique<Bitmap>(side, side);
    } else {
        // A drawing is drawn at the size it is needed; at its own resolution, at the size it states.
        const int drawnSide = scale.kind == PictureScale::Own ? 0 : scale.side;
        QImage loaded = source.loaded(drawnSide); // a bitmap's pixels shared, not copied
        switch (scale.kind) {
        case PictureScale::Preview: {
            Bitmap shown;
            shown.adopt(std::move(loaded));
            made = fittedPicture(shown, scale.side);
            break;
        }
        case PictureScale::Export: {
            const PixelSize fitted = fitLongerSide(loaded.width(), loaded.height(), scale.side);
            made = scaledTo(std::move(loaded), fitted);
            break;
        }
        case PictureScale::Own:
            made = std::make_unique<Bitmap>();
            made->adopt(std::move(loaded));
            break;
        }
    } // the loaded picture is let go before the operations need memory of their own
    ReplayPictureRecord(made, look.record, progress);
    made->setTransparentColor(look.transparentColor);
    made->setTransparent(!source.isBlank() || look.blankKeyed);
    return made;
}
