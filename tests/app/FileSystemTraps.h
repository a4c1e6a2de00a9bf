#pragma once
// Help for tests that set traps in the file system: names as bytes, and file modes that hold
// even for root.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <sys/fsuid.h>
#include <unistd.h>

inline QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// Root reads and writes whatever the modes say. With the file system identity of "nobody" this
// thread is held to the modes, so a file of mode 000 is really unreadable and a folder of mode
// 555 really closed; the identity comes back when the guard ends. Without root the modes hold
// anyway.
class AsNobody {
public:
    AsNobody()
    {
        if (geteuid() != 0)
            return;
        setfsuid(65534);
        active_ = setfsuid(static_cast<uid_t>(-1)) == 65534;
    }
    ~AsNobody()
    {
        if (active_)
            setfsuid(0);
    }
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;
    // False when running as root without the means to change the identity.
    bool holds() const { return active_ || geteuid() != 0; }

private:
    bool active_ = false;
};
