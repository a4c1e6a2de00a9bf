#include "export/SignExport.h"

#include "export/ExportSize.h"
#include "sign/Canvas.h"
#include "sign/Errors.h"
#include "sign/PictureScaling.h"
#include "sign/PictureLoader.h"
#include "sign/SignRenderer.h"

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

} // namespace

void rebuildExportPicture(std::unique_ptr<Bitmap>& picture, const SignExportSettings& settings,
                          PixelProgress* progress)
{
    const int E = settings.width;
    if (settings.picturePath.isEmpty()) {
        // Before any choice the window shows its starting picture, a white square without a
        // transparent colour; at export scale that is a white E x E square.
        auto white = std::make_unique<Bitmap>(E, E);
        picture = std::move(white);
        return;
    }

    std::unique_ptr<Bitmap> rebuilt;
    {
        Bitmap loaded;
        LoadPicture(loaded, settings.picturePath);
        if (loaded.isEmpty()) {
            // The window refuses such a file when it is chosen; here it would leave the sign
            // without its pictogram, so it is an error as well.
            throw PictureReadError(QStringLiteral("Obrázek „%1“ nelze načíst: soubor tohoto typu neumím přečíst.")
                                       .arg(QDir::toNativeSeparators(settings.picturePath))
                                       .toStdString());
        }
        rebuilt = pictureScaledTo(loaded, fitLongerSide(loaded.width(), loaded.height(), E));
    } // the loaded picture is freed before the transforms need memory of their own
    ReplayPictureRecord(rebuilt, settings.record, progress);
    rebuilt->setTransparentColor(settings.transparentColor);
    rebuilt->setTransparent(true);
    picture = std::move(rebuilt);
}

std::unique_ptr<Bitmap> drawExportSign(const SignExportSettings& settings, Bitmap& picture)
{
    auto sign = std::make_unique<Bitmap>(settings.width, settings.height);
    SignContent content;
    content.frame = settings.frame;
    content.background = settings.background;
    content.textColor = settings.textColor;
    content.lines = settings.lines;
    content.fontPoints = exportFontPoints(settings.width, kPreviewWidth, settings.textSize);
    content.sizePercent = settings.pictureSizePercent;
    renderSign(sign->canvas(), SignMode::Export, settings.width, settings.height, content, picture);
    return sign;
}

std::unique_ptr<Bitmap> exportSign(const SignExportSettings& settings, std::unique_ptr<Bitmap>& picture,
                                   PixelProgress* progress)
{
    // The picture first: its rebuilding needs the most memory while the sign does not exist yet.
    rebuildExportPicture(picture, settings, progress);
    return drawExportSign(settings, *picture);
}
