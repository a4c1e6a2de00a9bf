#include "sign/ParallelRows.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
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

} // namespace

void forEachRowPiece(int count, int grain, bool parallel, const std::function<void(int, int)>& work,
                     const std::function<bool(int, int)>& finished)
{
    if (count <= 0)
        return;
    const Pieces at{count, std::max(grain, 1)};
    const int pieces = (count - 1) / at.grain + 1;
    const int helpers = parallel ? std::min(pixelThreads(), pieces) - 1 : 0;
    if (helpers <= 0) {
        for (int p = 0; p < pieces; ++p) {
            work(at.from(p), at.to(p));
            if (finished && !finished(at.from(p), at.to(p)))
                return;
        }
        return;
    }

    std::mutex mutex;
    std::condition_variable wake;     // a round was handed out, or the helpers may go
    std::condition_variable roundEnd; // the last piece of a round is done
    int next = 0;
    int roundEndPiece = 0;
    int outstanding = 0;
    bool quit = false;

    // Takes pieces of the current round until none is left; called with the lock held.
    const auto workRound = [&](std::unique_lock<std::mutex>& lock) {
        while (next < roundEndPiece) {
            const int p = next++;
            lock.unlock();
            work(at.from(p), at.to(p));
            lock.lock();
            if (--outstanding == 0)
                roundEnd.notify_one();
        }
    };

    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(helpers));
    for (int i = 0; i < helpers; ++i)
        threads.emplace_back([&] {
            std::unique_lock<std::mutex> lock(mutex);
            for (;;) {
                wake.wait(lock, [&] { return quit || next < roundEndPiece; });
                if (next >= roundEndPiece)
                    return; // quit
                workRound(lock);
            }
        });

    // Without a listener the whole job is one round; with one, rounds are short, so the
    // listener hears of progress often and may let the window run while all threads rest.
    const int perRound = finished ? kPiecesPerThreadAndRound * (helpers + 1) : pieces;
    for (int first = 0; first < pieces;) {
        const int last = std::min(pieces, first + perRound);
        std::unique_lock<std::mutex> lock(mutex);
        next = first;
        roundEndPiece = last;
        outstanding = last - first;
        wake.notify_all();
        workRound(lock);
        roundEnd.wait(lock, [&] { return outstanding == 0; });
        lock.unlock();
        bool goOn = true;
        for (int p = first; p < last && goOn && finished; ++p)
            goOn = finished(at.from(p), at.to(p));
        if (!goOn)
            break;
        first = last;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex);
        quit = true;
    }
    wake.notify_all();
    for (std::thread& t : threads)
        t.join();
}
