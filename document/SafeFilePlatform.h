#pragma once
// What the safe writer needs from the system: a new file beside the target, checked writes, the
// data flushed to the disk, the target replaced in one step, and the reasons for failures. One
// implementation per system (SafeFilePlatform_posix.cpp, SafeFilePlatform_win.cpp). Error numbers
// are the system's own: errno on Linux, GetLastError() on Windows.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace safefile {

using Handle = qintptr;
inline constexpr Handle kNoHandle = -1;

// Error numbers the writer itself gives.
extern const int kInvalidRequest; // an open that is not write-only, or a second open
extern const int kNameTaken;      // no free temporary name was found
extern const int kNotOpen;        // a commit without an open file
extern const int kNoSpace;        // the system took nothing of a write
extern const int kReadOnlyTarget; // the target is there and the user may not change it

// The start of the temporary files' names beside `target`: ".NAME." with NAME cut to 120 bytes;
// a random number and ".tmp" follow.
QByteArray temporaryPrefix(const QString& target);

// Checks that `target` may be replaced (when it exists) and creates a new temporary file beside
// it with the target's rights, held so that no other writer takes it for one left behind: 0 with
// `handle` and `name` set (the name as the system takes it), or the error number.
int createTemporaryFor(const QString& target, Handle& handle, QByteArray& name);
// Writes all of `data`; `before` is how much the file held already. 0 or the error number.
int writeAll(Handle handle, const char* data, qint64 size, qint64 before);
// Hands the file's data to the disk and waits until it is there. 0 or the error number.
int flushToDisk(Handle handle);
// 0 or the error number; the handle is given up either way.
int closeFile(Handle handle);
void removeFile(const QByteArray& name);
// Puts the temporary file in the target's place in one step, the change itself kept on the disk.
// 0 or the error number; the temporary file stays where it was on failure.
int replaceTarget(const QByteArray& temporary, const QString& target);
// The Czech reason for an error number and what the user can do, with the system's own words in
// brackets; empty for a number the table does not know.
QString knownFailureReason(int error);
// The system's own words for an error number.
QString systemErrorText(int error);

} // namespace safefile
