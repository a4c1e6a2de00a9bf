#include "document/SafeFile.h"

#include "document/SafeFilePlatform.h"
#include "pictures/RegularFile.h"
#include "pixels/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// Not an error number of the system: the name is taken by a folder, a device, a pipe or a socket.
constexpr int kNameIsAFolder = -1;
constexpr int kNotARegularFile = -2;

// ".NAME.RANDOM.tmp"; with a prefix, NAME must be the one it gives.
bool isTemporaryName(const QByteArray& name, const QByteArray& prefix)
{
    if (!name.startsWith('.') || !name.endsWith(".tmp"))
        return false;
    const QByteArray stem = name.chopped(4);
    const qsizetype dot = stem.lastIndexOf('.');
    if (dot < 2)
        return false;
    const QByteArray random = stem.mid(dot + 1);
    if (random.isEmpty() || random.size() > 13) // a 64-bit number in base 36
        return false;
    if (!std::all_of(random.begin(), random.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); }))
        return false;
    return prefix.isEmpty() || stem.first(dot + 1) == prefix;
}

// Removes the temporary files of writes that ended without finishing (the program was killed in
// the middle): files of the program's own names that no living writer holds.
void removeLeftTemporaries(const QString& folder, const QByteArray& prefix, const QByteArray& own)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QByteArray encoded = QFile::encodeName(name);
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        if (path == own)
            continue;
        if (isTemporaryName(encoded, prefix))
            removeWhenUnheld(path);
    }
}

// The file a name stands for: a link to a regular file is kept as a link, and the file it points
// to is replaced, as an editor saving through the link would.
QString resolvedTarget(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink() && info.exists() && info.isFile())
        return info.canonicalFilePath();
    return path;
}

} // namespace

QByteArray safefile::temporaryPrefix(const QString& target)
{
    return "." + QFile::encodeName(QFileInfo(target).fileName()).left(120) + '.';
}

QString writeFailureReason(int error)
{
    if (error == kNameIsAFolder)
        return QStringLiteral("toto jméno už nese složka, ne soubor. Zvolte jiné jméno.");
    if (error == kNotARegularFile)
        return QStringLiteral(
            "toto jméno nese zařízení, roura nebo soket, a to není obyčejný soubor. Zvolte jiné jméno.");
    // The file is there and the user may not change it: their folder is not the cause.
    if (error == safefile::kReadOnlyTarget)
        return QStringLiteral("soubor je jen pro čtení, nemáte oprávnění jej změnit. Uložte tabelku pod jiným jménem "
                              "nebo jinam.");
    const QString known = safefile::knownFailureReason(error);
    if (!known.isEmpty())
        return known;
    return QStringLiteral("zápis se nezdařil (%1).").arg(safefile::systemErrorText(error));
}

SafeFile::SafeFile(const QString& target) : target_(resolvedTarget(target)) {}

SafeFile::~SafeFile() { removeTemporary(); }

bool SafeFile::fail(int error)
{
    if (error_ == 0) {
        error_ = error;
        setErrorString(writeFailureReason(error));
    }
    return false;
}

void SafeFile::removeTemporary()
{
    if (handle_ != safefile::kNoHandle) {
        safefile::closeFile(handle_);
        handle_ = safefile::kNoHandle;
    }
    if (!temporary_.isEmpty()) {
        safefile::removeFile(temporary_);
        temporary_.clear();
    }
}

bool SafeFile::open(OpenMode mode)
{
    if (handle_ != safefile::kNoHandle ||
        (mode & ~(QIODevice::WriteOnly | QIODevice::Unbuffered | QIODevice::Truncate)) ||
        !(mode & QIODevice::WriteOnly))
        return fail(safefile::kInvalidRequest);
    error_ = 0;
    // Only a regular file is replaced: the temporary file renamed over a device or a pipe would
    // put a plain file in its place and report success.
    const QFileInfo info(target_);
    if (info.isDir())
        return fail(kNameIsAFolder);
    if (info.exists() && !info.isFile())
        return fail(kNotARegularFile);
    if (const int error = safefile::createTemporaryFor(target_, handle_, temporary_)) {
        handle_ = safefile::kNoHandle;
        temporary_.clear();
        return fail(error);
    }
    removeLeftTemporaries(QFileInfo(target_).absolutePath(), safefile::temporaryPrefix(target_), temporary_);
    written_ = 0;
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 SafeFile::writeData(const char* data, qint64 size)
{
    if (handle_ == safefile::kNoHandle || error_ != 0)
        return -1;
    if (const int error = safefile::writeAll(handle_, data, size, written_)) {
        fail(error);
        return -1;
    }
    written_ += size;
    return size;
}

bool SafeFile::commit()
{
    if (isOpen())
        QIODevice::close();
    if (handle_ == safefile::kNoHandle || error_ != 0) {
        removeTemporary();
        return fail(error_ != 0 ? error_ : safefile::kNotOpen);
    }
    // The data must be on the disk before the name points at it, or a crash leaves an empty file.
    if (const int error = safefile::flushToDisk(handle_)) {
        removeTemporary();
        return fail(error);
    }
    const int closeError = safefile::closeFile(handle_);
    handle_ = safefile::kNoHandle;
    if (closeError != 0) {
        removeTemporary();
        return fail(closeError);
    }
    if (const int error = safefile::replaceTarget(temporary_, target_)) {
        removeTemporary();
        return fail(error);
    }
    temporary_.clear();
    return true;
}

void SafeFile::cancel()
{
    if (isOpen())
        QIODevice::close();
    removeTemporary();
}

void writeFileSafely(const QString& path, const std::function<void(QIODevice&)>& write)
{
    const QString shown = QDir::toNativeSeparators(path);
    auto failure = [&](const QString& reason) {
        return ImageWriteError(QStringLiteral("Soubor „%1“ nelze uložit: %2").arg(shown, reason));
    };
    SafeFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw failure(file.errorString());
    try {
        write(file);
    } catch (const ImageWriteError& e) {
        file.cancel();
        // A write the system refused is said by its reason, whatever the writer made of it.
        throw failure(file.error() != 0 ? file.errorString() : QString::fromUtf8(e.what()));
    }
    if (!file.commit())
        throw failure(file.errorString());
}

void removeLeftTemporaries(const QString& folder) { removeLeftTemporaries(folder, QByteArray(), QByteArray()); }

bool writeFully(QIODevice& device, const char* data, qint64 size)
{
    while (size > 0) {
        const qint64 n = device.write(data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}
