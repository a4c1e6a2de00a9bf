#include "tools/export/SignJob.h"

#include "export/ExportSize.h"
#include "sign/Canvas.h"
#include "sign/PictureLoader.h"
#include "sign/SignRenderer.h"

#include <QDir>
#include <QFileInfo>
#include <new>

namespace {

// The window's rules for a picture file, with the path as the user gave it in the message.
void checkPictureFile(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (!isLoadableExtension(FileExtension(path)))
        throw PictureReadError(QStringLiteral("Obrázek „%1“ nelze načíst: program čte jen soubory s příponou "
                                              "„bmp“, „gif“ nebo „png“ psanou malými písmeny.")
                                   .arg(shown));
    const QFileInfo info(path);
    if (!info.exists())
        throw PictureReadError(QStringLiteral("Obrázek „%1“ neexistuje.").arg(shown));
    if (!info.isFile())
        throw PictureReadError(QStringLiteral("Obrázek „%1“ není soubor.").arg(shown));
}

} // namespace

std::unique_ptr<Bitmap> previewPicture(const ExportJob& job)
{
    if (job.picture.isEmpty())
        return std::make_unique<Bitmap>(kPreviewWidth, kPreviewWidth);

    checkPictureFile(job.picture);
    Bitmap loaded;
    LoadPicture(loaded, job.picture);
    if (loaded.isEmpty())
        throw PictureReadError(QStringLiteral("Obrázek „%1“ nelze načíst: soubor tohoto typu neumím přečíst.")
                                   .arg(QDir::toNativeSeparators(job.picture)));
    const PixelSize fitted = fitLongerSide(loaded.width(), loaded.height(), kPreviewWidth);
    auto picture = std::make_unique<Bitmap>(fitted.width, fitted.height);
    picture->canvas().stretchDraw({0, 0, fitted.width, fitted.height}, loaded);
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
        SignContent content;
        content.frame = job.frame;
        content.background = jobBackground(job);
        content.textColor = jobTextColor(job);
        content.lines = jobLines(job);
        content.fontPoints = job.textSize;
        content.sizePercent = job.pictureSize;
        renderSign(preview->canvas(), SignMode::Preview, kPreviewWidth, kPreviewHeight, content, *picture);
        return preview;
    }
    const SignExportSettings settings = jobExportSettings(job);
    if (!settings.picturePath.isEmpty())
        checkPictureFile(settings.picturePath);
    std::unique_ptr<Bitmap> picture;
    return exportSign(settings, picture);
}

QString runJob(const ExportJob& job)
{
    const QString path = jobOutputPath(job);
    const std::unique_ptr<Bitmap> image = renderJob(job);
    WriteOptions options;
    options.jpegQuality = job.quality;
    options.signBackColor = jobBackground(job);
    writeImageFile(*image, jobFormat(job), path, options);
    return path;
}

ExitCode exitCodeOf(const std::exception& error)
{
    if (dynamic_cast<const UsageError*>(&error))
        return ExitUsage;
    if (dynamic_cast<const PictureReadError*>(&error))
        return ExitPicture;
    return ExitOutput;
}

QString messageOf(const std::exception& error)
{
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return QStringLiteral("Na tuto operaci nestačí paměť.");
    return QString::fromUtf8(error.what());
}
