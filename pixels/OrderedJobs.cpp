#include "pixels/OrderedJobs.h"

#include <algorithm>

OrderedJobs::OrderedJobs(int helpers, int pending) : limit_(static_cast<std::size_t>(std::max(pending, 1)))
{
    const int wanted = std::max(helpers, 0);
    helpers_.reserve(static_cast<std::size_t>(wanted));
    for (int i = 0; i < wanted; ++i) {
        std::unique_ptr<WorkerThread> thread = WorkerThread::start([this] { helper(); });
        if (!thread)
            break; // no thread to spare: the others take its share
        helpers_.push_back(std::move(thread));
    }
}

OrderedJobs::~OrderedJobs()
{
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
        waiting_.clear();
    }
    queued_.notify_all();
    for (const std::unique_ptr<WorkerThread>& t : helpers_)
        t->join();
}

void OrderedJobs::helper()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        queued_.wait(lock, [&] { return quit_ || !waiting_.empty(); });
        if (quit_)
            return;
        const std::shared_ptr<Job> job = waiting_.front();
        waiting_.pop_front();
        lock.unlock();
        job->work();
        lock.lock();
        job->done = true;
        done_.notify_all();
    }
}

void OrderedJobs::finishOldest()
{
    std::unique_lock lock(mutex_);
    const std::shared_ptr<Job> job = pending_.front();
    done_.wait(lock, [&] { return job->done; });
    pending_.pop_front();
    lock.unlock();
    job->finish();
}

void OrderedJobs::add(std::function<void()> work, std::function<void()> finish)
{
    if (helpers_.empty()) {
        work();
        finish();
        return;
    }
    {
        std::unique_lock lock(mutex_);
        const bool full = pending_.size() >= limit_;
        lock.unlock();
        if (full)
            finishOldest();
    }
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    job->finish = std::move(finish);
    {
        const std::lock_guard lock(mutex_);
        waiting_.push_back(job);
        pending_.push_back(std::move(job));
    }
    queued_.notify_one();
}

bool OrderedJobs::finishOne()
{
    if (helpers_.empty())
        return false; // every job was finished as it was added
    {
        const std::lock_guard lock(mutex_);
        if (pending_.empty())
            return false;
    }
    finishOldest();
    return true;
}

void OrderedJobs::finishAll()
{
    while (finishOne()) {
    }
}
