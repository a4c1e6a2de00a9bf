#include "export/SignExport.h"

#include "export/ExportSize.h"
#include "export/PictureScaling.h"
#include "sign/Canvas.h"
#include "sign/Errors.h"
#include "sign/ParallelRows.h"
#include "sign/PictureLoader.h"
#include "sign/SignRenderer.h"

#include <QDir>

namespace {

// The loaded picture smoothly scaled to `size`, as a stretch-draw onto a white bitmap of that
// size would give: the source is opaque, so the scaled pixels are the result. Scaling straight
// into the new bitmap avoids holding a second copy of a picture that may be 100 MB. Pictures
// enlarged to print size are interpolated on all cores; smaller ones as the window scales them.
std::unique_ptr<Bitmap> scaledPicture(const Bitmap& source, PixelSize size)
{
    auto result = std::make_unique<Bitmap>();
    if (size.width <= 0 || size.height <= 0 || source.isEmpty()) {
        result->setSize(size.width, size.height);
        return result;
    }
    const QImage& image = source.image();
    const bool enlarging = size.width >= image.width() && size.height >= image.height();
    QImage scaled;
    if (image.size() == QSize(size.width, size.height))
        scaled = image.copy();
    else if (enlarging && isLargePicture(size.width, size.height))
        scaled = enlargedBilinear(image, size.width, size.height); // the usual case at print size
    else
        scaled = image.scaled(size.width, size.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.format() != QImage::Format_RGB32)
        scaled = std::move(scaled).convertToFormat(QImage::Format_RGB32);
    if (scaled.isNull())
        throw std::bad_alloc();
    result->adopt(std::move(scaled));
    return result;
}

// The blank square's side when it is drawn at its own resolution: one colour, any size shows it.
constexpr int kBlankNativeSide = 16;

// The picture with its longer side made `longerSide`, or as loaded without one.
std::unique_ptr<Bitmap> rebuildPicture(const SignExportSettings& settings, std::optional<int> longerSide,
                                       PixelProgress* progress)
{
    std::unique_ptr<Bitmap> rebuilt;
    if (settings.picturePath.isEmpty()) {
        // Before any choice the window shows its starting picture, a white square; at export
        // scale that is a white E x E square, and whatever was done to it is done again.
        const int side = longerSide.value_or(kBlankNativeSide);
        rebuilt = std::make_unique<Bitmap>(side, side);
    } else {
        requirePictureFile(settings.picturePath, QDir::toNativeSeparators(settings.picturePath));
        auto loaded = std::make_unique<Bitmap>();
        LoadPicture(*loaded, settings.picturePath);
        if (longerSide)
            rebuilt = scaledPicture(*loaded, fitLongerSide(loaded->width(), loaded->height(), *longerSide));
        else
            rebuilt = std::move(loaded);
    } // the loaded picture is freed before the transforms need memory of their own
    ReplayPictureRecord(rebuilt, settings.record, progress);
    rebuilt->setTransparentColor(settings.transparentColor);
    rebuilt->setTransparent(!settings.picturePath.isEmpty() || settings.blankPictureKeyed);
    return rebuilt;
}

} // namespace

std::unique_ptr<Bitmap> rebuildExportPicture(const SignExportSettings& settings, PixelProgress* progress)
{
    return rebuildPicture(settings, settings.width, progress);
}

std::unique_ptr<Bitmap> rebuildNativePicture(const SignExportSettings& settings, PixelProgress* progress)
{
    return rebuildPicture(settings, std::nullopt, progress);
}

SignContent signContentOf(const SignExportSettings& settings, int fontPoints)
{
    SignContent content;
    content.frame = settings.frame;
    content.background = settings.background;
    content.textColor = settings.textColor;
    content.lines = settings.lines;
    content.fontPoints = fontPoints;
    content.sizePercent = settings.pictureSizePercent;
    return content;
}

std::unique_ptr<Bitmap> drawExportSign(const SignExportSettings& settings, Bitmap& picture)
{
    auto sign = std::make_unique<Bitmap>(settings.width, settings.height);
    const SignContent content =
        signContentOf(settings, exportFontPoints(settings.width, kPreviewWidth, settings.textSize));
    renderSign(sign->canvas(), SignMode::Export, settings.width, settings.height, content, picture);
    return sign;
}

std::unique_ptr<Bitmap> exportSign(const SignExportSettings& settings, std::unique_ptr<Bitmap>& picture,
                                   PixelProgress* progress)
{
    // The picture first: its rebuilding needs the most memory while the sign does not exist yet.
    picture = rebuildExportPicture(settings, progress);
    return drawExportSign(settings, *picture);
}
