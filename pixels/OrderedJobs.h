#pragma once
// Pieces of a file made on several cores and written in their order: each job's work runs on
// whichever helper thread is free, and its finish runs on the calling thread, in the order the
// jobs were added, once its work is done. The calling thread only hands out work and finishes
// it, so it is always ready to hand out more. Only a bounded number of jobs is out at a time,
// so memory stays bounded however long the file.

#include "pixels/ParallelRows.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class OrderedJobs {
public:
    // Work goes to `helpers` threads; with none (or when none can start) every job is worked and
    // finished at once when it is added, on the calling thread. At most `pending` jobs are out
    // unfinished. Helpers that cannot start leave their share to the others.
    OrderedJobs(int helpers, int pending);
    // Waits for the work that is running; jobs not yet finished are dropped unfinished.
    ~OrderedJobs();
    OrderedJobs(const OrderedJobs&) = delete;
    OrderedJobs& operator=(const OrderedJobs&) = delete;

    // `work` must not throw. What `finish` throws goes on to the caller of add() or finishAll();
    // no later job is finished then.
    void add(std::function<void()> work, std::function<void()> finish);
    // Finishes the oldest job not yet finished, waiting for its work; false when there is none.
    bool finishOne();
    // Finishes every job added.
    void finishAll();

    // The helper threads that run.
    int helpers() const { return static_cast<int>(helpers_.size()); }

private:
    struct Job {
        std::function<void()> work;
        std::function<void()> finish;
        bool done = false;
    };

    // What the helpers share, on the heap: the race detector forgets a lock's past with its memory.
    struct Shared {
        std::mutex mutex;
        std::condition_variable queued;           // a job waits for a thread, or the helpers may go
        std::condition_variable done;             // a job's work is done
        std::deque<std::shared_ptr<Job>> waiting; // not yet started
        std::deque<std::shared_ptr<Job>> pending; // not yet finished, in order
        bool quit = false;
    };

    static void helper(Shared& shared);
    void finishOldest();

    std::unique_ptr<Shared> shared_;
    std::size_t limit_;
    // Qt's own threads: work that draws text keeps Qt's per-thread font data, freed when they end.
    std::vector<std::unique_ptr<WorkerThread>> helpers_; // last: joined before the above go
};
