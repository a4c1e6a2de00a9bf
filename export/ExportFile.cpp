#include "export/ExportFile.h"

#include "export/PageDrawing.h"
#include "export/SignBands.h"
#include "export/VectorExport.h"

void exportSignToFile(const SignExportSettings& settings, ExportFormat format, const QString& path,
                      const ExportFileOptions& options, PixelProgress* progress, std::unique_ptr<Bitmap>* keptPicture)
{
    if (isVectorFormat(format)) {
        VectorSign sign = prepareVectorSign(settings, options.page, progress);
        sign.textAsOutlines = format == ExportFormat::Svg && options.print.svgOutlines;
        if (isPlainSignPage(options.print)) {
            writeVectorFile(sign, format, path);
            return;
        }
        const PagePlan plan = planPages(options.print, options.page, options.print.copies);
        writeVectorPages(
            plan, [&](int) -> const VectorSign& { return sign; }, format, path, settings.lines.join(QLatin1Char(' ')));
        return;
    }
    // The picture is loaded again: when it cannot be read any more, nothing is written.
    std::unique_ptr<Bitmap> picture =
        keptPicture ? rebuildExportPicture(settings, progress) : rebuildDrawnPicture(settings, progress);
    writeSignImage(settings, *picture, format, path, options.write, progress);
    if (keptPicture)
        *keptPicture = std::move(picture);
}
