#include "app/SignRecovery.h"

#include "document/SafeFile.h"
#include "document/SignFile.h"
#include "export/FormatWriters.h"
#include "pictures/PictureFolders.h"
#include "pictures/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QUuid>
#include <algorithm>

namespace {

const QString kCopySuffix = QStringLiteral(".tabelka");
const QString kLockSuffix = QStringLiteral(".lock");
// Beside the copy: the sign's own file, so that a restored sign saves where it came from.
const QString kSignFileSuffix = QStringLiteral(".soubor");
const QString kAsideSuffix = QStringLiteral(".poskozena");
// More than any file name the sign file could have.
constexpr long long kSignFileNameLimit = 64 * 1024;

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
        state = userDataHome();
#else
        state = QDir::homePath() + QStringLiteral("/.local/state");
#endif
    return QDir(state).filePath(QStringLiteral("tabelky/obnova"));
}

std::vector<LeftRecovery> leftRecoveries(const QString& folder)
{
    std::vector<LeftRecovery> found;
    // What writes killed in the middle left here goes first.
    removeLeftTemporaries(folder);
    // Only regular files: a pipe or a device in the folder is no copy.
    const QFileInfoList copies =
        QDir(folder).entryInfoList({QStringLiteral("*") + kCopySuffix}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& copy : copies) {
        // A copy is its window's while the window lives and holds its lock; whatever the lock file
        // holds (nothing, after a power cut; another computer's name) says nothing about that.
        if (isLockHeld(copy.absoluteFilePath() + kLockSuffix))
            continue;
        QString original;
        try {
            original = QString::fromUtf8(readRegularFile(copy.absoluteFilePath() + kSignFileSuffix, kSignFileNameLimit))
                           .trimmed();
        } catch (const RegularFileError&) {
            // Without its file's name the sign is offered as a new one.
        }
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
        // The folder is synced into its parent, so that a copy synced in it survives a power cut.
        int error = 0;
        if (makeFolderDurably(folder_))
            lock_ = HeldLock::take(path_ + kLockSuffix, &error);
        if (!lock_) {
            const QString why = QStringLiteral("Složku pro obnovu „%1“ nelze použít%2.")
                                    .arg(QDir::toNativeSeparators(folder_),
                                         error != 0 ? QStringLiteral(" (%1)").arg(qt_error_string(error)) : QString());
            {
                const std::lock_guard<QMutex> guard(shared_->mutex);
                shared_->lastError = why;
            }
            tellFailure(why);
            return;
        }
    }
    // The document shares its pictures' bytes with the window; they are only read from here.
    worker_.start([this, document, signFile, path = path_, shared = shared_] {
        QString error;
        try {
            writeText(path + kSignFileSuffix, signFile);
            writeSignFile(document, path);
        } catch (const std::bad_alloc&) {
            error = QStringLiteral("Na zápis kopie nestačí paměť.");
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        {
            const std::lock_guard<QMutex> guard(shared->mutex);
            shared->lastError = error;
        }
        // Said on the window's thread; the window waits for this thread before it goes.
        if (!error.isEmpty())
            QMetaObject::invokeMethod(
                this, [this, error] { tellFailure(error); }, Qt::QueuedConnection);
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
    QFile::remove(path_ + kLockSuffix);
    lock_.reset();
}

void SignRecovery::settle() { worker_.waitForDone(); }

void SignRecovery::tellFailure(const QString& why)
{
    if (told_ || !onFailure_)
        return;
    told_ = true;
    onFailure_(why);
}

QString SignRecovery::lastError() const
{
    const std::lock_guard<QMutex> guard(shared_->mutex);
    return shared_->lastError;
}
