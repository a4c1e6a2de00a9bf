#include "app/SignFileGuard.h"

#include "document/SignFile.h"
#include "pictures/PictureFolders.h"
#include "pictures/RegularFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

// Files up to this size are always compared by their bytes; a larger one whose size and time are
// as they were, and whose time lies well before the stamp was taken (so a later write would have
// given it another time, even where times are kept to two seconds), is taken as unchanged.
constexpr qint64 kAlwaysComparedBytes = 8LL * 1024 * 1024;
constexpr qint64 kCoarsestTimeMs = 2000;

QByteArray hashOf(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }

const QString kMarkerSuffix = QStringLiteral(".lock");

// The part of a marker's name that says which sign it marks: the same file under any of its names.
QString markerKey(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    const QString name = canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    return QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// True when a living window holds the marker at `path`. A marker nobody holds is left by a program
// that ended, and is removed. Anything but a regular file is neither waited on nor counted.
bool markerHeld(const QString& path)
{
    if (isLockHeld(path))
        return true;
    removeWhenUnheld(QFile::encodeName(path));
    return false;
}

// The markers in `folder` whose names begin with `prefix`: regular files only, as listed.
QStringList markersIn(const QString& folder, const QString& prefix)
{
    QStringList found;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({prefix + QLatin1Char('*') + kMarkerSuffix},
                                             QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot))
        found << dir.filePath(name);
    return found;
}

} // namespace

SignFileStamp signFileStamp(const QString& path, const QByteArray& bytes)
{
    SignFileStamp stamp;
    const FileTimes info = fileTimesOf(path);
    if (!info.there())
        return stamp;
    stamp.size = info.size;
    stamp.modifiedNs = info.modifiedNs;
    stamp.hash = hashOf(bytes);
    stamp.takenMs = QDateTime::currentMSecsSinceEpoch();
    return stamp;
}

DiskChange signFileChange(const QString& path, const SignFileStamp& stamp, SignFileStamp* current)
{
    const FileTimes info = fileTimesOf(path);
    if (info.kind == FileKind::Missing || info.kind == FileKind::BrokenLink)
        return DiskChange::Gone;
    if (info.kind != FileKind::Regular)
        return DiskChange::Changed;
    if (stamp.known() && info.size == stamp.size && info.modifiedNs == stamp.modifiedNs &&
        info.size > kAlwaysComparedBytes && stamp.modifiedNs / 1000000 + kCoarsestTimeMs <= stamp.takenMs)
        return DiskChange::Same;
    QByteArray bytes;
    try {
        bytes = readSignFileBytes(path);
    } catch (const SignFileError&) {
        return DiskChange::Changed;
    }
    const SignFileStamp now = signFileStamp(path, bytes);
    if (current)
        *current = now;
    return stamp.known() && now.hash == stamp.hash ? DiskChange::Same : DiskChange::Changed;
}

QString openSignMarkerFolder()
{
    const QString runtime = userRuntimeHome();
    return runtime.isEmpty() ? QString() : QDir(runtime).filePath(QStringLiteral("tabelky/otevrene"));
}

OpenSignMarker::OpenSignMarker() = default;

OpenSignMarker::~OpenSignMarker() = default;

void OpenSignMarker::hold(const QString& path)
{
    marker_.reset();
    const QString folder = openSignMarkerFolder();
    if (path.isEmpty() || folder.isEmpty() || !QDir().mkpath(folder))
        return;
    // Markers of programs that ended go first, whichever sign they marked.
    for (const QString& marker : markersIn(folder, QString()))
        markerHeld(marker);
    const QString name = QStringLiteral("%1-%2-%3%4")
                             .arg(markerKey(path), QString::number(QCoreApplication::applicationPid()),
                                  QString::number(QRandomGenerator::global()->generate64(), 16), kMarkerSuffix);
    marker_ = HeldMarker::make(QDir(folder).filePath(name), QFileInfo(path).absoluteFilePath().toUtf8() + '\n');
}

bool OpenSignMarker::heldElsewhere(const QString& path) const
{
    const QString folder = openSignMarkerFolder();
    if (path.isEmpty() || folder.isEmpty())
        return false;
    bool held = false;
    for (const QString& marker : markersIn(folder, markerKey(path) + QLatin1Char('-')))
        if ((!marker_ || marker != marker_->path()) && markerHeld(marker))
            held = true; // the others are still looked at, so dead ones go
    return held;
}
