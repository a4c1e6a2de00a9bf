#include "export/ExportFile.h"

#include "export/ExportPictogram.h"
#include "export/PageDrawing.h"
#include "export/SignBands.h"
#include "export/VectorExport.h"
#include "pixels/Errors.h"
#include "sign/SignRenderer.h"

void exportSignToFile(const ResolvedSign& sign, ExportFormat format, const QString& path,
                      const ExportFileOptions& options, PixelProgress* progress, std::unique_ptr<Bitmap>* keptPicture)
{
    const SignExportSettings& settings = sign.settings;
    const PictureLook look = pictureLookOf(settings);
    if (options.preview) {
        if (isVectorFormat(format))
            throw ImageWriteError("Náhled okna je obrázek z pixelů; zvolte BMP, JPEG, GIF nebo PNG.");
        Bitmap preview(kPreviewWidth, kPreviewHeight);
        if (signSymbolCount(settings) > 1) {
            // Each symbol's picture as the window's working pictures are made.
            const std::vector<std::unique_ptr<Bitmap>> pictures =
                symbolPictures(sign, PictureScale::preview(kPreviewWidth));
            std::vector<PixelSize> sizes;
            for (const std::unique_ptr<Bitmap>& p : pictures)
                sizes.push_back({p->width(), p->height()});
            const SignLayout layout =
                layOutSign(signContentOf(settings, sizes), sizes.front(), previewTarget(), SignTextMeasure());
            drawSign(preview.canvas(), layout, picturePointers(pictures));
        } else {
            const std::unique_ptr<Bitmap> picture =
                pictureRaster(sign.picture(), look, PictureScale::preview(kPreviewWidth));
            renderSign(preview.canvas(), previewTarget(), signContentOf(settings), *picture);
        }
        writeImageFile(preview, format, path, options.write);
        return;
    }
    if (isVectorFormat(format)) {
        VectorSign vector = prepareVectorSign(sign, options.page, progress);
        vector.textAsOutlines = exportFormatInfo(format).outlinesText && options.print.svgOutlines;
        if (isPlainSignPage(options.print)) {
            writeVectorFile(vector, format, path);
            return;
        }
        const PagePlan plan = planPages(options.print, options.page, options.print.copies);
        writeVectorPages(
            plan, [&](int) -> const VectorSign& { return vector; }, format, path,
            settings.lines.join(QLatin1Char(' ')));
        return;
    }
    // A large sign has its pictogram made at its place as the bands need it. Up to a width whose
    // picture at export scale is a few megabytes, that picture is drawn as the window draws its
    // own, so an export at the preview's size (or the sharp preview's) is the preview pixel for
    // pixel; the blank square, one colour at any size, is drawn from a small one laid out as the
    // E x E square all the same.
    if (signSymbolCount(settings) > 1) {
        // Each symbol's picture at its square's size: a few megabytes each at the largest sizes.
        // The window keeps its own working pictures.
        const std::vector<std::unique_ptr<Bitmap>> pictures = symbolPictures(sign, std::nullopt, progress);
        writeSignImage(settings, picturePointers(pictures), format, path, options.write, progress);
        return;
    }
    const bool large = static_cast<qint64>(settings.width) * settings.width > kWholePicturePixels;
    if (const std::unique_ptr<ExportPictogram> pictogram =
            large ? ExportPictogram::make(sign.pictureShared(), settings) : nullptr) {
        writeSignImage(settings, *pictogram, format, path, options.write, progress);
    } else {
        const PictureScale scale =
            sign.picture().isBlank() ? PictureScale::own() : PictureScale::atExport(settings.width);
        const std::unique_ptr<Bitmap> picture = pictureRaster(sign.picture(), look, scale, progress);
        writeSignImage(settings, *picture, format, path, options.write, progress);
    }
    if (!keptPicture)
        return;
    // The picture at export scale that the window keeps is made once the file is written: the
    // file never waits for it.
    *keptPicture = exportPicture(sign, progress);
}
