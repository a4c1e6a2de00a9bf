// forEachRowPiece: every row once, listeners in order and only while no thread works, and a
// stop that holds.

#include "sign/ParallelRows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Job {
    int count;
    int grain;
    bool parallel;
};

} // namespace

TEST(ForEachRowPiece, EveryRowOnceAndTheListenerInOrderWhileNothingRuns)
{
    for (const Job run : std::vector<Job>{{1, 64, true}, {5, 1, true}, {1000, 7, true}, {1000, 7, false},
                                          {64 * 33 + 5, 64, true}, {3, 64, true}, {0, 64, true}}) {
        SCOPED_TRACE(std::to_string(run.count) + " rows in pieces of " + std::to_string(run.grain) +
                     (run.parallel ? ", parallel" : ""));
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
                ++working;
                if (from < 0 || to > run.count || from >= to || to - from > run.grain)
                    ++badPieces;
                for (int y = from; y < to; ++y)
                    ++visits[static_cast<size_t>(y)];
                --working;
            },
            [&](int from, int to) {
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
        int rowsWhenStopped = -1;
        forEachRowPiece(
            100000, 10, parallel, [&](int from, int to) { rowsDone += to - from; },
            [&](int, int) {
                if (++reports < 3)
                    return true;
                rowsWhenStopped = rowsDone;
                return false;
            });
        EXPECT_EQ(reports, 3);
        EXPECT_EQ(rowsDone, rowsWhenStopped);
        EXPECT_LT(rowsDone, 100000);
    }
}
