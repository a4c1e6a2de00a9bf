// The pictogram on its way to print size: a 300-pixel pictogram enlarged to 5000 pixels, and the
// 5000-pixel picture drawn into the warning frame with its transparent colour. Each iteration
// also times a reference on the same pixels (Qt's own smooth scaling; the same draw without the
// transparent colour), so the counter x_ref (time / reference time) holds up when the machine is
// busy with other work.

#include "pixels/Bitmap.h"
#include "pixels/Canvas.h"
#include "pixels/PictureScaling.h"

#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double secondsOf(const auto& run)
{
    const Clock::time_point start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Black shapes drawn smoothly on white, as the shipped pictograms are.
QImage pictogram(int side)
{
    QImage img(side, side, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, side * 0.06));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(side / 2.0, side / 2.0), side * 0.33, side * 0.33);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygonF(
        {QPointF(side * 0.5, side * 0.2), QPointF(side * 0.72, side * 0.62), QPointF(side * 0.28, side * 0.62)}));
    return img;
}

void BM_EnlargeToPrintSize(benchmark::State& state)
{
    const QImage source = pictogram(300);
    constexpr int kSide = 5000;
    double ours = 0, reference = 0;
    for (auto _ : state) {
        const double t = secondsOf([&] { benchmark::DoNotOptimize(enlargedSharp(source, kSide, kSide)); });
        reference += secondsOf([&] {
            benchmark::DoNotOptimize(source.scaled(kSide, kSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        });
        ours += t;
        state.SetIterationTime(t);
    }
    state.counters["x_ref"] = ours / reference;
}
BENCHMARK(BM_EnlargeToPrintSize)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The rebuilt picture (5000 pixels) into the picture rectangle of a 5000-wide warning sign at
// 100 % (about 2880 pixels) and at 80 % (under half the size: halved first).
void BM_KeyedDrawAtPrintSize(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    Bitmap picture;
    picture.adopt(enlargedSharp(pictogram(300), 5000, 5000));
    picture.setTransparentColor(kWhite);
    Bitmap sign(5000, 5000);
    Canvas& canvas = sign.canvas();
    double ours = 0, reference = 0;
    for (auto _ : state) {
        picture.setTransparent(true);
        const double t = secondsOf([&] { canvas.stretchDraw({100, 100, 100 + side, 100 + side}, picture); });
        picture.setTransparent(false);
        reference += secondsOf([&] { canvas.stretchDraw({100, 100, 100 + side, 100 + side}, picture); });
        ours += t;
        state.SetIterationTime(t);
    }
    state.counters["x_ref"] = ours / reference;
}
BENCHMARK(BM_KeyedDrawAtPrintSize)->Arg(2880)->Arg(2300)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
