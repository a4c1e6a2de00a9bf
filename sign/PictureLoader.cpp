#include "sign/PictureLoader.h"

#include "sign/Errors.h"
#include "sign/PictureReaders.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

QString FileExtension(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QString();
    return fileName.mid(dot + 1);
}

bool isLoadableExtension(const QString& extension)
{
    return extension == QLatin1String("gif") || extension == QLatin1String("bmp") ||
           extension == QLatin1String("png");
}

void throwUnreadable(const QString& displayName, const QString& reason)
{
    throw PictureReadError(QStringLiteral("Obrázek „%1“ nelze načíst: %2. Zkuste jej otevřít v "
                                          "grafickém programu a uložit znovu.")
                               .arg(displayName, reason)
                               .toStdString());
}

void checkPictureSize(const QString& displayName, long long width, long long height)
{
    if (width <= 0 || height <= 0)
        throwUnreadable(displayName, QStringLiteral("soubor udává prázdný obrázek (%1 × %2 pixelů)")
                                         .arg(width)
                                         .arg(height));
    if (width > kMaxPictureSide || height > kMaxPictureSide || width * height > kMaxPicturePixels) {
        const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
        throw PictureReadError(
            QStringLiteral("Obrázek „%1“ je příliš velký: %2 × %3 pixelů. Načíst lze obrázek "
                           "nejvýše o %4 pixelech (například 8192 × 8192) se stranou nejvýše %5 "
                           "pixelů. Zmenšete jej v grafickém programu.")
                // One pass, so a "%2" in the file name stays as it is.
                .arg(displayName, QString::number(width), QString::number(height),
                     czech.toString(kMaxPicturePixels), czech.toString(kMaxPictureSide))
                .toStdString());
    }
}

QImage decodePicture(const QByteArray& data, const QString& extension, const QString& displayName)
{
    if (extension == QLatin1String("gif"))
        return decodeGif(data, displayName);
    if (extension == QLatin1String("bmp"))
        return decodeBmp(data, displayName);
    if (extension == QLatin1String("png"))
        return decodePng(data, displayName);
    return QImage();
}

void LoadPicture(Bitmap& bitmap, const QString& fileName)
{
    const QString extension = FileExtension(fileName);
    if (!isLoadableExtension(extension))
        return;
    const QString name = QFileInfo(fileName).fileName();

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw PictureReadError(QStringLiteral("Soubor „%1“ nelze otevřít: %2.")
                                   .arg(name, file.errorString())
                                   .toStdString());
    const auto tooLarge = [&](long long bytes) {
        const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
        return PictureReadError(
            QStringLiteral("Soubor „%1“ je příliš velký (%2 bajtů). Načíst lze soubor nejvýše o "
                           "%3 bajtech.")
                .arg(name, czech.toString(bytes), czech.toString(kMaxPictureFileBytes))
                .toStdString());
    };
    if (file.size() > kMaxPictureFileBytes)
        throw tooLarge(file.size());
    // Read in pieces up to one byte past the limit, so a file that grows or reports no size
    // cannot take more memory than the limit either.
    QByteArray data;
    data.reserve(static_cast<qsizetype>(file.size()));
    char chunk[64 * 1024];
    for (;;) {
        const qint64 n = file.read(chunk, sizeof chunk);
        if (n < 0)
            throw PictureReadError(QStringLiteral("Soubor „%1“ nelze přečíst: %2.")
                                       .arg(name, file.errorString())
                                       .toStdString());
        if (n == 0)
            break;
        data.append(chunk, static_cast<qsizetype>(n));
        if (data.size() > kMaxPictureFileBytes)
            throw tooLarge(data.size());
    }

    QImage picture = decodePicture(data, extension, name);
    bitmap.adopt(std::move(picture));
}
