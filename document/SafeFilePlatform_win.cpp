#include "document/SafeFilePlatform.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>

#include <windows.h>

namespace safefile {

const int kInvalidRequest = ERROR_INVALID_PARAMETER;
const int kNameTaken = ERROR_FILE_EXISTS;
const int kNotOpen = ERROR_INVALID_HANDLE;
const int kNoSpace = ERROR_DISK_FULL;
const int kReadOnlyTarget = -3; // no error number of the system's

namespace {

// Names are kept as UTF-16 for the wide calls, so every name the user can type works.
QByteArray nativeName(const QString& path)
{
    const QString native = QDir::toNativeSeparators(path);
    return QByteArray(reinterpret_cast<const char*>(native.utf16()), (native.size() + 1) * 2);
}

const wchar_t* wide(const QByteArray& name) { return reinterpret_cast<const wchar_t*>(name.constData()); }

HANDLE handleOf(Handle handle) { return reinterpret_cast<HANDLE>(handle); }

// Windows' own limits of a name, which the calls report only as a missing folder: a path of
// MAX_PATH characters or more (the program does not take the longer form), a part of it longer
// than a file system keeps.
bool tooLong(const QString& native)
{
    if (native.size() >= MAX_PATH)
        return true;
    const QStringList parts = native.split(QLatin1Char('\\'));
    return std::any_of(parts.begin(), parts.end(), [](const QString& part) { return part.size() > 255; });
}

// Windows says a folder is missing where a file stands in its place: the nearest part of the path
// that exists is a file.
bool fileInTheWay(QString folder)
{
    for (;;) {
        const DWORD attributes = GetFileAttributesW(wide(nativeName(folder)));
        if (attributes != INVALID_FILE_ATTRIBUTES)
            return !(attributes & FILE_ATTRIBUTE_DIRECTORY);
        const QString above = QFileInfo(folder).absolutePath();
        if (above == folder)
            return false;
        folder = above;
    }
}

} // namespace

int createTemporaryFor(const QString& target, Handle& handle, QByteArray& name)
{
    if (tooLong(QDir::toNativeSeparators(QFileInfo(target).absoluteFilePath())))
        return ERROR_FILENAME_EXCED_RANGE;
    const QByteArray native = nativeName(target);
    const DWORD attributes = GetFileAttributesW(wide(native));
    // A file the user may not change is not replaced behind their back.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return kReadOnlyTarget;

    const QFileInfo place(target);
    const QString prefix = place.absolutePath() + QStringLiteral("/.") + place.fileName().left(120) + QLatin1Char('.');
    for (int attempt = 0; attempt < 64; ++attempt) {
        const QString temporary =
            prefix + QString::number(QRandomGenerator::global()->generate64(), 36) + QStringLiteral(".tmp");
        if (tooLong(QDir::toNativeSeparators(temporary)))
            return ERROR_FILENAME_EXCED_RANGE;
        name = nativeName(temporary);
        // Nobody else opens it while it is written; it gets the folder's rights, as any new file.
        const HANDLE file =
            CreateFileW(wide(name), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            handle = reinterpret_cast<Handle>(file);
            return 0;
        }
        const DWORD error = GetLastError();
        if (error == ERROR_PATH_NOT_FOUND && fileInTheWay(place.absolutePath()))
            return ERROR_DIRECTORY;
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            return static_cast<int>(error);
    }
    return kNameTaken;
}

int writeAll(Handle handle, const char* data, qint64 size, qint64)
{
    while (size > 0) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<qint64>(size, qint64(1) << 30));
        if (!WriteFile(handleOf(handle), data, chunk, &written, nullptr))
            return static_cast<int>(GetLastError());
        if (written == 0)
            return kNoSpace;
        data += written;
        size -= written;
    }
    return 0;
}

int flushToDisk(Handle handle) { return FlushFileBuffers(handleOf(handle)) ? 0 : static_cast<int>(GetLastError()); }

int closeFile(Handle handle) { return CloseHandle(handleOf(handle)) ? 0 : static_cast<int>(GetLastError()); }

void removeFile(const QByteArray& name) { DeleteFileW(wide(name)); }

int replaceTarget(const QByteArray& temporary, const QString& target)
{
    const QByteArray native = nativeName(target);
    // An existing file keeps its rights, attributes and creation time through ReplaceFileW.
    if (GetFileAttributesW(wide(native)) != INVALID_FILE_ATTRIBUTES) {
        // A file another program holds without sharing it is said to be in use before anything
        // moves: ReplaceFileW would fail the same way, but some of its implementations (wine's)
        // leave a copy of their own beside the file then.
        const HANDLE probe =
            CreateFileW(wide(native), GENERIC_READ | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (probe == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
                return static_cast<int>(error);
        } else {
            CloseHandle(probe);
        }
        if (ReplaceFileW(wide(native), wide(temporary), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
            return 0;
        const DWORD error = GetLastError();
        // Another program holding the file, or rights the user lacks, are the reason to give;
        // on a file system without ReplaceFileW the move below does the same in one step.
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED)
            return static_cast<int>(error);
    }
    if (MoveFileExW(wide(temporary), wide(native), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    return static_cast<int>(GetLastError());
}

QString systemErrorText(int error)
{
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    QString result = length > 0 ? QString::fromWCharArray(text, static_cast<qsizetype>(length)).trimmed()
                                : QStringLiteral("chyba %1").arg(error);
    if (text)
        LocalFree(text);
    if (result.endsWith(QLatin1Char('.')))
        result.chop(1);
    return result;
}

QString knownFailureReason(int error)
{
    struct Known {
        DWORD error;
        const char* czech;
    };
    static const Known kKnown[] = {
        {ERROR_DISK_FULL, "na disku není dost místa. Uvolněte místo nebo uložte tabelku jinam"},
        {ERROR_HANDLE_DISK_FULL, "na disku není dost místa. Uvolněte místo nebo uložte tabelku jinam"},
        {ERROR_ACCESS_DENIED, "do této složky nebo do tohoto souboru nemáte oprávnění zapisovat. Uložte tabelku jinam"},
        {ERROR_WRITE_PROTECT, "disk je jen pro čtení. Uložte tabelku jinam"},
        {ERROR_SHARING_VIOLATION, "soubor používá jiný program. Zavřete jej v tom programu a zkuste to znovu"},
        {ERROR_LOCK_VIOLATION, "soubor používá jiný program. Zavřete jej v tom programu a zkuste to znovu"},
        {ERROR_FILENAME_EXCED_RANGE,
         "cesta k souboru je příliš dlouhá. Zvolte kratší jméno nebo složku blíž kořeni disku"},
        {ERROR_PATH_NOT_FOUND, "cílová složka neexistuje. Zvolte existující složku"},
        {ERROR_FILE_NOT_FOUND, "cílová složka neexistuje. Zvolte existující složku"},
        {ERROR_INVALID_NAME,
         "jméno souboru obsahuje znaky, které Windows nedovolí (\\ / : * ? \" < > |). Zvolte jiné jméno"},
        {ERROR_DIRECTORY, "část cesty není složka. Zvolte jinou složku"},
        {ERROR_TOO_MANY_OPEN_FILES, "program má otevřeno příliš mnoho souborů. Zavřete některé a zkuste to znovu"},
        {ERROR_NOT_READY, "disk není připraven. Vložte jej nebo uložte tabelku jinam"},
        {ERROR_WRITE_FAULT, "zařízení ohlásilo chybu zápisu. Zkuste uložit tabelku jinam"},
        {ERROR_GEN_FAILURE, "zařízení ohlásilo chybu zápisu. Zkuste uložit tabelku jinam"},
        {ERROR_CRC, "zařízení ohlásilo chybu zápisu. Zkuste uložit tabelku jinam"},
    };
    for (const Known& k : kKnown)
        if (static_cast<int>(k.error) == error)
            return QStringLiteral("%1 (%2).").arg(QString::fromUtf8(k.czech), systemErrorText(error));
    return QString();
}

} // namespace safefile
