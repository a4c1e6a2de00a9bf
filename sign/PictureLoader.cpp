/*
 * Loads a picture file into a Bitmap, with the decoder chosen by the file's extension. LoadPicture
 * opens the file, reads it into memory under a byte limit, passes the bytes to decodePicture and
 * hands the image to the bitmap as its last step, so a failure on the way leaves the bitmap as it
 * was. requirePictureFile is a separate check on the path that explains a wrong extension, a
 * missing file or a folder; LoadPicture does not call it and returns silently on an unknown
 * extension. Failures found here are thrown as PictureReadError with a Czech message for the user.
 */
#include "sign/PictureLoader.h"

#include "sign/Errors.h"
#include "sign/PictureReaders.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <iterator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString FileExtension(const QString& fileName)
{
    // Only the last dot counts and the case is kept: "a.b.PNG" gives "PNG". A name that ends in a
    // dot gives an empty string, as does one without a dot.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QString();
    return fileName.mid(dot + 1);
}

namespace {

// Both the extension check and the list in the error message are built from this array.
// decodePicture has its own branch for each entry, so a new extension must be added there too, or
// it would pass the check and decode to a null image.
const char* const kLoadableExtensions[] = {"bmp", "gif", "png", "svg"};

// „bmp“, „gif“, „png“ nebo „svg“
QString loadableExtensionList()
{
    QStringList quoted;
    for (const char* e : kLoadableExtensions)
        quoted << QStringLiteral("„%1“").arg(QLatin1String(e));
    // The last entry is taken off to be joined with "nebo" instead of a comma. takeLast needs a
    // non-empty list, so the array must keep at least one entry.
    const QString last = quoted.takeLast();
    return quoted.join(QStringLiteral(", ")) + QStringLiteral(" nebo ") + last;
}

PictureReadError notARegularFile(const QString& name)
{
    return PictureReadError(QStringLiteral("„%1“ není obyčejný soubor s obrázkem, ale složka, roura nebo "
                                           "zařízení, a nelze jej načíst.")
                                .arg(name)
                                .toStdString());
}

} // namespace

bool isLoadableExtension(const QString& extension)
{
    // The comparison is case-sensitive, so "png" passes and "PNG" does not; requirePictureFile
    // relies on this to tell the two apart.
    return std::any_of(std::begin(kLoadableExtensions), std::end(kLoadableExtensions),
                       [&](const char* e) { return extension == QLatin1String(e); });
}

void requirePictureFile(const QString& path, const QString& shownName)
{
    const QFileInfo info(path);
    // Messages use the caller's name for the picture when there is one, otherwise the file name
    // without its folders.
    const QString name = shownName.isEmpty() ? info.fileName() : shownName;
    const QString extension = FileExtension(path);
    // The extension is checked before the disk is asked, so a file of the wrong kind gets this
    // message even when it does not exist.
    if (!isLoadableExtension(extension)) {
        QString message = QStringLiteral("Obrázek „%1“ nelze načíst: program čte jen soubory s příponou %2 psanou "
                                         "malými písmeny.")
                              .arg(name, loadableExtensionList());
        // When only the case is wrong, the message also proposes a new name: for "photo.v2.PNG" it
        // is "photo.v2.png", as completeBaseName keeps everything before the last dot.
        if (isLoadableExtension(extension.toLower()))
            message += QStringLiteral("\nPřejmenujte soubor, například na „%1“.")
                           .arg(info.completeBaseName() + QLatin1Char('.') + extension.toLower());
        throw PictureReadError(message.toStdString());
    }
    if (!info.exists())
        throw PictureReadError(QStringLiteral("Obrázek „%1“ neexistuje: byl smazán, přesunut nebo přejmenován, "
                                              "nebo je v cestě k němu chyba.")
                                   .arg(name)
                                   .toStdString());
    // Comes after the existence test because isFile is false for a missing path too, which would
    // then be reported as a folder or device.
    if (!info.isFile())
        throw notARegularFile(name);
}

void throwUnreadable(const QString& displayName, const QString& reason)
{
    // Both values go in with one arg call, so a "%2" inside the displayed name is not taken for
    // the place of the reason.
    throw PictureReadError(QStringLiteral("Obrázek „%1“ nelze načíst: %2. Zkuste jej otevřít v "
                                          "grafickém programu a uložit znovu.")
                               .arg(displayName, reason)
                               .toStdString());
}

void checkPictureSize(const QString& displayName, long long width, long long height)
{
    // Zero and negative sides are caught first, so the limits below compare positive numbers only.
    if (width <= 0 || height <= 0)
        throwUnreadable(displayName,
                        QStringLiteral("soubor udává prázdný obrázek (%1 × %2 pixelů)").arg(width).arg(height));
    // The sides are tested before the product, which is therefore computed only for sides within
    // the limit and cannot overflow. 32768 x 2048 is exactly 8192 x 8192 pixels and passes; 32768
    // x 2049 does not.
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
}

// Returns the error instead of throwing it, so the throw stays visible at the caller. Both sizes
// are written with Czech digit grouping.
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
    // Expects the extension in lower case, as isLoadableExtension accepts it. vectorLongerSide
    // reaches only the SVG decoder; the other formats ignore it. An extension without a branch
    // gives a null image, not an error.
    if (extension == QLatin1String("gif"))
        return decodeGif(data, displayName);
    if (extension == QLatin1String("bmp"))
        return decodeBmp(data, displayName);
    if (extension == QLatin1String("png"))
        return decodePng(data, displayName);
    if (extension == QLatin1String("svg"))
        return decodeSvg(data, displayName, vectorLongerSide);
    return QImage();
}

namespace {

// The reasons a user can act on, in Czech; the system's own text follows in brackets.
QString czechOpenReason(int error)
{
    // strerror answers in the encoding of the system locale, hence the conversion from local 8-bit
    // text.
    const QString system = QString::fromLocal8Bit(std::strerror(error));
    switch (error) {
    case ENOENT:
        return QStringLiteral("soubor neexistuje (%1)").arg(system);
    case EACCES:
    case EPERM:
        return QStringLiteral("nemáte oprávnění jej číst (%1)").arg(system);
    case ELOOP:
        return QStringLiteral("odkaz na soubor vede v kruhu (%1)").arg(system);
    default:
        return QStringLiteral("chyba systému (%1)").arg(system);
    }
}

// Opens a regular file for reading. The file is opened without waiting, so a pipe or a device
// put in place of a picture (even after it was listed) neither blocks the program nor is read.
void openPictureFile(QFile& file, const QString& fileName, const QString& name)
{
    const QByteArray path = QFile::encodeName(fileName);
    // O_NONBLOCK keeps open from waiting for a writer on a pipe, O_NOCTTY keeps a terminal from
    // becoming the program's controlling one, and O_CLOEXEC keeps the descriptor out of programs
    // started later.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw PictureReadError(
            QStringLiteral("Soubor „%1“ nelze otevřít: %2.").arg(name, czechOpenReason(errno)).toStdString());
    struct stat info {};
    // Asks the open descriptor, not the path, so the file tested is the very one that will be
    // read, even if the path has since come to name another.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw notARegularFile(name);
    }
    // Non-blocking mode was wanted only for the opening, so it is taken off again while the other
    // flags stay. If the flags cannot be read, the descriptor is used as it is.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // From here on the QFile owns the descriptor and closes it; only when open fails must it be
    // closed by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw PictureReadError(
            QStringLiteral("Soubor „%1“ nelze otevřít: %2.").arg(name, file.errorString()).toStdString());
    }
}

} // namespace

void LoadPicture(Bitmap& bitmap, const QString& fileName, int vectorLongerSide)
{
    const QString extension = FileExtension(fileName);
    // Not an error here: the bitmap keeps its picture and the caller is not told.
    if (!isLoadableExtension(extension))
        return;
    const QString name = QFileInfo(fileName).fileName();

    QFile file;
    openPictureFile(file, fileName, name);
    const long long limit = extension == QLatin1String("svg") ? kMaxSvgFileBytes : kMaxPictureFileBytes;
    const auto tooLarge = [&](long long bytes) { return fileTooLarge(name, bytes, limit); };
    // Refuses by the reported size before anything is read, which also bounds the reserve below by
    // the limit.
    if (file.size() > limit)
        throw tooLarge(file.size());
    // Read in pieces up to one byte past the limit, so a file that grows or reports no size
    // cannot take more memory than the limit either.
    QByteArray data;
    data.reserve(static_cast<qsizetype>(file.size()));
    char chunk[64 * 1024];
    for (;;) {
        const qint64 n = file.read(chunk, sizeof chunk);
        if (n < 0)
            throw PictureReadError(
                QStringLiteral("Soubor „%1“ nelze přečíst: %2.").arg(name, file.errorString()).toStdString());
        // Zero marks the end of the file and a negative count a read error, so the two must be
        // told apart.
        if (n == 0)
            break;
        data.append(chunk, static_cast<qsizetype>(n));
        // Tested after each append, so the buffer never holds more than the limit plus one chunk
        // of 65536 bytes.
        if (data.size() > limit)
            throw tooLarge(data.size());
    }

    QImage picture = decodePicture(data, extension, name, vectorLongerSide);
    // The bitmap is first touched here, after reading and decoding have succeeded.
    bitmap.adopt(std::move(picture));
}
