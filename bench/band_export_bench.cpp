// The export drawn in bands against the bare encoders: a whole 5000 x 7050 export in each format,
// without a picture, with the shipped SVG "elektrina" and with a 1000 x 1000 PNG pictogram, beside
// the library alone turning the same finished pixels, held in memory, into a file (libjpeg-turbo,
// libpng with the export's settings, a plain write of the BMP, giflib with the export's colour
// cube). After the run the ratios export / encoder and the peak memory of one export in a process
// of its own are printed.
//
// A batch of 100 signs at 2480 x 3498 PNG, every other one with the PNG pictogram: the rows one
// after another as the batch made them before (each sign drawn whole, then written), the same rows
// in turn drawn in bands, and the rows made at once, one per core.
//
// The export without a picture with the writer on 1, 2, 4 and all cores, against the same bare
// encoders on one core.
//
// The SVG sign 5000 wide in every layout of the layouts' table, at the layout's proportion, against
// the bare encoder on its pixels, and its peak memory in a process of its own.
//
// Run: build/bin/band_export_bench  (one export: band_export_bench --export-once <format> <none|picture file>,
// or --export-layout-once <format> <row of the layouts' table>)

#include "BenchSupport.h"
#include "export/ExportFile.h"
#include "export/ExportPictogram.h"
#include "export/ExportSize.h"
#include "export/ImageWriter.h"
#include "export/SignBands.h"
#include "export/SignExport.h"
#include "tools/export/Batch.h"
#include "tools/export/ExportJob.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

namespace {

constexpr int kE = kExportMaxWidth;
constexpr int kH = kExportMaxHeight;
constexpr int kJpegQuality = 90;
constexpr int kBatchRows = 100;
constexpr int kBatchWidth = 2480;
constexpr int kBatchHeight = 3498;

struct Format {
    ExportFormat format;
    const char* name;
};
const Format kFormats[] = {
    {ExportFormat::Bmp, "bmp"}, {ExportFormat::Jpg, "jpg"}, {ExportFormat::Gif, "gif"}, {ExportFormat::Png, "png"}};

// The pictures the export is measured with: the benchmarks' second argument.
const char* const kPictureNames[] = {"no picture", "SVG", "PNG 1000"};
constexpr int kPictureKinds = 3;
const QString kShippedSvg = QString::fromUtf8(TABELKY_PICTOGRAMS "/elektrina.svg");

SignExportSettings settingsFor(const QString& picturePath)
{
    SignExportSettings s;
    s.width = kE;
    s.height = kH;
    s.frame = FrameWarning;
    s.background = Color{0x00CCFF};
    s.textColor = Color{0x000000};
    s.lines = {QStringLiteral("POZOR"), QStringLiteral("Vysoké napětí")};
    s.picturePath = picturePath;
    s.transparentColor = kWhite;
    return s;
}

// The sign with the SVG in a layout of the layouts' table, 5000 wide at its proportion.
SignExportSettings layoutSettings(int layout)
{
    SignExportSettings s = settingsFor(kShippedSvg);
    s.layout = kSignLayouts.at(static_cast<size_t>(layout)).kind;
    s.height = std::min(kH, linkedHeight(kE, s.layout));
    // A sign of several symbols at its most: four, each the SVG.
    if (s.layout == SignLayoutKind::MultiSymbol)
        for (int i = 1; i < kMaxSymbols; ++i) {
            SignPicture p;
            p.path = s.picturePath;
            s.otherPictures.push_back(p);
        }
    return s;
}

WriteOptions optionsFor(const SignExportSettings& s)
{
    WriteOptions options;
    options.jpegQuality = kJpegQuality;
    options.signBackColor = s.background;
    return options;
}

// The whole export as tabelky-export makes it: the pictogram loaded, the sign drawn in bands into
// the writer, which uses `threads` cores (0: as many as it takes by itself).
void exportOnce(const SignExportSettings& settings, ExportFormat format, const QString& target, int threads = 0)
{
    ExportFileOptions options;
    options.write = optionsFor(settings);
    options.write.threads = threads;
    exportSignToFile(resolveSign(settings), format, target, options);
}

// The cores the writers are measured on: 1, 2, 4 and all the machine has.
int coresOf(long long arg)
{
    return arg > 0 ? static_cast<int>(arg) : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

double cpuMs()
{
    struct rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// The finished sign in the forms the bare encoders take, made once and held in memory.
struct Pixels {
    int width = kE;
    int height = kH;
    std::vector<unsigned char> rgb;       // rows of red, green, blue
    std::vector<unsigned char> bmp;       // the whole BMP file
    std::vector<GifPixelType> cube;       // the colour cube's indices
    std::vector<GifColorType> local, top; // the GIF's tables
};

struct Fixture {
    QTemporaryDir dir;
    QString pictures[kPictureKinds]; // none, the SVG, the PNG
    Pixels signs[kPictureKinds];
    QString batchCsv;
    std::map<int, Pixels> layoutSigns; // each made when its layout's bare encoder first asks

    const Pixels& layoutSign(int layout)
    {
        auto at = layoutSigns.find(layout);
        if (at == layoutSigns.end()) {
            at = layoutSigns.emplace(layout, Pixels{}).first;
            prepare(at->second, layoutSettings(layout));
        }
        return at->second;
    }

    Fixture()
    {
        pictures[1] = kShippedSvg;
        pictures[2] = makePictogram(dir.path(), 1000, 1000);
        for (int kind = 0; kind < kPictureKinds; ++kind)
            prepare(signs[kind], settingsFor(pictures[kind]));
        makeBatch();
    }

    static void prepare(Pixels& out, const SignExportSettings& s)
    {
        const std::unique_ptr<Bitmap> picture = exportPicture(resolveSign(s));
        const std::unique_ptr<Bitmap> sign = drawExportSign(s, *picture);
        out.width = s.width;
        out.height = s.height;
        const int kE = out.width, kH = out.height; // this sign's size
        out.rgb.resize(std::size_t(kE) * kH * 3);
        out.cube.resize(std::size_t(kE) * kH);
        const std::size_t bmpStride = (std::size_t(kE) * 3 + 3) & ~std::size_t(3);
        out.bmp.assign(54 + bmpStride * kH, 0);
        const auto put32 = [&](std::size_t at, std::uint32_t v) {
            for (int i = 0; i < 4; ++i)
                out.bmp[at + i] = static_cast<unsigned char>(v >> (8 * i));
        };
        out.bmp[0] = 'B';
        out.bmp[1] = 'M';
        put32(2, static_cast<std::uint32_t>(out.bmp.size()));
        put32(10, 54);
        put32(14, 40);
        put32(18, kE);
        put32(22, kH);
        out.bmp[26] = 1;
        out.bmp[28] = 24;
        put32(34, static_cast<std::uint32_t>(bmpStride * kH));
        put32(38, 3780);
        put32(42, 3780);
        for (int y = 0; y < kH; ++y) {
            const QRgb* row = sign->constScanLine(y);
            unsigned char* rgb = out.rgb.data() + std::size_t(y) * kE * 3;
            unsigned char* bmp = out.bmp.data() + 54 + std::size_t(kH - 1 - y) * bmpStride;
            GifPixelType* cube = out.cube.data() + std::size_t(y) * kE;
            for (int x = 0; x < kE; ++x) {
                const int r = qRed(row[x]), g = qGreen(row[x]), b = qBlue(row[x]);
                rgb[3 * x] = static_cast<unsigned char>(r);
                rgb[3 * x + 1] = static_cast<unsigned char>(g);
                rgb[3 * x + 2] = static_cast<unsigned char>(b);
                bmp[3 * x] = static_cast<unsigned char>(b);
                bmp[3 * x + 1] = static_cast<unsigned char>(g);
                bmp[3 * x + 2] = static_cast<unsigned char>(r);
                cube[x] = static_cast<GifPixelType>((r + 3) / 51 * 36 + (g + 3) / 51 * 6 + (b + 3) / 51);
            }
        }
        out.local.resize(256);
        for (int i = 0; i < 256; ++i)
            out.local[i] = i < 216 ? GifColorType{GifByteType(51 * (i / 36)), GifByteType(51 * (i / 6 % 6)),
                                                  GifByteType(51 * (i % 6))}
                                   : GifColorType{0, 0, 0};
        out.top = {{255, 255, 255}, {255, 204, 0}, {0, 0, 0}, {0, 0, 0}};
    }

    void makeBatch()
    {
        QByteArray csv = "output,frame,picture,text,width,height,format\n";
        const char* frames[] = {"bez-ramecku", "zakaz", "prikaz", "vystraha"};
        for (int i = 0; i < kBatchRows; ++i)
            csv += "sign" + QByteArray::number(i) + "," + frames[i % 4] + "," + (i % 2 ? "pictogram.png" : "") +
                   ",\"Tabulka " + QByteArray::number(i) + "\\nVysoké napětí\"," + QByteArray::number(kBatchWidth) +
                   "," + QByteArray::number(kBatchHeight) + ",png\n";
        batchCsv = dir.filePath(QStringLiteral("batch.csv"));
        QFile f(batchCsv);
        if (!f.open(QIODevice::WriteOnly) || f.write(csv) != csv.size())
            std::abort();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void bareBmp(const Pixels& p, const char* path, bool synced = false)
{
    FILE* f = std::fopen(path, "wb");
    std::fwrite(p.bmp.data(), 1, p.bmp.size(), f);
    // The export's safe write puts the file on the disk before it takes the file's name.
    if (synced && (std::fflush(f) != 0 || ::fsync(fileno(f)) != 0))
        std::abort();
    std::fclose(f);
}

// The finished BMP written plainly and then synced to the disk, as every file of the export is.
void BM_BareBmpSynced(benchmark::State& state)
{
    const Pixels& pixels = fixture().signs[state.range(0)];
    const QByteArray target = fixture().dir.filePath(QStringLiteral("bare-synced.bmp")).toLocal8Bit();
    for (auto _ : state)
        bareBmp(pixels, target.constData(), true);
    state.SetLabel(std::string("bmp synced, ") + kPictureNames[state.range(0)]);
}

void bareJpeg(const Pixels& p, const char* path)
{
    const int kE = p.width, kH = p.height;
    FILE* f = std::fopen(path, "wb");
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = kE;
    cinfo.image_height = kH;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, kJpegQuality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(p.rgb.data() + std::size_t(cinfo.next_scanline) * kE * 3);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(f);
}

void barePng(const Pixels& p, const char* path)
{
    const int kE = p.width, kH = p.height;
    FILE* f = std::fopen(path, "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, kE, kH, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_buffer_size(png, 1 << 16);
    png_write_info(png, info);
    for (int y = 0; y < kH; ++y)
        png_write_row(png, p.rgb.data() + std::size_t(y) * kE * 3);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

void bareGif(const Pixels& p, const char* path)
{
    const int kE = p.width, kH = p.height;
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path, false, &error);
    ColorMapObject* top = GifMakeMapObject(4, p.top.data());
    ColorMapObject* local = GifMakeMapObject(256, p.local.data());
    EGifPutScreenDesc(gif, kE, kH, 8, 0, top);
    EGifPutImageDesc(gif, 0, 0, kE, kH, false, local);
    for (int y = 0; y < kH; ++y)
        EGifPutLine(gif, const_cast<GifPixelType*>(p.cube.data() + std::size_t(y) * kE), kE);
    EGifCloseFile(gif, &error);
    GifFreeMapObject(top);
    GifFreeMapObject(local);
}

void BM_Export(benchmark::State& state)
{
    const Format& f = kFormats[state.range(0)];
    const SignExportSettings settings = settingsFor(fixture().pictures[state.range(1)]);
    const QString target = fixture().dir.filePath(QStringLiteral("ours.") + QLatin1String(f.name));
    const double cpu0 = cpuMs();
    for (auto _ : state)
        exportOnce(settings, f.format, target);
    state.SetLabel(std::string(f.name) + ", " + kPictureNames[state.range(1)]);
    state.counters["cpu_ms"] = (cpuMs() - cpu0) / static_cast<double>(state.iterations());
}

// The export without a picture with the writer on 1, 2, 4 and all cores (the last argument, 0 for
// all); the sign is drawn on a thread of its own beside it, as always.
void BM_ExportOnCores(benchmark::State& state)
{
    const Format& f = kFormats[state.range(0)];
    const int cores = coresOf(state.range(1));
    const SignExportSettings settings = settingsFor(QString());
    const QString target = fixture().dir.filePath(QStringLiteral("cores.") + QLatin1String(f.name));
    const double cpu0 = cpuMs();
    for (auto _ : state)
        exportOnce(settings, f.format, target, cores);
    state.SetLabel(std::string(f.name) + ", " + std::to_string(cores) + " cores");
    state.counters["cpu_ms"] = (cpuMs() - cpu0) / static_cast<double>(state.iterations());
    state.counters["file_bytes"] = static_cast<double>(QFileInfo(target).size());
}

void bareEncode(ExportFormat format, const Pixels& pixels, const QByteArray& target)
{
    switch (format) {
    case ExportFormat::Bmp:
        bareBmp(pixels, target.constData());
        break;
    case ExportFormat::Jpg:
        bareJpeg(pixels, target.constData());
        break;
    case ExportFormat::Gif:
        bareGif(pixels, target.constData());
        break;
    default:
        barePng(pixels, target.constData());
        break;
    }
}

// The export of a 5000-wide sign with the SVG in each layout (the second argument: its row of the
// layouts' table), and the bare encoder on the same finished pixels.
void BM_ExportLayout(benchmark::State& state)
{
    const Format& f = kFormats[state.range(0)];
    const SignExportSettings settings = layoutSettings(static_cast<int>(state.range(1)));
    const QString target = fixture().dir.filePath(QStringLiteral("layout.") + QLatin1String(f.name));
    const double cpu0 = cpuMs();
    for (auto _ : state)
        exportOnce(settings, f.format, target);
    state.SetLabel(std::string(f.name) + ", " + kSignLayouts.at(static_cast<size_t>(state.range(1))).key + " " +
                   std::to_string(settings.width) + " x " + std::to_string(settings.height));
    state.counters["cpu_ms"] = (cpuMs() - cpu0) / static_cast<double>(state.iterations());
}

void BM_BareEncoderLayout(benchmark::State& state)
{
    const Format& f = kFormats[state.range(0)];
    const Pixels& pixels = fixture().layoutSign(static_cast<int>(state.range(1)));
    const QByteArray target =
        fixture().dir.filePath(QStringLiteral("bare-layout.") + QLatin1String(f.name)).toLocal8Bit();
    const double cpu0 = cpuMs();
    for (auto _ : state)
        bareEncode(f.format, pixels, target);
    state.SetLabel(std::string(f.name) + ", " + kSignLayouts.at(static_cast<size_t>(state.range(1))).key);
    state.counters["cpu_ms"] = (cpuMs() - cpu0) / static_cast<double>(state.iterations());
}

void BM_BareEncoder(benchmark::State& state)
{
    const Format& f = kFormats[state.range(0)];
    const Pixels& pixels = fixture().signs[state.range(1)];
    const QByteArray target = fixture().dir.filePath(QStringLiteral("bare.") + QLatin1String(f.name)).toLocal8Bit();
    const double cpu0 = cpuMs();
    for (auto _ : state) {
        switch (f.format) {
        case ExportFormat::Bmp:
            bareBmp(pixels, target.constData());
            break;
        case ExportFormat::Jpg:
            bareJpeg(pixels, target.constData());
            break;
        case ExportFormat::Gif:
            bareGif(pixels, target.constData());
            break;
        default:
            barePng(pixels, target.constData());
            break;
        }
    }
    state.SetLabel(std::string(f.name) + ", " + kPictureNames[state.range(1)]);
    state.counters["cpu_ms"] = (cpuMs() - cpu0) / static_cast<double>(state.iterations());
}

// What the window keeps after an export and builds once the file is written: the pictogram at
// export scale, loaded, its longer side made 5000, keyed.
void BM_PictogramAtExportScale(benchmark::State& state)
{
    const SignExportSettings settings = settingsFor(fixture().pictures[state.range(0)]);
    for (auto _ : state)
        benchmark::DoNotOptimize(exportPicture(resolveSign(settings)));
    state.SetLabel(kPictureNames[state.range(0)]);
}

// The part of the export that makes the pictogram: loaded, then made at its place on the sign a
// slab at a time, as the bands ask for it.
void BM_PictogramAtItsPlace(benchmark::State& state)
{
    const SignExportSettings settings = settingsFor(fixture().pictures[state.range(0)]);
    for (auto _ : state) {
        const std::unique_ptr<ExportPictogram> pictogram = ExportPictogram::make(pictureSourceOf(settings), settings);
        const PixelSize laidOut = pictogram->layoutSize();
        const Rect box = *frameGeometry(settings.frame, kE, laidOut.width, laidOut.height, 100).picture;
        const QSize size(box.width(), box.height());
        const int band = SignBands::defaultBandRows(kE, kH);
        for (int top = 0; top < size.height(); top += band)
            benchmark::DoNotOptimize(pictogram->rows(size, top, std::min(size.height(), top + band)));
    }
    state.SetLabel(kPictureNames[state.range(0)]);
}

// One export in a fresh process of its own; its peak resident memory.
void BM_ExportPeakMemory(benchmark::State& state)
{
    const Format& f = kFormats[state.range(0)];
    double peakMB = 0;
    double startMB = 0; // the process before the export: Qt, its fonts, the libraries
    for (auto _ : state) {
        QProcess p;
        const QString picture = fixture().pictures[state.range(1)];
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--export-once"), QLatin1String(f.name),
                                                          picture.isEmpty() ? QStringLiteral("none") : picture});
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            state.SkipWithError("the export process failed");
            break;
        }
        const QStringList kilobytes =
            QString::fromLatin1(p.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
        peakMB = kilobytes.value(0).toDouble() / 1024.0;
        startMB = kilobytes.value(1).toDouble() / 1024.0;
    }
    state.SetLabel(std::string(f.name) + ", " + kPictureNames[state.range(1)]);
    state.counters["peak_MB"] = peakMB;
    state.counters["start_MB"] = startMB;
}

// One export of a layout's sign in a fresh process of its own; its peak resident memory.
void BM_ExportLayoutPeakMemory(benchmark::State& state)
{
    const Format& f = kFormats[state.range(0)];
    double peakMB = 0;
    double startMB = 0; // the process before the export: Qt, its fonts, the libraries
    for (auto _ : state) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--export-layout-once"), QLatin1String(f.name), QString::number(state.range(1))});
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            state.SkipWithError("the export process failed");
            break;
        }
        const QStringList kilobytes =
            QString::fromLatin1(p.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
        peakMB = kilobytes.value(0).toDouble() / 1024.0;
        startMB = kilobytes.value(1).toDouble() / 1024.0;
    }
    state.SetLabel(std::string(f.name) + ", " + kSignLayouts.at(static_cast<size_t>(state.range(1))).key);
    state.counters["peak_MB"] = peakMB;
    state.counters["start_MB"] = startMB;
}

// The batch's rows one after another, each sign drawn whole and then written.
void BM_BatchWholePages(benchmark::State& state)
{
    const Batch batch = loadBatch(fixture().batchCsv, fixture().dir.filePath(QStringLiteral("whole")));
    QDir().mkpath(batch.outputDir);
    for (auto _ : state)
        for (const BatchRow& row : batch.rows) {
            const SignExportSettings settings = jobExportSettings(row.job);
            std::unique_ptr<Bitmap> picture;
            const std::unique_ptr<Bitmap> sign = exportSign(resolveSign(settings), picture);
            WriteOptions options;
            options.signBackColor = settings.background;
            writeImageFile(*sign, ExportFormat::Png, row.job.output, options);
        }
}

// The batch as tabelky-export --batch runs it, on one thread (0) or one per core (1).
void BM_Batch(benchmark::State& state)
{
    const Batch batch = loadBatch(fixture().batchCsv, fixture().dir.filePath(QStringLiteral("batch")));
    BatchSettings settings;
    settings.threads = state.range(0) ? 0 : 1;
    for (auto _ : state)
        if (runBatch(
                batch, [](const QString&) {}, settings) != ExitOk)
            state.SkipWithError("the batch failed");
    state.SetLabel(state.range(0) ? "one row per core" : "rows in turn");
}

BENCHMARK(BM_Export)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK(BM_ExportOnCores)
    ->ArgsProduct({{0, 1, 2, 3}, {1, 2, 4, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK(BM_BareEncoder)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK(BM_BareBmpSynced)
    ->DenseRange(0, kPictureKinds - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK(BM_PictogramAtExportScale)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_PictogramAtItsPlace)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ExportPeakMemory)->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}})->Unit(benchmark::kMillisecond)->Iterations(1);
// Every row of the layouts' table, in every format.
void layoutArgs(benchmark::internal::Benchmark* b)
{
    for (int f = 0; f < 4; ++f)
        for (int layout = 0; layout < static_cast<int>(kSignLayouts.size()); ++layout)
            b->Args({f, layout});
}
BENCHMARK(BM_ExportLayout)->Apply(layoutArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_BareEncoderLayout)->Apply(layoutArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ExportLayoutPeakMemory)->Apply(layoutArgs)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BatchWholePages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Batch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int exportLayoutOnceMain(const char* name, const char* layout)
{
    for (const Format& f : kFormats)
        if (std::strcmp(f.name, name) == 0) {
            QTemporaryDir dir;
            const PeakMemory memory = peakMemoryOf([&] {
                exportOnce(layoutSettings(std::atoi(layout)), f.format,
                           dir.filePath(QStringLiteral("once.") + QLatin1String(name)));
            });
            if (memory.peakKilobytes < 0 || memory.startKilobytes < 0)
                return 3;
            std::printf("%ld %ld\n", memory.peakKilobytes, memory.startKilobytes);
            return 0;
        }
    return 2;
}

int exportOnceMain(const char* name, const char* picture)
{
    for (const Format& f : kFormats)
        if (std::strcmp(f.name, name) == 0) {
            QTemporaryDir dir;
            const QString pictogram = std::strcmp(picture, "none") == 0 ? QString() : QString::fromLocal8Bit(picture);
            const PeakMemory memory = peakMemoryOf([&] {
                exportOnce(settingsFor(pictogram), f.format,
                           dir.filePath(QStringLiteral("once.") + QLatin1String(name)));
            });
            if (memory.peakKilobytes < 0 || memory.startKilobytes < 0)
                return 3;
            std::printf("%ld %ld\n", memory.peakKilobytes, memory.startKilobytes);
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
    if (argc == 4 && std::strcmp(argv[1], "--export-layout-once") == 0)
        return exportLayoutOnceMain(argv[2], argv[3]);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const auto find = [&](const std::string& prefix) { return reporter.find(prefix); };
    std::printf("\nexport / bare encoder, 5000 x 7050: real time, CPU time\n");
    for (int f = 0; f < 4; ++f)
        for (int picture = 0; picture < kPictureKinds; ++picture) {
            std::string args = "/";
            args += std::to_string(f);
            args += "/";
            args += std::to_string(picture);
            args += "/";
            const std::string ours = find(std::string("BM_Export") + args);
            const std::string bare = find(std::string("BM_BareEncoder") + args);
            if (ours.empty() || bare.empty())
                continue;
            const double oursCpu = reporter.counters[ours]["cpu_ms"], bareCpu = reporter.counters[bare]["cpu_ms"];
            std::printf("  %-4s %-10s real %.2f (%.0f / %.0f ms)   CPU %.2f (%.0f / %.0f ms)\n", kFormats[f].name,
                        kPictureNames[picture], reporter.times[ours] / reporter.times[bare], reporter.times[ours],
                        reporter.times[bare], bareCpu > 0 ? oursCpu / bareCpu : 0.0, oursCpu, bareCpu);
        }
    std::printf("\nexport without a picture, the writer on 1, 2, 4 and all cores / the bare encoder on one\n");
    for (int f = 0; f < 4; ++f) {
        const std::string bare = find("BM_BareEncoder/" + std::to_string(f) + "/0/");
        const std::string synced = find("BM_BareBmpSynced/0/");
        for (const int cores : {1, 2, 4, 0}) {
            const std::string ours = find("BM_ExportOnCores/" + std::to_string(f) + "/" + std::to_string(cores) + "/");
            if (ours.empty() || bare.empty())
                continue;
            std::printf("  %-4s %2d cores  real %.2f (%.0f / %.0f ms)", kFormats[f].name, coresOf(cores),
                        reporter.times[ours] / reporter.times[bare], reporter.times[ours], reporter.times[bare]);
            if (kFormats[f].format == ExportFormat::Bmp && !synced.empty())
                std::printf("   %.2f against the plain write synced to the disk (%.0f ms)",
                            reporter.times[ours] / reporter.times[synced], reporter.times[synced]);
            std::printf("   %.0f bytes\n", reporter.counters[ours]["file_bytes"]);
        }
    }
    for (int picture = 0; picture < kPictureKinds; ++picture) {
        const std::string ours = find("BM_Export/0/" + std::to_string(picture) + "/");
        const std::string synced = find("BM_BareBmpSynced/" + std::to_string(picture) + "/");
        if (!ours.empty() && !synced.empty())
            std::printf("  bmp  %-10s real %.2f against the plain write synced to the disk (%.0f / %.0f ms)\n",
                        kPictureNames[picture], reporter.times[ours] / reporter.times[synced], reporter.times[ours],
                        reporter.times[synced]);
    }
    std::printf("\npeak memory of one export in a process of its own (Qt and its fonts included), and beyond "
                "the process at its start\n");
    for (int f = 0; f < 4; ++f)
        for (int picture = 0; picture < kPictureKinds; ++picture) {
            const std::string run =
                find("BM_ExportPeakMemory/" + std::to_string(f) + "/" + std::to_string(picture) + "/");
            if (run.empty())
                continue;
            const double peak = reporter.counters[run]["peak_MB"], start = reporter.counters[run]["start_MB"];
            std::printf("  %-4s %-10s %.1f MB (%.1f MB beyond the start)\n", kFormats[f].name, kPictureNames[picture],
                        peak, peak - start);
        }
    std::printf("\nthe SVG sign 5000 wide in each layout, export / bare encoder (goal: at most 2) and the peak "
                "memory of one export in a process of its own (goal: at most 64 MB)\n");
    for (int f = 0; f < 4; ++f)
        for (int layout = 0; layout < static_cast<int>(kSignLayouts.size()); ++layout) {
            std::string args = "/";
            args += std::to_string(f);
            args += "/";
            args += std::to_string(layout);
            args += "/";
            const std::string ours = find(std::string("BM_ExportLayout") + args);
            const std::string bare = find(std::string("BM_BareEncoderLayout") + args);
            const std::string memory = find(std::string("BM_ExportLayoutPeakMemory") + args);
            if (ours.empty() || bare.empty())
                continue;
            const double oursCpu = reporter.counters[ours]["cpu_ms"], bareCpu = reporter.counters[bare]["cpu_ms"];
            const double realRatio = reporter.times[ours] / reporter.times[bare];
            const double peak = memory.empty() ? 0 : reporter.counters[memory]["peak_MB"];
            const double start = memory.empty() ? 0 : reporter.counters[memory]["start_MB"];
            std::printf("  %-4s %-12s real %.2f (%.0f / %.0f ms)   CPU %.2f   peak %.1f MB (%.1f beyond the start)%s\n",
                        kFormats[f].name, kSignLayouts.at(static_cast<size_t>(layout)).key, realRatio,
                        reporter.times[ours], reporter.times[bare], bareCpu > 0 ? oursCpu / bareCpu : 0.0, peak,
                        peak - start, realRatio > 2 || peak > 64 ? "   beyond the goal" : "");
        }
    const std::string whole = find("BM_BatchWholePages"), turn = find("BM_Batch/0"), atOnce = find("BM_Batch/1");
    if (!whole.empty() && !turn.empty() && !atOnce.empty())
        std::printf("\nbatch of %d at %d x %d PNG: whole pages in turn %.0f ms, bands in turn %.0f ms, one row per "
                    "core %.0f ms: %.2f x faster than whole pages in turn, %.2f x than bands in turn\n",
                    kBatchRows, kBatchWidth, kBatchHeight, reporter.times[whole], reporter.times[turn],
                    reporter.times[atOnce], reporter.times[whole] / reporter.times[atOnce],
                    reporter.times[turn] / reporter.times[atOnce]);
    benchmark::Shutdown();
    return 0;
}
