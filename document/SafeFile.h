#pragma once
// The one way the program writes a file: exports of every format, sign files, printing to a file,
// the settings, recovery copies and the first start's copy of the pictograms.
// The content goes to a temporary file beside the target, every write is checked at once (no
// buffer that could swallow a short or failed write), the finished file is synced and only then
// renamed over the target. Whatever fails, at any step, the target stays as it was, the temporary
// file is removed and the user is told why in Czech.

#include <QIODevice>
#include <QString>
#include <functional>

// A write-only device over a temporary file that becomes `target` in commit(). The first failure
// is kept: every later write fails too, and commit() refuses, so a writer that ignores a result
// (QPdfWriter, QTextStream) cannot turn a failed write into a finished file.
class SafeFile : public QIODevice {
public:
    explicit SafeFile(const QString& target);
    ~SafeFile() override;
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    // Creates the temporary file. Only QIODevice::WriteOnly is supported.
    bool open(OpenMode mode) override;
    bool isSequential() const override { return true; }
    // Syncs, closes and renames the temporary file over the target. False with error() set when
    // anything failed, now or at any write before; the temporary file is then gone.
    bool commit();
    // Removes the temporary file; the target stays as it was.
    void cancel();

    // The system's error number of the first failure (errno on Linux, GetLastError() on
    // Windows), 0 while none.
    int error() const { return error_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool fail(int error);
    void removeTemporary();

    QString target_;       // the file that is replaced (a link's own target when the name is a link)
    QByteArray temporary_; // the temporary file's name as the system takes it
    qintptr handle_ = -1;
    int error_ = 0;
    qint64 written_ = 0;
};

// Why a write failed, in Czech with what the user can do, and the system's own words in brackets;
// a whole sentence, ending in its full stop.
QString writeFailureReason(int error);

// Writes `path` through a SafeFile: `write` fills the device and throws ImageWriteError on
// failures of its own. Throws ImageWriteError that names the file and says why in Czech; a failed
// write of the device is reported by its system reason, whatever the writer made of it.
void writeFileSafely(const QString& path, const std::function<void(QIODevice&)>& write);

// Removes from `folder` the temporary files that writes killed in the middle left behind (a
// save also removes those of its own target): only files of the writer's own names that no
// living writer holds.
void removeLeftTemporaries(const QString& folder);

// Removes from `folder` the temporary files that writes killed in the middle left behind (a
// save also removes those of its own target): only files of the writer's own names that no
// living writer holds.
void removeLeftTemporaries(const QString& folder);

// Writes all of `data`, going on after a short write: the system reports why a write stopped
// only when the next one fails (a disk that fills up takes what fits first).
bool writeFully(QIODevice& device, const char* data, qint64 size);
