#include "export/ExportFile.h"

#include "export/ExportPictogram.h"
#include "export/PageDrawing.h"
#include "export/SignBands.h"
#include "export/VectorExport.h"
#include "pixels/Errors.h"
#include "sign/SignRenderer.h"

void exportSignToFile(const SignExportSettings& settings, ExportFormat format, const QString& path,
                      const ExportFileOptions& options, PixelProgress* progress, std::unique_ptr<Bitmap>* keptPicture)
{
    if (options.preview) {
        if (isVectorFormat(format))
            throw ImageWriteError("Náhled okna je obrázek z pixelů; zvolte BMP, JPEG, GIF nebo PNG.");
        const std::unique_ptr<Bitmap> picture = rebuildPreviewPicture(settings);
        Bitmap preview(kPreviewWidth, kPreviewHeight);
        renderSign(preview.canvas(), previewTarget(), signContentOf(settings), *picture);
        writeImageFile(preview, format, path, options.write);
        return;
    }
    if (isVectorFormat(format)) {
        VectorSign sign = prepareVectorSign(settings, options.page, progress);
        sign.textAsOutlines = exportFormatInfo(format).outlinesText && options.print.svgOutlines;
        if (isPlainSignPage(options.print)) {
            writeVectorFile(sign, format, path);
            return;
        }
        const PagePlan plan = planPages(options.print, options.page, options.print.copies);
        writeVectorPages(
            plan, [&](int) -> const VectorSign& { return sign; }, format, path, settings.lines.join(QLatin1Char(' ')));
        return;
    }
    // The picture is loaded again: when it cannot be read any more, nothing is written. A large
    // sign has its pictogram made at its place as the bands need it. Up to a width whose picture
    // at export scale is a few megabytes, that picture is drawn as the window draws its own, so
    // an export at the preview's size (or the sharp preview's) is the preview pixel for pixel;
    // without a picture file the blank square is drawn from a small one.
    if (signSymbolCount(settings) > 1) {
        // Each symbol's picture at its square's size: a few megabytes each at the largest sizes.
        const std::unique_ptr<Bitmap> first = rebuildSymbolPicture(settings, 0, progress);
        const std::vector<std::unique_ptr<Bitmap>> more = rebuildMoreSymbols(settings, progress);
        writeSignImage(settings, symbolPictures(*first, more), format, path, options.write, progress);
        return;
    }
    const bool large = static_cast<qint64>(settings.width) * settings.width > kWholePicturePixels;
    if (const std::unique_ptr<ExportPictogram> pictogram = large ? ExportPictogram::make(settings) : nullptr) {
        writeSignImage(settings, *pictogram, format, path, options.write, progress);
    } else {
        const std::unique_ptr<Bitmap> picture = rebuildDrawnPicture(settings, progress);
        writeSignImage(settings, *picture, format, path, options.write, progress);
    }
    if (!keptPicture)
        return;
    // The picture at export scale that the window keeps is made once the file is written: the
    // file never waits for it. Should the picture file have gone in the meantime, the window
    // keeps the picture it has; the file is written all the same.
    try {
        *keptPicture = rebuildExportPicture(settings, progress);
    } catch (const PictureReadError&) {
    }
}
