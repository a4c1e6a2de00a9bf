// The picture transforms and the mask on a 5000 x 5000 picture. Every iteration also times a
// plain copy of the same pixel buffer, so the counter x_copy (transform time / copy time) holds
// up when the machine is busy with other work. Goal: x_copy <= 5 for each.
// For the negative and the mask, max_gap_ms is the longest stretch without a chance for the
// window to process its events. A square picture is turned in its own memory; the 5000 x 4000
// turns show the other way, into a new picture.

#include "edit/Mask.h"
#include "edit/PixelBuffer.h"
#include "edit/PixelProgress.h"
#include "edit/Transforms.h"
#include "pixels/Bitmap.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSide = 5000;

// Reads the clock on every keepAlive, as the window does to decide whether to process events.
class ClockedProgress : public PixelProgress {
public:
    void begin(const QString&, int) override { last_ = Clock::now(); }
    void line(int) override {}
    void keepAlive() override { mark(); }
    void end() override { mark(); }

    double maxGapMs() const { return maxGap_.count() * 1e3; }

private:
    void mark()
    {
        const Clock::time_point now = Clock::now();
        maxGap_ = std::max(maxGap_, std::chrono::duration<double>(now - last_));
        last_ = now;
    }
    Clock::time_point last_;
    std::chrono::duration<double> maxGap_{0};
};

// With `halfWhite`, every other pixel is white, as the background of a typical pictogram.
std::unique_ptr<Bitmap> makePicture(int width, int height, bool halfWhite)
{
    auto picture = std::make_unique<Bitmap>(width, height);
    for (int y = 0; y < height; ++y) {
        QRgb* row = picture->scanLine(y);
        for (int x = 0; x < width; ++x)
            row[x] = halfWhite && (x + y) % 2 == 0
                         ? 0xFFFFFFFFu
                         : 0xFF000000u | static_cast<QRgb>((x * 7919 + y * 104729) & 0xFFFFFF);
    }
    return picture;
}

template <typename Op>
void runBeside(benchmark::State& state, Op op, bool reportGap, bool halfWhite = false, int width = kSide,
               int height = kSide)
{
    auto picture = makePicture(width, height, halfWhite);
    std::vector<QRgb> copy(static_cast<size_t>(width) * height, 0);
    ClockedProgress progress;
    double copySeconds = 0;
    double opSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        std::memcpy(copy.data(), picture->image().constBits(), copy.size() * sizeof(QRgb));
        benchmark::ClobberMemory();
        const Clock::time_point t1 = Clock::now();
        op(picture, &progress);
        benchmark::ClobberMemory();
        const Clock::time_point t2 = Clock::now();
        const double seconds = std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(seconds);
        opSeconds += seconds;
        copySeconds += std::chrono::duration<double>(t1 - t0).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["copy_ms"] = copySeconds / n * 1e3;
    state.counters["x_copy"] = opSeconds / copySeconds;
    if (reportGap)
        state.counters["max_gap_ms"] = progress.maxGapMs();
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(copy.size() * sizeof(QRgb)));
}

void BM_Copy(benchmark::State& state)
{
    auto picture = makePicture(kSide, kSide, false);
    std::vector<QRgb> copy(static_cast<size_t>(kSide) * kSide, 0);
    for (auto _ : state) {
        std::memcpy(copy.data(), picture->image().constBits(), copy.size() * sizeof(QRgb));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(copy.size() * sizeof(QRgb)));
}

// What a quarter turn pays before moving a pixel: a fresh picture, its memory faulted in by one
// write of every byte.
void BM_FreshPicture(benchmark::State& state)
{
    runBeside(
        state,
        [](std::unique_ptr<Bitmap>& picture, PixelProgress*) {
            QImage image = newUninitialisedRgb32(kSide, kSide);
            std::memset(image.bits(), 0, size_t(image.sizeInBytes()));
            picture->adopt(std::move(image));
        },
        false);
}

void BM_Negate(benchmark::State& state) { runBeside(state, NegatePicture, true); }
void BM_MirrorX(benchmark::State& state) { runBeside(state, MirrorPictureX, false); }
void BM_MirrorY(benchmark::State& state) { runBeside(state, MirrorPictureY, false); }
void BM_Rotate90(benchmark::State& state) { runBeside(state, RotatePicture90, false); }
void BM_Rotate180(benchmark::State& state) { runBeside(state, RotatePicture180, false); }
void BM_Rotate270(benchmark::State& state) { runBeside(state, RotatePicture270, false); }
void BM_Rotate90_5000x4000(benchmark::State& state)
{
    runBeside(state, RotatePicture90, false, false, kSide, kSide * 4 / 5);
}
void BM_Rotate270_5000x4000(benchmark::State& state)
{
    runBeside(state, RotatePicture270, false, false, kSide, kSide * 4 / 5);
}

void BM_Mask(benchmark::State& state)
{
    runBeside(
        state,
        [](std::unique_ptr<Bitmap>& picture, PixelProgress* progress) {
            MaskPicture(*picture, kWhite, Color{0x00203040u}, progress);
        },
        true, true);
}

} // namespace

BENCHMARK(BM_Copy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreshPicture)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Negate)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MirrorX)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MirrorY)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rotate90)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rotate180)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rotate270)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rotate90_5000x4000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rotate270_5000x4000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mask)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
