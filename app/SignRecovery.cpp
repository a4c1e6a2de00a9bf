#include "app/SignRecovery.h"

#include "document/SafeFile.h"
#include "document/SignFile.h"
#include "export/FormatWriters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <QUuid>
#include <algorithm>

namespace {

const QString kCopySuffix = QStringLiteral(".tabelka");
const QString kLockSuffix = QStringLiteral(".lock");
// Beside the copy: the sign's own file, so that a restored sign saves where it came from.
const QString kSignFileSuffix = QStringLiteral(".soubor");
const QString kAsideSuffix = QStringLiteral(".poskozena");

void writeText(const QString& path, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    writeFileSafely(path, [&](QIODevice& device) {
        if (!writeFully(device, bytes.constData(), bytes.size()))
            throw ImageWriteError(device.errorString());
    });
}

} // namespace

struct SignRecovery::Shared {
    QMutex mutex;
    QString lastError;
};

QString recoveryFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
#if defined(_WIN32)
        // The user's local application data (%LOCALAPPDATA%), which stays on this computer.
        state = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#else
        state = QDir::homePath() + QStringLiteral("/.local/state");
#endif
    return QDir(state).filePath(QStringLiteral("tabelky/obnova"));
}

std::vector<LeftRecovery> leftRecoveries(const QString& folder)
{
    std::vector<LeftRecovery> found;
    const QFileInfoList copies =
        QDir(folder).entryInfoList({QStringLiteral("*") + kCopySuffix}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& copy : copies) {
        // A lock that can be taken belongs to no running window (a dead owner's lock is stale).
        QLockFile lock(copy.absoluteFilePath() + kLockSuffix);
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        lock.unlock();
        QFile signFile(copy.absoluteFilePath() + kSignFileSuffix);
        QString original;
        if (signFile.open(QIODevice::ReadOnly))
            original = QString::fromUtf8(signFile.read(64 * 1024)).trimmed();
        found.push_back({copy.absoluteFilePath(), original, copy.lastModified()});
    }
    std::sort(found.begin(), found.end(),
              [](const LeftRecovery& a, const LeftRecovery& b) { return a.modified > b.modified; });
    return found;
}

void removeRecovery(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + kSignFileSuffix);
    QFile::remove(path + kLockSuffix);
}

QString setRecoveryAside(const QString& path)
{
    const QString aside = path + kAsideSuffix;
    QFile::remove(aside);
    if (!QFile::rename(path, aside))
        return {};
    QFile::remove(path + kSignFileSuffix);
    QFile::remove(path + kLockSuffix);
    return aside;
}

SignRecovery::SignRecovery(const QString& folder, QObject* parent)
    : QObject(parent), folder_(folder), shared_(std::make_shared<Shared>())
{
    worker_.setMaxThreadCount(1);
    timer_.setSingleShot(true);
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (pending_)
            write(pending_(), pendingFile_);
    });
    path_ = QDir(folder_).filePath(QStringLiteral("tabelka-") + QUuid::createUuid().toString(QUuid::WithoutBraces) +
                                   kCopySuffix);
}

SignRecovery::~SignRecovery() { worker_.waitForDone(); }

void SignRecovery::changed(std::function<SignDocument()> document, const QString& signFile)
{
    pending_ = std::move(document);
    pendingFile_ = signFile;
    timer_.start();
}

void SignRecovery::write(const SignDocument& document, const QString& signFile)
{
    timer_.stop();
    pending_ = nullptr;
    if (!lock_) {
        // The folder and the lock come with the first copy: a window never changed writes nothing.
        QDir().mkpath(folder_);
        lock_ = std::make_unique<QLockFile>(path_ + kLockSuffix);
        lock_->setStaleLockTime(0);
        if (!lock_->tryLock(0)) {
            lock_.reset();
            const std::lock_guard<QMutex> guard(shared_->mutex);
            shared_->lastError = QStringLiteral("Složku pro obnovu „%1“ nelze použít.").arg(folder_);
            return;
        }
    }
    // The document shares its pictures' bytes with the window; they are only read from here.
    worker_.start([document, signFile, path = path_, shared = shared_] {
        QString error;
        try {
            writeText(path + kSignFileSuffix, signFile);
            writeSignFile(document, path);
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        const std::lock_guard<QMutex> guard(shared->mutex);
        shared->lastError = error;
    });
}

void SignRecovery::writeNow(const SignDocument& document, const QString& signFile)
{
    write(document, signFile);
    settle();
}

void SignRecovery::discard()
{
    timer_.stop();
    pending_ = nullptr;
    if (!lock_)
        return;
    worker_.start([path = path_] {
        QFile::remove(path);
        QFile::remove(path + kSignFileSuffix);
    });
    settle();
    // The lock goes last, so no other window takes a copy in the middle of its removal.
    lock_.reset();
}

void SignRecovery::settle() { worker_.waitForDone(); }

QString SignRecovery::lastError() const
{
    const std::lock_guard<QMutex> guard(shared_->mutex);
    return shared_->lastError;
}
