#pragma once
// The copy of an unsaved sign that survives a crash, a kill or a lost session. Each window keeps
// its own file in the recovery folder, locked while the window lives, so two windows never write
// over each other's copy and a copy whose window is gone is told apart from one in use. The copy is
// written a moment after the last change (the serialising and writing happen on a thread of its
// own), through the safe writer, and removed once the sign is saved or its changes are discarded.

#include "document/SignDocument.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

class HeldLock;

// The recovery folder: the user's state folder (XDG_STATE_HOME, else ~/.local/state, on Windows
// the local application data), which the Qt this program is built with has no name for yet, then
// "tabelky/obnova".
QString recoveryFolder();

// A copy left behind by a window that is gone.
struct LeftRecovery {
    QString path;       // the copy, a sign file
    QString signFile;   // the file the sign was opened from or saved to; empty for a new sign
    QDateTime modified; // when it was written
};

// The copies in `folder` whose windows are gone, the newest first.
std::vector<LeftRecovery> leftRecoveries(const QString& folder);

// Removes a copy left behind and what belongs to it.
void removeRecovery(const QString& path);

// Moves a copy that cannot be read aside (".poskozena"), so it is not offered again but not lost
// either; the new name, or empty when it could not be moved.
QString setRecoveryAside(const QString& path);

class SignRecovery : public QObject {
public:
    explicit SignRecovery(const QString& folder, QObject* parent = nullptr);
    ~SignRecovery() override;

    // After a change: the copy is written `delayMs` after the last of a run of changes, from the
    // document `document` gives then.
    void changed(std::function<SignDocument()> document, const QString& signFile);
    // Writes the copy at once and waits for it (the program is ending).
    void writeNow(const SignDocument& document, const QString& signFile);
    // The sign is saved or its changes discarded: no copy is kept.
    void discard();
    // Waits until every write and removal asked for is done.
    void settle();

    // This window's copy.
    QString path() const { return path_; }
    // How long after a change the copy is written; tests set zero.
    void setDelay(int milliseconds) { timer_.setInterval(milliseconds); }
    // The last write's failure (Czech), empty after a good one.
    QString lastError() const;
    // Called on the window's thread at the first copy that cannot be written, with why (Czech):
    // the user is told once that the sign is not being kept.
    void setOnFailure(std::function<void(const QString&)> tell) { onFailure_ = std::move(tell); }

private:
    void write(const SignDocument& document, const QString& signFile);
    void tellFailure(const QString& why);

    QString folder_;
    QString path_;
    std::unique_ptr<HeldLock> lock_;
    std::function<void(const QString&)> onFailure_;
    bool told_ = false;
    QTimer timer_;
    std::function<SignDocument()> pending_;
    QString pendingFile_;
    QThreadPool worker_; // one thread: writes and removals happen in the order asked
    struct Shared;
    std::shared_ptr<Shared> shared_;
};
