// A whole export at the largest size (5000 x 7050) in each format, beside ImageMagick turning the
// same finished sign, given as raw RGB, into the same format. After the run the ratios ours /
// ImageMagick are printed, and the peak memory of one export in a process of its own.
//
// The same pictogram as SVG against the PNG: the SVG is drawn from its outlines at export size
// where the PNG is enlarged, and the ratio SVG / PNG is printed for each output format.
//
// Besides real time, each run records the CPU time it took (ours: this process; ImageMagick: the
// child), which says more than real time on a machine that is busy with other work. ImageMagick
// runs with the resource limits of its Debian policy: the sign's pixel cache (282 MB at 16 bits)
// exceeds the 256 MiB memory limit and goes to a file, and its GIF quantisation takes minutes.
//
// Run: build/bin/export_bench  (the export alone: export_bench --export-once <bmp|jpg|gif|png> <pictogram>)

#include "BenchSupport.h"
#include "export/ExportSize.h"
#include "export/ImageWriter.h"
#include "export/SignBands.h"
#include "export/SignExport.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

const QString kConvert = QStringLiteral("/usr/bin/convert");
constexpr int kE = kExportMaxWidth;
constexpr int kH = kExportMaxHeight;
constexpr int kJpegQuality = 90; // the window's starting quality

struct Format {
    ExportFormat format;
    const char* name;
    QStringList convertOptions; // the same settings for ImageMagick where ours are fixed
};

const std::vector<Format>& formats()
{
    // libjpeg's defaults subsample the colour 2 x 2; ImageMagick keeps full colour from quality
    // 90 up unless told, which would be slower and not the same file.
    static const std::vector<Format> all = {
        {ExportFormat::Bmp, "bmp", {}},
        {ExportFormat::Jpg,
         "jpg",
         {QStringLiteral("-quality"), QString::number(kJpegQuality), QStringLiteral("-sampling-factor"),
          QStringLiteral("2x2")}},
        {ExportFormat::Gif, "gif", {}},
        {ExportFormat::Png, "png", {}},
    };
    return all;
}

// The same drawing as outlines, with nothing behind them.
QString makeSvgPictogram(const QString& folder)
{
    const QString path = folder + QStringLiteral("/pictogram.svg");
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(1000, 800));
    svg.setViewBox(QRect(0, 0, 1000, 800));
    QPainter p(&svg);
    drawPictogram(p);
    return path;
}

SignExportSettings settingsFor(const QString& picturePath)
{
    SignExportSettings s;
    s.width = kE;
    s.height = kH;
    s.frame = FrameWarning;
    s.background = Color{0x00CCFF}; // warning yellow
    s.textColor = Color{0x000000};
    s.lines = {QStringLiteral("POZOR"), QStringLiteral("Vysoké napětí")};
    s.textSize = 15;
    s.pictureSizePercent = 100;
    s.picturePath = picturePath;
    s.record.negated = true;
    s.record.mirroredX = true;
    s.record.quarterTurns = 1;
    s.transparentColor = Color{0x000000}; // white became black in the negative
    return s;
}

// The whole export, as the window's save button runs it.
void exportOnce(const SignExportSettings& settings, const Format& f, const QString& target)
{
    const std::unique_ptr<Bitmap> picture = exportPicture(resolveSign(settings));
    WriteOptions options;
    options.jpegQuality = kJpegQuality;
    options.signBackColor = settings.background;
    writeSignImage(settings, *picture, f.format, target, options);
}

double cpuMs(int who)
{
    struct rusage u {};
    getrusage(who, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

struct Fixture {
    QTemporaryDir dir;
    QString pictogram;
    QString svgPictogram;
    QString rgb;

    Fixture()
    {
        pictogram = makePictogram(dir.path());
        svgPictogram = makeSvgPictogram(dir.path());
        // The finished sign as raw RGB, ImageMagick's input.
        auto picture = std::make_unique<Bitmap>(246, 246);
        const std::unique_ptr<Bitmap> sign = exportSign(resolveSign(settingsFor(pictogram)), picture);
        rgb = dir.filePath(QStringLiteral("sign.rgb"));
        QFile out(rgb);
        if (!out.open(QIODevice::WriteOnly))
            std::abort();
        std::vector<char> row(static_cast<size_t>(kE) * 3);
        for (int y = 0; y < kH; ++y) {
            const QRgb* src = sign->constScanLine(y);
            for (int x = 0; x < kE; ++x) {
                row[static_cast<size_t>(x) * 3] = static_cast<char>(qRed(src[x]));
                row[static_cast<size_t>(x) * 3 + 1] = static_cast<char>(qGreen(src[x]));
                row[static_cast<size_t>(x) * 3 + 2] = static_cast<char>(qBlue(src[x]));
            }
            out.write(row.data(), static_cast<qint64>(row.size()));
        }
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_Export(benchmark::State& state)
{
    const Format& f = formats()[static_cast<size_t>(state.range(0))];
    const SignExportSettings settings = settingsFor(fixture().pictogram);
    const QString target = fixture().dir.filePath(QStringLiteral("ours.") + QLatin1String(f.name));
    const double cpu0 = cpuMs(RUSAGE_SELF);
    for (auto _ : state)
        exportOnce(settings, f, target);
    state.SetLabel(f.name);
    state.counters["cpu_ms"] = (cpuMs(RUSAGE_SELF) - cpu0) / static_cast<double>(state.iterations());
    state.counters["file_MB"] = static_cast<double>(QFile(target).size()) / 1e6;
}

// The export with the pictogram as PNG (0) or as SVG (1), written as BMP (0) or PNG (3).
void BM_ExportPictogramKind(benchmark::State& state)
{
    const bool svg = state.range(0) == 1;
    const Format& f = formats()[static_cast<size_t>(state.range(1))];
    const SignExportSettings settings = settingsFor(svg ? fixture().svgPictogram : fixture().pictogram);
    const QString target = fixture().dir.filePath(QStringLiteral("kind.") + QLatin1String(f.name));
    const double cpu0 = cpuMs(RUSAGE_SELF);
    for (auto _ : state)
        exportOnce(settings, f, target);
    state.SetLabel(std::string(svg ? "svg pictogram, " : "png pictogram, ") + f.name);
    state.counters["cpu_ms"] = (cpuMs(RUSAGE_SELF) - cpu0) / static_cast<double>(state.iterations());
}

void BM_ImageMagick(benchmark::State& state)
{
    const Format& f = formats()[static_cast<size_t>(state.range(0))];
    const QString target = fixture().dir.filePath(QStringLiteral("magick.") + QLatin1String(f.name));
    QStringList args = {QStringLiteral("-size"), QStringLiteral("%1x%2").arg(kE).arg(kH), QStringLiteral("-depth"),
                        QStringLiteral("8"), QStringLiteral("rgb:") + fixture().rgb};
    args << f.convertOptions << target;
    const double cpu0 = cpuMs(RUSAGE_CHILDREN);
    for (auto _ : state) {
        QProcess p;
        p.start(kConvert, args);
        if (!p.waitForFinished(3600 * 1000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            state.SkipWithError(("convert failed: " + p.readAllStandardError().toStdString()).c_str());
            break;
        }
    }
    state.SetLabel(f.name);
    state.counters["cpu_ms"] = (cpuMs(RUSAGE_CHILDREN) - cpu0) / static_cast<double>(state.iterations());
    state.counters["file_MB"] = static_cast<double>(QFile(target).size()) / 1e6;
}

// One export in a fresh process of its own; its peak resident memory.
void BM_ExportPeakMemory(benchmark::State& state)
{
    const Format& f = formats()[static_cast<size_t>(state.range(0))];
    double peakMB = 0;
    for (auto _ : state) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--export-once"), QLatin1String(f.name), fixture().pictogram});
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            state.SkipWithError("the export process failed");
            break;
        }
        peakMB = QString::fromLatin1(p.readAllStandardOutput()).trimmed().toDouble() / 1024.0;
    }
    state.SetLabel(f.name);
    state.counters["peak_MB"] = peakMB;
}

BENCHMARK(BM_Export)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_ExportPictogramKind)
    ->ArgsProduct({{0, 1}, {0, 3}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
BENCHMARK(BM_ImageMagick)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_ExportPeakMemory)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int exportOnceMain(const char* name, const char* pictogram)
{
    for (const Format& f : formats())
        if (std::strcmp(f.name, name) == 0) {
            QTemporaryDir dir;
            const PeakMemory memory = peakMemoryOf([&] {
                exportOnce(settingsFor(QString::fromLocal8Bit(pictogram)), f,
                           dir.filePath(QStringLiteral("once.") + QLatin1String(name)));
            });
            if (memory.peakKilobytes < 0)
                return 3;
            std::printf("%ld\n", memory.peakKilobytes);
            return 0;
        }
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--export-once") == 0)
        return exportOnceMain(argv[2], argv[3]);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nours / ImageMagick: real time, CPU time\n");
    for (size_t i = 0; i < formats().size(); ++i) {
        std::string suffix = "/";
        suffix += std::to_string(i);
        suffix += "/min_time:3.000/real_time";
        const std::string oursName = "BM_Export" + suffix, magickName = "BM_ImageMagick" + suffix;
        if (!reporter.times.count(oursName) || !reporter.times.count(magickName))
            continue;
        const double ours = reporter.times[oursName], magick = reporter.times[magickName];
        const double oursCpu = reporter.counters[oursName]["cpu_ms"],
                     magickCpu = reporter.counters[magickName]["cpu_ms"];
        std::printf("  %-4s real %.2f (%.0f / %.0f ms)   CPU %.2f (%.0f / %.0f ms)\n", formats()[i].name, ours / magick,
                    ours, magick, magickCpu > 0 ? oursCpu / magickCpu : 0.0, oursCpu, magickCpu);
    }
    std::printf("\nSVG pictogram / PNG pictogram: real time, CPU time\n");
    for (const int format : {0, 3}) {
        const auto name = [&](int kind) {
            return "BM_ExportPictogramKind/" + std::to_string(kind) + "/" + std::to_string(format) +
                   "/min_time:3.000/real_time";
        };
        if (!reporter.times.count(name(0)) || !reporter.times.count(name(1)))
            continue;
        const double png = reporter.times[name(0)], svg = reporter.times[name(1)];
        const double pngCpu = reporter.counters[name(0)]["cpu_ms"], svgCpu = reporter.counters[name(1)]["cpu_ms"];
        std::printf("  %-4s real %.2f (%.0f / %.0f ms)   CPU %.2f (%.0f / %.0f ms)\n",
                    formats()[static_cast<size_t>(format)].name, svg / png, svg, png,
                    pngCpu > 0 ? svgCpu / pngCpu : 0.0, svgCpu, pngCpu);
    }
    benchmark::Shutdown();
    return 0;
}
