#pragma once
// Keeping a sign file safe when it is open in more than one window, or changed by another program:
// what a window knew of the file when it last read or wrote it, and the markers by which a window
// shows other windows (of this process or another) that it has the file open.

#include <QByteArray>
#include <QString>
#include <memory>

class HeldMarker;

// The file as a window last read or wrote it: its size, modification time and a hash of its
// bytes, so that a change within the same second, of the same size, is still seen.
struct SignFileStamp {
    qint64 size = -1; // -1: nothing known
    qint64 modifiedNs = 0;
    QByteArray hash;
    qint64 takenMs = 0; // when it was taken, in the clock of the file times
    bool known() const { return size >= 0; }
};

// The stamp of `path`, whose bytes are `bytes` (just read from it or written to it).
SignFileStamp signFileStamp(const QString& path, const QByteArray& bytes);

enum class DiskChange {
    Same,    // the file holds what the stamp says
    Changed, // another window or program has written it since (or put something else there)
    Gone,    // there is no file any more
};

// How the file at `path` differs from `stamp`. Its bytes are read to compare them (a pipe or a
// device in its place is not opened and counts as changed); `current` receives the stamp of what
// is there now when the file was read.
DiskChange signFileChange(const QString& path, const SignFileStamp& stamp, SignFileStamp* current = nullptr);

// Where the windows' markers are: a folder of the user's runtime folder (empty when there is none).
QString openSignMarkerFolder();

// A window's mark that it has one sign file open: a small file in openSignMarkerFolder() that the
// window keeps locked for as long as it holds the sign. The kernel drops the lock when the process
// ends however it ends, so a marker left by a program that died counts for nothing (and is removed
// by the next window that looks). Nothing here ever waits: special files in the folder are never
// opened for long, and a folder that cannot be used simply leaves the sign unmarked.
class OpenSignMarker {
public:
    OpenSignMarker();
    ~OpenSignMarker();
    OpenSignMarker(const OpenSignMarker&) = delete;
    OpenSignMarker& operator=(const OpenSignMarker&) = delete;

    // Marks `path` as open here, in place of what was marked before; empty marks nothing.
    void hold(const QString& path);
    // True when a living window other than this one has `path` open.
    bool heldElsewhere(const QString& path) const;

private:
    std::unique_ptr<HeldMarker> marker_;
};
