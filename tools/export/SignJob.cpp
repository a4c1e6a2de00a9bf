#include "tools/export/SignJob.h"

#include "export/SignWarnings.h"

#include "export/ExportFile.h"
#include "export/ExportSize.h"
#include "pixels/Canvas.h"
#include "sign/SignRenderer.h"
#include "sign/WorkingPicture.h"

#include <new>

std::unique_ptr<Bitmap> previewPicture(const ExportJob& job)
{
    const SignExportSettings settings = jobExportSettings(job);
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
    ReplayPictureRecord(picture, jobRecord(job));
    picture->setTransparent(true);
    picture->setTransparentColor(jobTransparentColor(job));
    return picture;
}

std::unique_ptr<Bitmap> renderJob(const ExportJob& job)
{
    validateJob(job);
    if (job.preview) {
        std::unique_ptr<Bitmap> picture = previewPicture(job);
        auto preview = std::make_unique<Bitmap>(kPreviewWidth, kPreviewHeight);
        renderSign(preview->canvas(), previewTarget(), signContentOf(jobExportSettings(job)), *picture);
        return preview;
    }
    const SignExportSettings settings = jobExportSettings(job);
    std::unique_ptr<Bitmap> picture;
    return exportSign(settings, picture);
}

QString runJob(const ExportJob& job)
{
    const QString path = jobOutputPath(job);
    const ExportFormat format = jobFormat(job);
    const bool vector = isVectorFormat(format);
    ExportFileOptions options;
    if (!vector) {
        options.write.dpi = jobDpi(job);
        options.write.jpegQuality = jobQuality(job);
        options.write.signBackColor = jobBackground(job);
    }
    if (job.preview && !vector) {
        const std::unique_ptr<Bitmap> image = renderJob(job);
        writeImageFile(*image, format, path, options.write);
        return path;
    }
    validateJob(job);
    if (vector) {
        options.page = jobPageSize(job);
        options.print = jobPrintSetup(job);
    }
    exportSignToFile(jobExportSettings(job), format, path, options);
    return path;
}

QStringList jobWarnings(const ExportJob& job)
{
    const SignExportSettings settings = jobExportSettings(job);
    QStringList warnings;
    if (!job.preview && !isVectorFormat(jobFormat(job)))
        warnings << bandCutWarning(settings.width, settings.height);
    warnings << missingCharactersWarning(settings.lines.join(QLatin1Char('\n')));
    warnings.removeAll(QString());
    return warnings;
}

ExitCode exitCodeOf(const std::exception& error)
{
    if (dynamic_cast<const UsageError*>(&error))
        return ExitUsage;
    if (dynamic_cast<const PictureReadError*>(&error) || dynamic_cast<const SignFileError*>(&error))
        return ExitPicture;
    return ExitOutput;
}

QString messageOf(const std::exception& error)
{
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return QStringLiteral("Na tuto operaci nestačí paměť.");
    return QString::fromUtf8(error.what());
}
