#include "export/SignExport.h"

#include "export/ExportSize.h"
#include "pictures/PictureLoader.h"
#include "pixels/Canvas.h"
#include "pixels/Errors.h"
#include "pixels/PictureScaling.h"
#include "sign/SignRenderer.h"
#include "sign/WorkingPicture.h"

#include <QDir>

namespace {

// The loaded picture scaled to `size` as a stretch-draw onto a white bitmap of that size would
// give it: the source is opaque, so the scaled pixels are the result. Scaling straight into the
// new bitmap avoids holding a second copy of a picture that may be 100 MB.
std::unique_ptr<Bitmap> pictureScaledTo(const Bitmap& source, PixelSize size)
{
    auto result = std::make_unique<Bitmap>();
    if (size.width <= 0 || size.height <= 0 || source.isEmpty()) {
        result->setSize(size.width, size.height);
        return result;
    }
    QImage image = source.image(); // shared, not copied: nothing writes to it
    QImage scaled = scaledPicture(image, QSize(size.width, size.height));
    if (scaled.isNull())
        throw std::bad_alloc();
    if (scaled.format() != QImage::Format_RGB32)
        scaled = std::move(scaled).convertToFormat(QImage::Format_RGB32);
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
        // An SVG is drawn at the size it is needed; at its own resolution, at the size it gives.
        const int vectorSide = longerSide.value_or(0);
        Bitmap loaded;
        loadSettingsPicture(loaded, settings, vectorSide);
        if (longerSide)
            rebuilt = pictureScaledTo(loaded, fitLongerSide(loaded.width(), loaded.height(), *longerSide));
        else {
            rebuilt = std::make_unique<Bitmap>();
            rebuilt->adopt(QImage(loaded.image()));
        }
    } // the loaded picture is freed before the transforms need memory of their own
    ReplayPictureRecord(rebuilt, settings.record, progress);
    rebuilt->setTransparentColor(settings.transparentColor);
    rebuilt->setTransparent(!settings.picturePath.isEmpty() || settings.blankPictureKeyed);
    return rebuilt;
}

} // namespace

void loadSettingsPicture(Bitmap& picture, const SignExportSettings& settings, int vectorLongerSide)
{
    if (settings.pictureData.isEmpty()) {
        requirePictureFile(settings.picturePath, QDir::toNativeSeparators(settings.picturePath));
        LoadPicture(picture, settings.picturePath, vectorLongerSide);
    } else {
        picture.adopt(decodePicture(settings.pictureData, FileExtension(settings.picturePath), settings.picturePath,
                                    vectorLongerSide));
    }
}

std::unique_ptr<Bitmap> rebuildExportPicture(const SignExportSettings& settings, PixelProgress* progress)
{
    return rebuildPicture(settings, settings.width, progress);
}

std::unique_ptr<Bitmap> rebuildNativePicture(const SignExportSettings& settings, PixelProgress* progress)
{
    return rebuildPicture(settings, std::nullopt, progress);
}

std::unique_ptr<Bitmap> rebuildPreviewPicture(const SignExportSettings& settings)
{
    if (settings.picturePath.isEmpty()) {
        auto blank = std::make_unique<Bitmap>(kPreviewWidth, kPreviewWidth);
        // A sign's blank square is drawn as the window drew it, with its operations.
        ReplayPictureRecord(blank, settings.record);
        blank->setTransparent(settings.blankPictureKeyed);
        blank->setTransparentColor(settings.transparentColor);
        return blank;
    }
    Bitmap loaded;
    loadSettingsPicture(loaded, settings, kPreviewWidth);
    std::unique_ptr<Bitmap> picture = fittedPicture(loaded, kPreviewWidth);
    ReplayPictureRecord(picture, settings.record);
    picture->setTransparent(true);
    picture->setTransparentColor(settings.transparentColor);
    return picture;
}

std::unique_ptr<Bitmap> rebuildDrawnPicture(const SignExportSettings& settings, PixelProgress* progress)
{
    if (settings.picturePath.isEmpty())
        return rebuildNativePicture(settings, progress);
    return rebuildExportPicture(settings, progress);
}

int signSymbolCount(const SignExportSettings& settings)
{
    return settings.layout == SignLayoutKind::MultiSymbol ? symbolCountOf(signPictureCount(settings)) : 1;
}

SignExportSettings symbolSettings(const SignExportSettings& settings, int index)
{
    if (index < signPictureCount(settings))
        return settingsOfPicture(settings, index);
    SignExportSettings blank = settingsOfPicture(settings, 0);
    const SignPicture none;
    blank.picturePath = none.path;
    blank.pictureData = none.data;
    blank.record = none.record;
    blank.transparentColor = none.transparentColor;
    blank.blankPictureKeyed = none.blankKeyed;
    blank.pictureSizePercent = none.sizePercent;
    return blank;
}

std::unique_ptr<Bitmap> rebuildSymbolPicture(const SignExportSettings& settings, int index, PixelProgress* progress)
{
    SignExportSettings one = symbolSettings(settings, index);
    // The picture's longer side is its square's, not the sign's.
    one.width = std::max(1, multiSymbolSide(settings.width, settings.height, signSymbolCount(settings)));
    return rebuildDrawnPicture(one, progress);
}

std::vector<std::unique_ptr<Bitmap>> rebuildMoreSymbols(const SignExportSettings& settings, PixelProgress* progress)
{
    std::vector<std::unique_ptr<Bitmap>> more;
    for (int i = 1; i < signSymbolCount(settings); ++i)
        more.push_back(rebuildSymbolPicture(settings, i, progress));
    return more;
}

std::vector<Bitmap*> symbolPictures(Bitmap& first, const std::vector<std::unique_ptr<Bitmap>>& more)
{
    std::vector<Bitmap*> pictures{&first};
    for (const std::unique_ptr<Bitmap>& p : more)
        pictures.push_back(p.get());
    return pictures;
}

SignContent signContentOf(const SignExportSettings& settings, const std::vector<PixelSize>& symbolPictures)
{
    SignContent content = signContentOf(settings);
    for (size_t i = 0; i < symbolPictures.size(); ++i)
        content.symbols.push_back(
            {symbolPictures[i], symbolSettings(settings, static_cast<int>(i)).pictureSizePercent});
    return content;
}

SignContent signContentOf(const SignExportSettings& settings)
{
    SignContent content;
    content.layout = settings.layout;
    content.frame = settings.frame;
    content.background = settings.background;
    content.textColor = settings.textColor;
    content.lines = settings.lines;
    content.textPoints = settings.textSize;
    content.fitText = settings.fitText;
    content.textStyles = settings.textStyles;
    content.sizePercent = settingsOfPicture(settings, 0).pictureSizePercent;
    content.standardLook = settings.standardLook;
    content.textPanel = settings.textPanel;
    return content;
}

std::unique_ptr<Bitmap> drawExportSign(const SignExportSettings& settings, Bitmap& picture)
{
    auto sign = std::make_unique<Bitmap>(settings.width, settings.height);
    if (signSymbolCount(settings) == 1) {
        renderSign(sign->canvas(), exportTarget(settings.width, settings.height), signContentOf(settings), picture);
        return sign;
    }
    const std::vector<std::unique_ptr<Bitmap>> more = rebuildMoreSymbols(settings);
    const std::vector<Bitmap*> pictures = symbolPictures(picture, more);
    std::vector<PixelSize> sizes;
    for (const Bitmap* p : pictures)
        sizes.push_back({p->width(), p->height()});
    const SignLayout layout = layOutSign(signContentOf(settings, sizes), sizes.front(),
                                         exportTarget(settings.width, settings.height), SignTextMeasure());
    drawSign(sign->canvas(), layout, pictures);
    return sign;
}

std::unique_ptr<Bitmap> exportSign(const SignExportSettings& settings, std::unique_ptr<Bitmap>& picture,
                                   PixelProgress* progress)
{
    // The picture first: its rebuilding needs the most memory while the sign does not exist yet.
    picture = signSymbolCount(settings) > 1 ? rebuildSymbolPicture(settings, 0, progress)
                                            : rebuildExportPicture(settings, progress);
    return drawExportSign(settings, *picture);
}
