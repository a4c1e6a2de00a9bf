// forEachRowPiece: every row once, listeners in order and only while no thread works, a stop
// that holds, and no thread left behind when a thread cannot start or the listener throws.

#include "pixels/ParallelRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Drives forEachRowPiece and forEachRowPieceOn with a work callback that counts rows and a
// listener that records reports, then compares both after the call returns. The work callback may
// run on several threads, so it writes to atomics or under a mutex. The listener keeps plain ints,
// which is sound only because it never overlaps work or another report. Results are read after the
// loop returns, so they also rely on the helpers having finished by then. FlakyStarter stands in
// as the source of threads where failed starts and the number of helpers matter.
struct Job {
    int count;
    int grain;
    bool parallel;
};

} // namespace

TEST(ForEachRowPiece, EveryRowOnceAndTheListenerInOrderWhileNothingRuns)
{
    // The sizes cover the ends of the range: 1000 rows by 7 leave a last piece of 6, 64 * 33 + 5
    // leaves one of 5, 3 rows fit in a single piece, and 0 rows must give no piece at all.
    for (const Job run : std::vector<Job>{{1, 64, true},
                                          {5, 1, true},
                                          {1000, 7, true},
                                          {1000, 7, false},
                                          {64 * 33 + 5, 64, true},
                                          {3, 64, true},
                                          {0, 64, true}}) {
        SCOPED_TRACE(std::to_string(run.count) + " rows in pieces of " + std::to_string(run.grain) +
                     (run.parallel ? ", parallel" : ""));
        // The extra element keeps the array non-empty for 0 rows, and the loop below writes it
        // too. The elements need that explicit store, because new[] without an initialiser need
        // not set atomics to 0.
        const std::unique_ptr<std::atomic<int>[]> visits(new std::atomic<int>[static_cast<size_t>(run.count) + 1]);
        for (int i = 0; i <= run.count; ++i)
            visits[static_cast<size_t>(i)] = 0;
        std::atomic<int> working{0};
        std::atomic<int> badPieces{0};
        int nextReported = 0;
        int busyReports = 0;
        forEachRowPiece(
            run.count, run.grain, run.parallel,
            [&](int from, int to) {
                // Raised on entry and lowered on exit, so a listener that reads anything but 0 has
                // caught a piece still in progress.
                ++working;
                // An empty piece counts as bad, so in the run of 0 rows a call with (0, 0) would
                // fail as well.
                if (from < 0 || to > run.count || from >= to || to - from > run.grain)
                    ++badPieces;
                for (int y = from; y < to; ++y)
                    ++visits[static_cast<size_t>(y)];
                --working;
            },
            [&](int from, int to) {
                // Each report has to begin where the last one ended, which catches gaps, overlaps
                // and swapped reports in one comparison.
                EXPECT_EQ(from, nextReported);
                nextReported = to;
                if (working != 0)
                    ++busyReports;
                // The rows reported are done.
                for (int y = from; y < to; ++y)
                    EXPECT_EQ(visits[static_cast<size_t>(y)], 1) << y;
                return true;
            });
        EXPECT_EQ(badPieces, 0);
        EXPECT_EQ(busyReports, 0);
        EXPECT_EQ(nextReported, run.count);
        for (int y = 0; y < run.count; ++y)
            ASSERT_EQ(visits[static_cast<size_t>(y)], 1) << y;
    }
}

TEST(ForEachRowPiece, NoPieceStartsAfterTheListenerStops)
{
    for (const bool parallel : {false, true}) {
        SCOPED_TRACE(parallel ? "parallel" : "on the calling thread");
        std::atomic<int> rowsDone{0};
        int reports = 0;
        // -1 can equal no row count, so the comparison at the end fails if the listener never got
        // as far as stopping.
        int rowsWhenStopped = -1;
        forEachRowPiece(
            100000, 10, parallel, [&](int from, int to) { rowsDone += to - from; },
            [&](int, int) {
                if (++reports < 3)
                    return true;
                // No piece is in progress while the listener runs, so this total is stable. Any
                // piece started later would raise rowsDone above it.
                rowsWhenStopped = rowsDone;
                return false;
            });
        EXPECT_EQ(reports, 3);
        EXPECT_EQ(rowsDone, rowsWhenStopped);
        // Without this check, a loop that did all 100000 rows before its third report would pass
        // the comparison above.
        EXPECT_LT(rowsDone, 100000);
    }
}

namespace {

// Starts real threads, but the starts numbered in `failing` (0 for the first) throw as
// std::thread does when the machine has no thread to spare.
struct FlakyStarter {
    std::vector<int> failing;
    int calls = 0;
    int started = 0;

    // The returned function keeps a pointer to this object, so the object must outlive it. The
    // counters are plain ints, so starts have to come from one thread at a time.
    ThreadStarter starter()
    {
        return [this](std::function<void()> body) {
            // Failed starts take a number too: with failing = {1}, call 0 starts a thread, call 1
            // throws and a further call would be number 2.
            const int call = calls++;
            if (std::find(failing.begin(), failing.end(), call) != failing.end())
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            ++started;
            return std::thread(std::move(body));
        };
    }
};

} // namespace

TEST(ForEachRowPiece, ThreadsThatCannotStartLeaveTheWorkToTheOthers)
{
    struct Case {
        const char* name;
        std::vector<int> failing;
        int expectStarted;
    };
    // Four threads mean the caller and up to three helpers. The first failure ends the attempts:
    // {1} leaves one helper, not two, and {0} leaves none although later starts would work.
    const std::vector<Case> table{
        {"all start", {}, 3},
        {"the second fails", {1}, 1},
        {"the first fails", {0}, 0},
        {"none starts", {0, 1, 2}, 0},
    };
    for (const bool listened : {true, false}) {
        for (const Case& c : table) {
            SCOPED_TRACE(std::string(c.name) + (listened ? ", with a listener" : ""));
            FlakyStarter flaky{c.failing};
            constexpr int kRows = 5000;
            std::vector<std::atomic<int>> visits(kRows);
            std::mutex idsMutex;
            std::set<std::thread::id> ids;
            int nextReported = 0;
            const auto work = [&](int from, int to) {
                {
                    // The lock covers just the set of ids and is released before the rows are
                    // counted, so the threads can still overlap in their work.
                    const std::lock_guard<std::mutex> lock(idsMutex);
                    ids.insert(std::this_thread::get_id());
                }
                for (int y = from; y < to; ++y)
                    ++visits[static_cast<size_t>(y)];
            };
            const auto listener = [&](int from, int to) {
                EXPECT_EQ(from, nextReported);
                nextReported = to;
                return true;
            };
            if (listened)
                forEachRowPieceOn(4, flaky.starter(), kRows, 7, work, listener);
            else
                forEachRowPieceOn(4, flaky.starter(), kRows, 7, work);

            EXPECT_EQ(flaky.started, c.expectStarted);
            // An upper bound and not an equality, since a started helper may find no piece left
            // and never record its id. The 1 is the calling thread.
            EXPECT_LE(static_cast<int>(ids.size()), flaky.started + 1) << "only threads that started work";
            if (flaky.started == 0) {
                EXPECT_EQ(ids, std::set<std::thread::id>{std::this_thread::get_id()});
            }
            if (listened) {
                EXPECT_EQ(nextReported, kRows);
            }
            for (int y = 0; y < kRows; ++y)
                ASSERT_EQ(visits[static_cast<size_t>(y)], 1) << y;
        }
    }
}

// The window's events run in the listener, and a handler there may throw: the loop ends, no
// further piece starts, and the caller gets the exception (no thread is left to end the program).
TEST(ForEachRowPiece, AnExceptionFromTheListenerReachesTheCallerOnceTheHelpersAreJoined)
{
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        FlakyStarter flaky;
        std::atomic<int> rowsDone{0};
        std::atomic<int> helpersRunning{0};
        int reports = 0;
        int rowsWhenThrown = -1;
        // Wraps each body so that helpersRunning is above 0 until the body has returned. The
        // wrapper refers to locals of this test, so the helpers must be joined before these go out
        // of scope.
        const ThreadStarter counting = [&](std::function<void()> body) {
            return flaky.starter()([&, body = std::move(body)] {
                ++helpersRunning;
                body();
                --helpersRunning;
            });
        };
        EXPECT_THROW(forEachRowPieceOn(
                         threads, counting, 100000, 10, [&](int from, int to) { rowsDone += to - from; },
                         [&](int, int) {
                             if (++reports == 3) {
                                 rowsWhenThrown = rowsDone;
                                 throw std::runtime_error("a handler failed");
                             }
                             return true;
                         }),
                     std::runtime_error);
        // One thread means the caller alone, hence no start at all; four mean three helpers.
        EXPECT_EQ(flaky.started, threads - 1);
        EXPECT_EQ(helpersRunning, 0) << "every helper was joined";
        EXPECT_EQ(reports, 3);
        EXPECT_EQ(rowsDone, rowsWhenThrown) << "no piece started after the exception";
        EXPECT_LT(rowsDone, 100000);
    }
}
