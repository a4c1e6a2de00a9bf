#include "export/SignExport.h"

#include "export/ExportSize.h"
#include "pixels/Canvas.h"
#include "pixels/Errors.h"
#include "sign/SignRenderer.h"

PictureLook pictureLookOf(const SignExportSettings& settings)
{
    return {settings.record, settings.transparentColor, settings.blankPictureKeyed};
}

std::unique_ptr<Bitmap> exportPicture(const ResolvedSign& sign, PixelProgress* progress)
{
    return pictureRaster(sign.picture(), pictureLookOf(sign.settings), PictureScale::atExport(sign.settings.width),
                         progress);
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

std::vector<std::unique_ptr<Bitmap>> symbolPictures(const ResolvedSign& sign, std::optional<PictureScale> scale,
                                                    PixelProgress* progress)
{
    const SignExportSettings& s = sign.settings;
    const int count = signSymbolCount(s);
    // At export scale each picture's longer side is its square's, not the sign's.
    const int side = std::max(1, multiSymbolSide(s.width, s.height, count));
    std::vector<std::unique_ptr<Bitmap>> pictures;
    for (int i = 0; i < count; ++i) {
        const bool own = i < signPictureCount(s) && i < static_cast<int>(sign.pictures.size());
        const std::shared_ptr<const PictureSource> source = own ? sign.pictureShared(i) : PictureSource::blank();
        const PictureScale at = scale ? *scale : source->isBlank() ? PictureScale::own() : PictureScale::atExport(side);
        pictures.push_back(pictureRaster(*source, pictureLookOf(symbolSettings(s, i)), at, progress));
    }
    return pictures;
}

std::vector<Bitmap*> picturePointers(const std::vector<std::unique_ptr<Bitmap>>& pictures)
{
    std::vector<Bitmap*> pointers;
    for (const std::unique_ptr<Bitmap>& p : pictures)
        pointers.push_back(p.get());
    return pointers;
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
    content.arrow = settings.arrow;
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
    renderSign(sign->canvas(), exportTarget(settings.width, settings.height), signContentOf(settings), picture);
    return sign;
}

std::unique_ptr<Bitmap> drawExportSign(const SignExportSettings& settings, const std::vector<Bitmap*>& pictures)
{
    auto sign = std::make_unique<Bitmap>(settings.width, settings.height);
    std::vector<PixelSize> sizes;
    for (const Bitmap* p : pictures)
        sizes.push_back({p->width(), p->height()});
    const SignLayout layout = layOutSign(signContentOf(settings, sizes), sizes.empty() ? PixelSize{} : sizes.front(),
                                         exportTarget(settings.width, settings.height), SignTextMeasure());
    drawSign(sign->canvas(), layout, pictures);
    return sign;
}

std::unique_ptr<Bitmap> exportSign(const ResolvedSign& sign, std::unique_ptr<Bitmap>& picture, PixelProgress* progress)
{
    if (signSymbolCount(sign.settings) > 1) {
        std::vector<std::unique_ptr<Bitmap>> pictures = symbolPictures(sign, std::nullopt, progress);
        std::unique_ptr<Bitmap> drawn = drawExportSign(sign.settings, picturePointers(pictures));
        picture = std::move(pictures.front());
        return drawn;
    }
    // The picture first: it needs the most memory while the sign does not exist yet.
    picture = exportPicture(sign, progress);
    return drawExportSign(sign.settings, *picture);
}
