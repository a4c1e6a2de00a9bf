#include "export/ImageWriter.h"

#include "export/FormatWriters.h"
#include "sign/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#if defined(__linux__)
#include <fcntl.h>
#endif

std::unique_ptr<ImageWriter> makeImageWriter(ExportFormat format, const WriteOptions& options)
{
    switch (format) {
    case ExportFormat::Bmp:
        return makeBmpWriter(options.dpi);
    case ExportFormat::Jpg:
        return makeJpegWriter(options.jpegQuality, options.dpi);
    case ExportFormat::Gif:
        return makeGifWriter(options.signBackColor);
    case ExportFormat::Png:
        return makePngWriter(options.dpi);
    case ExportFormat::Pdf:
    case ExportFormat::Svg:
        break;
    }
    throw ImageWriteError("PDF a SVG nejsou formáty obrázku z pixelů.");
}

QString formatExtension(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Bmp:
        return QStringLiteral(".bmp");
    case ExportFormat::Jpg:
        return QStringLiteral(".jpg");
    case ExportFormat::Gif:
        return QStringLiteral(".gif");
    case ExportFormat::Png:
        return QStringLiteral(".png");
    case ExportFormat::Pdf:
        return QStringLiteral(".pdf");
    case ExportFormat::Svg:
        return QStringLiteral(".svg");
    }
    return QString();
}

QString exportFileName(const QString& chosen, ExportFormat format)
{
    const QString extension = formatExtension(format);
    if (chosen.endsWith(extension, Qt::CaseInsensitive))
        return chosen;
    return chosen + extension;
}

namespace {

// A finished file is synced to the disk before it replaces the target (QSaveFile::commit).
// Handing the disk what is written every few megabytes lets that sync overlap with the
// encoding instead of waiting for a 100 MB file at the end.
void startWriteBack(QIODevice& device, qint64 written)
{
#if defined(__linux__)
    constexpr qint64 kWriteBackStep = qint64(8) << 20;
    auto* file = qobject_cast<QFileDevice*>(&device);
    if (!file || written <= 0)
        return;
    const qint64 end = file->pos();
    if (end / kWriteBackStep == (end - written) / kWriteBackStep)
        return;
    const int fd = file->handle();
    if (fd >= 0 && file->flush())
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE); // a hint: failures show in the sync
#else
    (void)device;
    (void)written;
#endif
}

} // namespace

bool writeFully(QIODevice& device, const char* data, qint64 size)
{
    const qint64 total = size;
    while (size > 0) {
        const qint64 n = device.write(data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    startWriteBack(device, total);
    return true;
}

void copyDeviceError(const QIODevice& device, char* buffer, std::size_t size)
{
    if (size == 0)
        return;
    QString text = device.errorString();
    if (text.isEmpty())
        text = QStringLiteral("zápis se nezdařil");
    const QByteArray utf8 = text.toUtf8();
    const std::size_t n = std::min(size - 1, static_cast<std::size_t>(utf8.size()));
    std::memcpy(buffer, utf8.constData(), n);
    buffer[n] = '\0';
}

RowBand BitmapRows::band(int)
{
    return {0, image_.height(), image_.isEmpty() ? nullptr : image_.constScanLine(0),
            image_.image().bytesPerLine() / qsizetype(sizeof(QRgb))};
}

void checkWritable(const RowSource& image, const char* format, int maxSide)
{
    if (image.width() <= 0 || image.height() <= 0)
        throw ImageWriteError(std::string("Prázdný obrázek nelze uložit jako ") + format + ".");
    if (image.width() > maxSide || image.height() > maxSide)
        throw ImageWriteError(std::string("Obrázek je pro formát ") + format + " příliš velký (nejvýše " +
                              std::to_string(maxSide) + " pixelů na stranu).");
}

namespace {

// The system's reasons a user can do something about, said in Czech with the advice; the
// system's own text follows in brackets. Qt passes the system's text on, so it is matched.
QString czechReason(const QString& reason)
{
    struct Known {
        int error;
        const char* czech;
    };
    static const Known kKnown[] = {
        {ENOSPC, "na disku není dost místa. Uvolněte místo nebo uložte tabelku jinam"},
        {EDQUOT, "je vyčerpán váš příděl místa na disku. Uvolněte místo nebo uložte tabelku jinam"},
        {EFBIG, "soubor by byl pro tento disk příliš velký. Zvolte menší rozměry nebo jiný disk"},
        {EACCES, "do této složky nemáte oprávnění zapisovat. Uložte tabelku jinam"},
        {EPERM, "do této složky nemáte oprávnění zapisovat. Uložte tabelku jinam"},
        {EROFS, "disk je jen pro čtení. Uložte tabelku jinam"},
        {ENOENT, "cílová složka neexistuje. Zvolte existující složku"},
        {ENOTDIR, "část cesty není složka. Zvolte jinou složku"},
        {ENAMETOOLONG, "jméno souboru je příliš dlouhé. Zvolte kratší"},
        {EIO, "zařízení ohlásilo chybu zápisu. Zkuste uložit tabelku jinam"},
    };
    for (const Known& k : kKnown)
        if (reason.contains(qt_error_string(k.error)))
            return QStringLiteral("%1. (%2)").arg(QString::fromUtf8(k.czech), reason);
    return reason;
}

} // namespace

void writeImageFile(const Bitmap& image, ExportFormat format, const QString& path, const WriteOptions& options)
{
    BitmapRows rows(image);
    writeImageFile(rows, format, path, options);
}

void writeImageFile(RowSource& rows, ExportFormat format, const QString& path, const WriteOptions& options)
{
    const std::unique_ptr<ImageWriter> writer = makeImageWriter(format, options);
    writeFileSafely(path, [&](QIODevice& device) { writer->write(rows, device); });
}

void writeFileSafely(const QString& path, const std::function<void(QIODevice&)>& write)
{
    const QString shown = QDir::toNativeSeparators(path);
    auto fail = [&](const QString& reason) {
        return ImageWriteError(
            QStringLiteral("Soubor „%1“ nelze uložit: %2").arg(shown, czechReason(reason)).toStdString());
    };
    // Only a regular file is replaced. The temporary file renamed over a device or a pipe would
    // put a plain file in its place and report success.
    const QFileInfo target(path);
    if (target.isDir())
        throw fail(QStringLiteral("toto jméno už nese složka, ne soubor. Zvolte jiné jméno."));
    if (target.exists() && !target.isFile())
        throw fail(QStringLiteral("toto jméno nese zařízení, roura nebo soket, a to není obyčejný soubor. "
                                  "Zvolte jiné jméno."));
    // QSaveFile writes a temporary file beside the target and renames it over the target only in
    // commit(); when anything fails before, its destructor removes the temporary file.
    // Unbuffered: the writers hand over large blocks themselves, and a failing write then
    // reports the system's reason at the call that failed.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw fail(file.errorString());
    try {
        write(file);
    } catch (const ImageWriteError& e) {
        file.cancelWriting();
        throw fail(QString::fromUtf8(e.what()));
    }
    if (!file.commit())
        throw fail(file.errorString());
}
