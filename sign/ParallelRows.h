#pragma once
// Pixel loops over large pictures on every core. The rows [0, count) are cut into pieces of
// `grain` rows; the calling thread and a few helper threads take pieces in turn, in short
// rounds. Between rounds, while no thread works, the calling thread alone hears of the finished
// pieces in order, so progress and the window's events stay on it and never meet pixels that
// are being changed. Small jobs run on the calling thread alone, piece by piece, the same way.

#include <functional>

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
// loop: no further piece starts. `parallel` false keeps everything on the calling thread.
// `work` must not throw.
void forEachRowPiece(int count, int grain, bool parallel, const std::function<void(int, int)>& work,
                     const std::function<bool(int, int)>& finished = {});
