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
    content.sizePercent = settings.pictureSizePercent;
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

std::unique_ptr<Bitmap> exportSign(const ResolvedSign& sign, std::unique_ptr<Bitmap>& picture, PixelProgress* progress)
{
    // The picture first: it needs the most memory while the sign does not exist yet.
    picture = exportPicture(sign, progress);
    return drawExportSign(sign.settings, *picture);
}
