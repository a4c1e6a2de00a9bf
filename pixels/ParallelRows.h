#pragma once
// Pixel loops over large pictures on every core. The rows [0, count) are cut into pieces of
// `grain` rows; the calling thread and a few helper threads take pieces in turn, in short
// rounds. Between rounds, while no thread works, the calling thread alone hears of the finished
// pieces in order, so progress and the window's events stay on it and never meet pixels that
// are being changed. Small jobs run on the calling thread alone, piece by piece, the same way.

#include <QThread>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Pixels from which a loop is worth spreading over threads (about 1 ms of work).
constexpr long long kParallelPixels = 1LL << 20;

// True when a loop over width x height pixels is worth spreading over threads.
constexpr bool isLargePicture(long long width, long long height) { return width * height >= kParallelPixels; }

// Rows per piece that loops over whole rows use.
constexpr int kParallelRowGrain = 64;

// Threads a loop may use, the calling one included: the machine's cores, at most 8.
int pixelThreads();

// Runs work(from, to) for every piece. When `finished` is given, the calling thread calls it
// with each piece in order once its round is done and no work runs; returning false stops the
// loop: no further piece starts. Should `finished` throw, no further piece starts either, the
// helper threads are joined and the exception goes on to the caller. `parallel` false keeps
// everything on the calling thread. `work` must not throw.
void forEachRowPiece(int count, int grain, bool parallel, const std::function<void(int, int)>& work,
                     const std::function<bool(int, int)>& finished = {});

// Starts a helper thread that runs `body`; throws (as std::thread does) when none can start.
using ThreadStarter = std::function<std::thread(std::function<void()> body)>;

// forEachRowPiece on at most `threads` threads, the calling one included, with helpers started
// by `start`. A helper that cannot start leaves its share to those that did, at least to the
// calling thread.
void forEachRowPieceOn(int threads, const ThreadStarter& start, int count, int grain,
                       const std::function<void(int, int)>& work, const std::function<bool(int, int)>& finished = {});

// A thread Qt knows as its own (a QThread): threads that draw text keep Qt's per-thread font
// data, which a QThread frees when it ends.
class WorkerThread {
public:
    // Starts `body`, or returns null when no thread can start.
    static std::unique_ptr<WorkerThread> start(std::function<void()> body);
    ~WorkerThread() { join(); }
    // Waits for the body to end; what it wrote is then seen by the caller. (QThread::wait alone
    // synchronises inside Qt, where the race detector cannot see it; the lock says it again.)
    void join();

private:
    WorkerThread() = default;
    std::unique_ptr<QThread> thread_;
    std::mutex mutex_;
};
