// The picture readers: every file of the corpora (../shared/corpora, or $TABELKY_CORPORA) per
// format, a PNG and a JPEG (baseline and progressive) at the pixel cap, and a large BMP beside a
// single plain read by Qt (plain_ms; the BMP reader decodes twice to find the pixels a file
// leaves out).
// peak_rss_mb is the process's peak resident memory after the benchmark; run one benchmark at a
// time (--benchmark_filter) to read it for that one alone. The corpora must stay far below the
// picture cap's 256 MiB: a reader that lets a small file allocate a huge buffer shows here.

#include "pictures/PictureLoader.h"
#include "pixels/Errors.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <vector>

namespace {

const QString kSourceDir = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/..");

QString corporaDir()
{
    const QByteArray env = qgetenv("TABELKY_CORPORA");
    return env.isEmpty() ? kSourceDir + QStringLiteral("/../shared/corpora") : QString::fromLocal8Bit(env);
}

double peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The corpora's folders; JPEGs lie in jpeg/ as .jpg files.
const char* const kFormats[] = {"bmp", "gif", "png", "jpeg"};

void BM_DecodeCorpus(benchmark::State& state)
{
    const QString format = QString::fromLatin1(kFormats[state.range(0)]);
    const QString extension = format == QLatin1String("jpeg") ? QStringLiteral("jpg") : format;
    std::vector<QByteArray> files;
    for (const char* folder : {"load", "reject", "either"}) {
        const QDir dir(corporaDir() + QLatin1Char('/') + format + QLatin1Char('/') + QLatin1String(folder));
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
            files.push_back(readFile(dir.filePath(name)));
    }
    if (files.empty()) {
        state.SkipWithError("no corpus; set TABELKY_CORPORA");
        return;
    }
    long long loaded = 0;
    for (auto _ : state) {
        loaded = 0;
        for (const QByteArray& data : files) {
            try {
                const QImage image = decodePicture(data, extension, QStringLiteral("x"));
                benchmark::DoNotOptimize(image.constBits());
                ++loaded;
            } catch (const PictureReadError&) {
            }
        }
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["loaded"] = static_cast<double>(loaded);
    state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK(BM_DecodeCorpus)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// A photo-like JPEG at the pixel cap, 8192 x 8192, written by Qt once: baseline, and progressive
// (whose coefficients libjpeg holds for the whole picture while it reads the scans).
void BM_DecodeJpegAtPixelCap(benchmark::State& state)
{
    const bool progressive = state.range(0) != 0;
    state.SetLabel(progressive ? "progressive" : "baseline");
    QImage picture(8192, 8192, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            line[x] = qRgb(x / 32, y / 32, (x ^ y) & 0xFF);
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(picture)) {
        state.SkipWithError("Qt could not write the JPEG");
        return;
    }
    picture = QImage();
    for (auto _ : state) {
        const QImage image = decodePicture(data, QStringLiteral("jpg"), QStringLiteral("x"));
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["megapixels"] =
        benchmark::Counter(8192.0 * 8192.0 / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["file_mb"] = static_cast<double>(data.size()) / (1024.0 * 1024.0);
    state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK(BM_DecodeJpegAtPixelCap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DecodePngAtPixelCap(benchmark::State& state)
{
    const QByteArray data = readFile(kSourceDir + QStringLiteral("/tests/fixtures/png-at-pixel-cap.png"));
    if (data.isEmpty()) {
        state.SkipWithError("fixture missing");
        return;
    }
    for (auto _ : state) {
        const QImage image = decodePicture(data, QStringLiteral("png"), QStringLiteral("x"));
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["megapixels"] =
        benchmark::Counter(8192.0 * 8192.0 / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK(BM_DecodePngAtPixelCap)->Unit(benchmark::kMillisecond);

void BM_DecodeLargeBmp(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    QImage picture(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            picture.setPixel(x, y, (x * 7 + y * 13) % 3 ? 0xFFFFFFFF : 0xFF000000);
    QByteArray data;
    {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "BMP");
    }
    // Qt's own default would refuse the plain read of the larger picture.
    QImageReader::setAllocationLimit(kImageAllocationLimitMB);
    double plainSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "bmp");
        const QImage plain = reader.read();
        benchmark::DoNotOptimize(plain.constBits());
        plainSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        const auto ours = std::chrono::steady_clock::now();
        const QImage image = decodePicture(data, QStringLiteral("bmp"), QStringLiteral("x"));
        benchmark::DoNotOptimize(image.constBits());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - ours).count());
    }
    state.counters["plain_ms"] = benchmark::Counter(plainSeconds * 1e3 / static_cast<double>(state.iterations()));
    state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK(BM_DecodeLargeBmp)->Arg(2048)->Arg(8000)->UseManualTime()->Unit(benchmark::kMillisecond);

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
