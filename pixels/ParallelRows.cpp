#include "pixels/ParallelRows.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

int pixelThreads()
{
    static const int threads = [] {
        const unsigned cores = std::thread::hardware_concurrency();
        return static_cast<int>(std::clamp(cores, 1u, 8u));
    }();
    return threads;
}

namespace {

// Pieces handed out together; `finished` runs between rounds, while no piece is being worked on.
constexpr int kPiecesPerThreadAndRound = 4;

struct Pieces {
    int count;
    int grain;
    int from(int piece) const { return piece * grain; }
    int to(int piece) const { return std::min(count, (piece + 1) * grain); }
};

// What the calling thread and the helpers share: the round being handed out.
struct Rounds {
    std::mutex mutex;
    std::condition_variable wake;     // a round was handed out, or the helpers may go
    std::condition_variable roundEnd; // the last piece of a round is done
    int next = 0;
    int roundEndPiece = 0;
    int outstanding = 0;
    bool quit = false;
};

// The helper threads. However the loop ends (done, stopped, or by an exception from the
// listener), they are told to go and are joined before anything they use goes.
class Helpers {
public:
    explicit Helpers(Rounds& rounds) : rounds_(rounds) {}
    Helpers(const Helpers&) = delete;
    Helpers& operator=(const Helpers&) = delete;
    ~Helpers()
    {
        {
            const std::lock_guard<std::mutex> lock(rounds_.mutex);
            rounds_.quit = true;
        }
        rounds_.wake.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }

    // Starts up to `count` helpers; those that cannot start leave their share to the others.
    void start(int count, const ThreadStarter& starter, const std::function<void()>& body)
    {
        threads_.reserve(static_cast<size_t>(count)); // so a started thread is never lost to a failed push
        for (int i = 0; i < count; ++i) {
            try {
                threads_.push_back(starter(body));
            } catch (const std::exception&) {
                return; // the machine has no thread to spare
            }
        }
    }
    int count() const { return static_cast<int>(threads_.size()); }

private:
    Rounds& rounds_;
    std::vector<std::thread> threads_;
};

} // namespace

void forEachRowPiece(int count, int grain, bool parallel, const std::function<void(int, int)>& work,
                     const std::function<bool(int, int)>& finished)
{
    static const ThreadStarter startThread = [](std::function<void()> body) { return std::thread(std::move(body)); };
    forEachRowPieceOn(parallel ? pixelThreads() : 1, startThread, count, grain, work, finished);
}

void forEachRowPieceOn(int threads, const ThreadStarter& start, int count, int grain,
                       const std::function<void(int, int)>& work, const std::function<bool(int, int)>& finished)
{
    if (count <= 0)
        return;
    const Pieces at{count, std::max(grain, 1)};
    const int pieces = (count - 1) / at.grain + 1;
    const int wanted = std::min(threads, pieces) - 1; // helpers
    if (wanted <= 0) {
        for (int p = 0; p < pieces; ++p) {
            work(at.from(p), at.to(p));
            if (finished && !finished(at.from(p), at.to(p)))
                return;
        }
        return;
    }

    Rounds r;
    // Takes pieces of the current round until none is left; called with the lock held.
    const auto workRound = [&](std::unique_lock<std::mutex>& lock) {
        while (r.next < r.roundEndPiece) {
            const int p = r.next++;
            lock.unlock();
            work(at.from(p), at.to(p));
            lock.lock();
            if (--r.outstanding == 0)
                r.roundEnd.notify_one();
        }
    };
    const std::function<void()> helper = [&] {
        std::unique_lock<std::mutex> lock(r.mutex);
        for (;;) {
            r.wake.wait(lock, [&] { return r.quit || r.next < r.roundEndPiece; });
            if (r.next >= r.roundEndPiece)
                return; // quit
            workRound(lock);
        }
    };
    Helpers helpers(r); // last, so it joins before the above go
    helpers.start(wanted, start, helper);

    // Without a listener the whole job is one round; with one, rounds are short, so the
    // listener hears of progress often and may let the window run while all threads rest.
    const int perRound = finished ? kPiecesPerThreadAndRound * (helpers.count() + 1) : pieces;
    for (int first = 0; first < pieces;) {
        const int last = std::min(pieces, first + perRound);
        std::unique_lock<std::mutex> lock(r.mutex);
        r.next = first;
        r.roundEndPiece = last;
        r.outstanding = last - first;
        r.wake.notify_all();
        workRound(lock);
        r.roundEnd.wait(lock, [&] { return r.outstanding == 0; });
        lock.unlock();
        bool goOn = true;
        for (int p = first; p < last && goOn && finished; ++p)
            goOn = finished(at.from(p), at.to(p));
        if (!goOn)
            break;
        first = last;
    }
}

std::unique_ptr<WorkerThread> WorkerThread::start(std::function<void()> body)
{
    std::unique_ptr<WorkerThread> worker(new WorkerThread);
    WorkerThread* self = worker.get();
    worker->thread_.reset(QThread::create([self, body = std::move(body)] {
        body();
        const std::lock_guard done(self->mutex_);
    }));
    worker->thread_->start();
    // A thread that could not start is neither running nor finished.
    if (!worker->thread_->isRunning() && !worker->thread_->isFinished()) {
        worker->thread_.reset();
        return nullptr;
    }
    return worker;
}

void WorkerThread::join()
{
    if (!thread_)
        return;
    thread_->wait();
    const std::lock_guard done(mutex_);
    thread_.reset();
}
