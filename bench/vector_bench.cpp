// PDF of a shipped sign at a physical size: the time of an A0 export and the file sizes of an A4
// page, beside the bitmap export of the same A4 sign at 300 dpi as PNG. The pictogram is the
// shipped SVG (drawn as shapes) and the same drawing as a 600-pixel PNG (embedded once), the size
// of the bitmap pictograms of old. The file sizes are counters of the runs (file_KB).
//
// Run: build/bin/vector_bench

#include "export/ExportSize.h"
#include "export/ImageWriter.h"
#include "export/SignExport.h"
#include "export/VectorExport.h"
#include "pictures/PictureLoader.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString kPictograms = QStringLiteral(TABELKY_PICTOGRAMS);

// The shipped fire-extinguisher sign on the mandatory frame, as a user makes it.
SignExportSettings shippedSign(const QString& pictogram)
{
    SignExportSettings s;
    s.frame = FrameMandatory;
    s.background = Color{0x00C05A00}; // a blue
    s.textColor = Color{0x00FFFFFF};
    s.lines = {QStringLiteral("HASICÍ PŘÍSTROJ"), QStringLiteral("Přístup volný")};
    s.textSize = 15;
    s.pictureSizePercent = 100;
    s.picturePath = pictogram;
    s.transparentColor = Color{0x00FFFFFF};
    return s;
}

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The shipped SVG (0) and the same drawing as a PNG (1).
QString pictogram(int64_t kind)
{
    const QString svg = kPictograms + QStringLiteral("/hasici-pristroj.svg");
    if (kind == 0)
        return svg;
    const QString png = folder().filePath(QStringLiteral("hasici-pristroj.png"));
    if (!QFile::exists(png)) {
        Bitmap drawn;
        LoadPicture(drawn, svg, 600);
        if (!drawn.image().save(png, "PNG"))
            std::abort();
    }
    return png;
}

const char* const kKinds[] = {"svg pictogram", "png pictogram"};

// A PDF of the sign at A0 (0) or A4 (1), with the SVG (0) or bitmap (1) pictogram.
void BM_Pdf(benchmark::State& state)
{
    const PageSizeMm page = state.range(0) == 0 ? PageSizeMm{841, 1186} : PageSizeMm{210, 296};
    const SignExportSettings settings = shippedSign(pictogram(state.range(1)));
    const QString target = folder().filePath(QStringLiteral("sign.pdf"));
    for (auto _ : state) {
        const VectorSign sign = prepareVectorSign(resolveSign(settings), page);
        writeVectorFile(sign, ExportFormat::Pdf, target);
    }
    state.SetLabel(std::string(state.range(0) == 0 ? "A0, " : "A4, ") + kKinds[state.range(1)]);
    state.counters["file_KB"] = static_cast<double>(QFile(target).size()) / 1024.0;
}

// The same A4 sign as a PNG of 2480 x 3498 pixels (300 dpi).
void BM_PngA4At300Dpi(benchmark::State& state)
{
    SignExportSettings settings = shippedSign(pictogram(state.range(0)));
    settings.width = millimetresToPixels(210);
    settings.height = linkedHeight(settings.width);
    const QString target = folder().filePath(QStringLiteral("sign.png"));
    for (auto _ : state) {
        std::unique_ptr<Bitmap> picture;
        const std::unique_ptr<Bitmap> sign = exportSign(resolveSign(settings), picture);
        WriteOptions options;
        options.dpi = 300;
        options.signBackColor = settings.background;
        writeImageFile(*sign, ExportFormat::Png, target, options);
    }
    state.SetLabel(kKinds[state.range(0)]);
    state.counters["file_KB"] = static_cast<double>(QFile(target).size()) / 1024.0;
}

BENCHMARK(BM_Pdf)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_PngA4At300Dpi)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
