#include "pictures/PictureLoader.h"

#include "pictures/RegularFile.h"

#include "pictures/PictureReaders.h"
#include "pixels/Errors.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include <cstring>

QString FileExtension(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QString();
    return fileName.mid(dot + 1);
}

namespace {

QImage rasterGif(const QByteArray& data, const QString& name, int) { return decodeGif(data, name); }
QImage rasterBmp(const QByteArray& data, const QString& name, int) { return decodeBmp(data, name); }
QImage rasterPng(const QByteArray& data, const QString& name, int) { return decodePng(data, name); }
QImage rasterJpeg(const QByteArray& data, const QString& name, int) { return decodeJpeg(data, name); }

// Every reader, by the extension it reads, in the order the messages and the mask list them.
constexpr PictureReader kReaders[] = {
    {"bmp", kMaxPictureFileBytes, false, &rasterBmp},   {"gif", kMaxPictureFileBytes, false, &rasterGif},
    {"jpeg", kMaxPictureFileBytes, false, &rasterJpeg}, {"jpg", kMaxPictureFileBytes, false, &rasterJpeg},
    {"png", kMaxPictureFileBytes, false, &rasterPng},   {"svg", kMaxSvgFileBytes, true, &decodeSvg},
};

PictureReadError notARegularFile(const QString& name)
{
    return PictureReadError(QStringLiteral("„%1“ není obyčejný soubor s obrázkem, ale složka, roura nebo "
                                           "zařízení, a nelze jej načíst.")
                                .arg(name)
                                .toStdString());
}

} // namespace

QString loadableExtensionList()
{
    QStringList quoted;
    for (const PictureReader& r : kReaders)
        quoted << QStringLiteral("„%1“").arg(QLatin1String(r.extension));
    const QString last = quoted.takeLast();
    return quoted.join(QStringLiteral(", ")) + QStringLiteral(" nebo ") + last;
}

QString pictureFileMask()
{
    QStringList patterns;
    for (const PictureReader& r : kReaders)
        patterns << QStringLiteral("*.") + QLatin1String(r.extension);
    return patterns.join(QLatin1Char(';'));
}

const PictureReader* pictureReaderOf(const QString& extension)
{
    for (const PictureReader& r : kReaders)
        if (extension == QLatin1String(r.extension))
            return &r;
    return nullptr;
}

bool isLoadableExtension(const QString& extension) { return pictureReaderOf(extension) != nullptr; }

bool isVectorPicture(const QString& fileName)
{
    const PictureReader* reader = pictureReaderOf(FileExtension(fileName));
    return reader && reader->vector;
}

void requirePictureFile(const QString& path, const QString& shownName)
{
    const QFileInfo info(path);
    const QString name = shownName.isEmpty() ? info.fileName() : shownName;
    const QString extension = FileExtension(path);
    if (!isLoadableExtension(extension)) {
        QString message = QStringLiteral("Obrázek „%1“ nelze načíst: program čte jen soubory s příponou %2 psanou "
                                         "malými písmeny.")
                              .arg(name, loadableExtensionList());
        if (isLoadableExtension(extension.toLower()))
            message += QStringLiteral("\nPřejmenujte soubor, například na „%1“.")
                           .arg(info.completeBaseName() + QLatin1Char('.') + extension.toLower());
        throw PictureReadError(message.toStdString());
    }
    if (!info.exists())
        throw PictureReadError(missingPictureMessage(name).toStdString());
    if (!info.isFile())
        throw notARegularFile(name);
}

QString missingPictureMessage(const QString& shownName)
{
    return QStringLiteral("Obrázek „%1“ neexistuje: byl smazán, přesunut nebo přejmenován, nebo je v cestě k němu "
                          "chyba.")
        .arg(shownName);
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
        throwUnreadable(displayName,
                        QStringLiteral("soubor udává prázdný obrázek (%1 × %2 pixelů)").arg(width).arg(height));
    if (width > kMaxPictureSide || height > kMaxPictureSide || width * height > kMaxPicturePixels) {
        const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
        throw PictureReadError(QStringLiteral("Obrázek „%1“ je příliš velký: %2 × %3 pixelů. Načíst lze obrázek "
                                              "nejvýše o %4 pixelech (například 8192 × 8192) se stranou nejvýše %5 "
                                              "pixelů. Zmenšete jej v grafickém programu.")
                                   // One pass, so a "%2" in the file name stays as it is.
                                   .arg(displayName, QString::number(width), QString::number(height),
                                        czech.toString(kMaxPicturePixels), czech.toString(kMaxPictureSide))
                                   .toStdString());
    }
#ifdef TABELKY_FUZZ_PIXEL_CAP
    // The fuzzers decode nothing larger: a few bytes that state a picture at the cap would spend
    // their time on pixels of no interest (the pixel cap itself is checked above either way).
    if (width * height > TABELKY_FUZZ_PIXEL_CAP)
        throwUnreadable(displayName, QStringLiteral("obrázek je větší, než kolik pixelů zkouší fuzzer"));
#endif
}

PictureReadError fileTooLarge(const QString& name, long long bytes, long long limit)
{
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    return PictureReadError(QStringLiteral("Soubor „%1“ je příliš velký (%2 bajtů). Načíst lze soubor nejvýše o "
                                           "%3 bajtech.")
                                .arg(name, czech.toString(bytes), czech.toString(limit))
                                .toStdString());
}

QImage decodePicture(const QByteArray& data, const QString& extension, const QString& displayName, int vectorLongerSide)
{
    const PictureReader* reader = pictureReaderOf(extension);
    return reader ? reader->decode(data, displayName, vectorLongerSide) : QImage();
}

QByteArray readPictureBytes(const QString& fileName)
{
    const PictureReader* reader = pictureReaderOf(FileExtension(fileName));
    const QString name = QFileInfo(fileName).fileName();
    const long long limit = reader ? reader->maxFileBytes : kMaxPictureFileBytes;
    QByteArray data;
    try {
        data = readRegularFile(fileName, limit);
    } catch (const RegularFileError& e) {
        switch (e.kind()) {
        case RegularFileError::NotRegular:
            throw notARegularFile(name);
        case RegularFileError::TooLarge:
            throw fileTooLarge(name, e.bytes(), limit);
        case RegularFileError::CannotRead:
            throw PictureReadError(
                QStringLiteral("Soubor „%1“ nelze přečíst: %2.").arg(name, e.reason()).toStdString());
        case RegularFileError::CannotOpen:
            // Gone between the listing and the read: said as a picture that is not there.
            if (!QFileInfo::exists(fileName))
                throw PictureReadError(missingPictureMessage(name).toStdString());
            break;
        }
        throw PictureReadError(QStringLiteral("Soubor „%1“ nelze otevřít: %2.").arg(name, e.reason()).toStdString());
    }
    return data;
}

void LoadPicture(Bitmap& bitmap, const QString& fileName, int vectorLongerSide)
{
    const QString extension = FileExtension(fileName);
    if (!isLoadableExtension(extension))
        return;
    const QByteArray data = readPictureBytes(fileName);
    QImage picture = decodePicture(data, extension, QFileInfo(fileName).fileName(), vectorLongerSide);
    bitmap.adopt(std::move(picture));
}
