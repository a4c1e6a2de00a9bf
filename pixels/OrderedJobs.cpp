#include "pixels/OrderedJobs.h"

#include <algorithm>

OrderedJobs::OrderedJobs(int helpers, int pending)
    : shared_(std::make_unique<Shared>()), limit_(static_cast<std::size_t>(std::max(pending, 1)))
{
    const int wanted = std::max(helpers, 0);
    helpers_.reserve(static_cast<std::size_t>(wanted));
    // A helper takes the lock before it reads anything: releasing it once here hands it what this
    // thread made so far (a thread's start is Qt's, which the race detector does not see).
    {
        const std::lock_guard made(shared_->mutex);
    }
    for (int i = 0; i < wanted; ++i) {
        std::unique_ptr<WorkerThread> thread = WorkerThread::start([shared = shared_.get()] { helper(*shared); });
        if (!thread)
            break; // no thread to spare: the others take its share
        helpers_.push_back(std::move(thread));
    }
}

OrderedJobs::~OrderedJobs()
{
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->quit = true;
        shared_->waiting.clear();
    }
    shared_->queued.notify_all();
    for (const std::unique_ptr<WorkerThread>& t : helpers_)
        t->join();
}

void OrderedJobs::helper(Shared& s)
{
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.queued.wait(lock, [&] { return s.quit || !s.waiting.empty(); });
        if (s.quit)
            return;
        const std::shared_ptr<Job> job = s.waiting.front();
        s.waiting.pop_front();
        lock.unlock();
        job->work();
        lock.lock();
        job->done = true;
        s.done.notify_all();
    }
}

void OrderedJobs::finishOldest()
{
    std::unique_lock lock(shared_->mutex);
    const std::shared_ptr<Job> job = shared_->pending.front();
    shared_->done.wait(lock, [&] { return job->done; });
    shared_->pending.pop_front();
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
        std::unique_lock lock(shared_->mutex);
        const bool full = shared_->pending.size() >= limit_;
        lock.unlock();
        if (full)
            finishOldest();
    }
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    job->finish = std::move(finish);
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->waiting.push_back(job);
        shared_->pending.push_back(std::move(job));
    }
    shared_->queued.notify_one();
}

bool OrderedJobs::finishOne()
{
    if (helpers_.empty())
        return false; // every job was finished as it was added
    {
        const std::lock_guard lock(shared_->mutex);
        if (shared_->pending.empty())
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
