#pragma once
// Help for tests that set traps in the file system: names as bytes, file modes that hold even
// for root, and files that would hold whoever opens them. Windows has none of these traps: there
// the guards say they do not hold, and the tests that need them skip.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#if !defined(_WIN32)
#include <sys/fsuid.h>
#endif

inline QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// Root reads and writes whatever the modes say. With the file system identity of "nobody" this
// thread is held to the modes, so a file of mode 000 is really unreadable and a folder of mode
// 555 really closed; the identity comes back when the guard ends. Without root the modes hold
// anyway.
#if defined(_WIN32)
class AsNobody {
public:
    bool holds() const { return false; }
};
#else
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
#endif

// Watches a name that may be a pipe. Whenever something holds the pipe open for reading (a
// reader that waits in open() for a writer), opens it for writing and closes it at once: the
// reader gets the end of its input and comes back, so a window that opens the pipe does not hang
// the test, and the count shows that it did.
#if defined(_WIN32)
class PipeWatch {
public:
    explicit PipeWatch(const QByteArray&) {}
    int readersSeen() const { return 0; }
};

class LeaseWatch {
public:
    explicit LeaseWatch(const QByteArray&) {}
    bool holds() const { return false; }
    int openingsSeen() const { return 0; }
};
#else
class PipeWatch {
public:
    explicit PipeWatch(const QByteArray& path)
        : thread_([this, path] {
              while (!done_) {
                  struct stat st {};
                  if (::stat(path.constData(), &st) == 0 && S_ISFIFO(st.st_mode)) {
                      const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK); // fails without a reader
                      if (fd >= 0) {
                          ++readers_;
                          ::close(fd);
                      }
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(1)); // only spares the core
              }
          })
    {
    }
    ~PipeWatch()
    {
        done_ = true;
        thread_.join();
    }
    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;

    // How often a reader had the pipe open.
    int readersSeen() const { return readers_; }

private:
    std::atomic<bool> done_{false};
    std::atomic<int> readers_{0};
    std::thread thread_;
};

// Holds a write lease on a regular file of this process: whoever opens the file then waits in
// open() until the lease is given up, as a reader of /proc/kmsg or of a slow disk waits. The
// watch gives it up at once and counts the opening, so code that opens the file does not hang
// the test, and the count shows that it did. (A pipe cannot stand for such a file everywhere:
// Qt tells a pipe by stat() and leaves it closed.)
class LeaseWatch {
public:
    explicit LeaseWatch(const QByteArray& path)
    {
        // The kernel tells the holder of a lease that it is wanted by SIGIO, which would end us.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGIO, &ignore, &previousSigio_);
        fd_ = ::open(path.constData(), O_RDONLY);
        holds_ = fd_ >= 0 && fcntl(fd_, F_SETLEASE, F_WRLCK) == 0;
        thread_ = std::thread([this] {
            bool leased = holds_;
            while (!done_) {
                if (!leased) {
                    // Taken again once the opener has closed the file.
                    leased = fd_ >= 0 && fcntl(fd_, F_SETLEASE, F_WRLCK) == 0;
                } else if (fcntl(fd_, F_GETLEASE) != F_WRLCK) {
                    ++openings_;
                    fcntl(fd_, F_SETLEASE, F_UNLCK);
                    leased = false;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1)); // only spares the core
            }
        });
    }
    ~LeaseWatch()
    {
        done_ = true;
        thread_.join();
        if (fd_ >= 0)
            ::close(fd_);
        sigaction(SIGIO, &previousSigio_, nullptr);
    }
    LeaseWatch(const LeaseWatch&) = delete;
    LeaseWatch& operator=(const LeaseWatch&) = delete;

    // False when the file system gives no leases (or the file is not ours).
    bool holds() const { return holds_; }
    // How often something opened the file.
    int openingsSeen() const { return openings_; }

private:
    int fd_ = -1;
    bool holds_ = false;
    struct sigaction previousSigio_ {};
    std::atomic<bool> done_{false};
    std::atomic<int> openings_{0};
    std::thread thread_;
};
#endif
