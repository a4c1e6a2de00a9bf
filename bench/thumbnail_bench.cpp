// The picture list of a folder of 500 pictures in the real window: the shipped pictograms copied
// four times over (432 SVGs, each with its catalogue line) and 68 bitmaps a user might add (PNG,
// JPEG and BMP, up to a 1600 x 1200 photo).
//
// - BM_ListFirstPaint: listing the folder until the list has painted its names once; the
//   thumbnails are then still being made. first_paint_ms, and all_thumbnails_ms until every
//   item has its thumbnail (the cache is cold: each run lists a fresh copy of the folder).
// - BM_ListWarmCache: the same folder listed again, every thumbnail known.
// - BM_FilterByWord: a search word put into the search field until the list has painted what
//   it shows, then the field cleared until the list has painted all 500 again (two filters and
//   two paints a run).
// References measured in the same run: BM_PlainListFirstPaint (the 500 names in a bare list,
// nothing else) and BM_OneThumbnail (one shipped pictogram read and drawn at thumbnail size on
// this thread). The ratios are printed at the end.
#include "BenchSupport.h"
#include "SilentDialogs.h"

#include "app/Controls.h"
#include "app/Unit1.h"
#include "pictures/PictureLoader.h"
#include "pixels/Bitmap.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

const QString kPictograms = QStringLiteral(TABELKY_PICTOGRAMS);
constexpr int kCopies = 4;

// A user's picture: a black ring and a red bar on white, w x h.
QImage userPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, w / 12));
    p.drawEllipse(QRect(w / 8, h / 8, w * 3 / 4, h * 3 / 4));
    p.fillRect(QRect(w / 4, h / 2 - h / 20, w / 2, h / 10), Qt::red);
    return image;
}

// The 500 pictures, made once, as files' bytes by name; the catalogue among them.
const QList<QPair<QString, QByteArray>>& folderFiles()
{
    static const QList<QPair<QString, QByteArray>> files = [] {
        QList<QPair<QString, QByteArray>> out;
        const QDir shipped(kPictograms);
        QFile catalogueFile(shipped.filePath(QStringLiteral("katalog.tsv")));
        catalogueFile.open(QIODevice::ReadOnly);
        const QList<QByteArray> catalogueLines = catalogueFile.readAll().split('\n');
        QByteArray catalogue;
        for (int copy = 0; copy < kCopies; ++copy) {
            const QString prefix = copy == 0 ? QString() : QStringLiteral("kopie%1-").arg(copy);
            for (const QString& name : shipped.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name)) {
                QFile svg(shipped.filePath(name));
                svg.open(QIODevice::ReadOnly);
                out.append({prefix + name, svg.readAll()});
            }
            for (const QByteArray& line : catalogueLines)
                if (!line.isEmpty() && !line.startsWith('#'))
                    catalogue += prefix.toUtf8() + line + '\n';
        }
        out.append({QStringLiteral("katalog.tsv"), catalogue});
        const struct {
            const char* format;
            int count, w, h;
        } bitmaps[] = {{"png", 24, 600, 600}, {"jpg", 24, 1600, 1200}, {"bmp", 20, 300, 300}};
        for (const auto& b : bitmaps)
            for (int i = 0; i < b.count; ++i) {
                QByteArray bytes;
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::WriteOnly);
                userPicture(b.w, b.h).save(&buffer, b.format);
                out.append(
                    {QStringLiteral("vlastni-%1.%2").arg(i, 2, 10, QLatin1Char('0')).arg(QLatin1String(b.format)),
                     bytes});
            }
        return out;
    }();
    return files;
}

int pictureCount()
{
    return static_cast<int>(folderFiles().size()) - 1; // the catalogue is not a picture
}

// A fresh copy of the folder: a new path, so no thumbnail of it is known yet.
std::unique_ptr<QTemporaryDir> freshFolder()
{
    auto dir = std::make_unique<QTemporaryDir>();
    for (const auto& [name, bytes] : folderFiles()) {
        QFile file(dir->filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    return dir;
}

bool allThumbnailsShown(const QListWidget& list)
{
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->icon().isNull())
            return false;
    return true;
}

struct Window {
    QTemporaryDir empty;
    TForm1 form{std::make_unique<SilentDialogs>(), empty.path()};
    Window()
    {
        form.show();
        QApplication::processEvents();
    }
};

double ms(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

void BM_ListFirstPaint(benchmark::State& state)
{
    Window window;
    FileListBox& list = *window.form.FileListBox1;
    double firstPaint = 0, allThumbnails = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto folder = freshFolder();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        list.setDirectory(folder->path());
        list.viewport()->repaint();
        firstPaint += ms(timer);
        while (!allThumbnailsShown(list))
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        list.viewport()->repaint();
        allThumbnails += ms(timer);
        if (list.count() != pictureCount())
            state.SkipWithError("the list does not show every picture");
        state.PauseTiming();
        list.setDirectory(window.empty.path());
        state.ResumeTiming();
    }
    state.counters["first_paint_ms"] = benchmark::Counter(firstPaint, benchmark::Counter::kAvgIterations);
    state.counters["all_thumbnails_ms"] = benchmark::Counter(allThumbnails, benchmark::Counter::kAvgIterations);
    state.counters["pictures"] = pictureCount();
}
BENCHMARK(BM_ListFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListWarmCache(benchmark::State& state)
{
    Window window;
    FileListBox& list = *window.form.FileListBox1;
    const auto folder = freshFolder();
    list.setDirectory(folder->path());
    while (!allThumbnailsShown(list))
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    for (auto _ : state) {
        list.setDirectory(folder->path());
        list.viewport()->repaint();
        if (!allThumbnailsShown(list))
            state.SkipWithError("a known thumbnail was not shown at once");
    }
}
BENCHMARK(BM_ListWarmCache)->Unit(benchmark::kMillisecond);

void BM_FilterByWord(benchmark::State& state)
{
    static const char* const kWords[] = {"hydrant", "uzaver plynu", "vlastni"};
    const QString word = QString::fromUtf8(kWords[state.range(0)]);
    state.SetLabel(kWords[state.range(0)]);
    Window window;
    FileListBox& list = *window.form.FileListBox1;
    const auto folder = freshFolder();
    list.setDirectory(folder->path());
    int shown = 0;
    for (auto _ : state) {
        // Typed and cleared again: both filter all 500.
        window.form.PictureSearchEdit->setText(word);
        list.viewport()->repaint();
        shown = 0;
        for (int row = 0; row < list.count(); ++row)
            shown += list.item(row)->isHidden() ? 0 : 1;
        window.form.PictureSearchEdit->clear();
        list.viewport()->repaint();
    }
    if (shown == 0)
        state.SkipWithError("the word found nothing");
    state.counters["found"] = shown;
}
BENCHMARK(BM_FilterByWord)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_PlainListFirstPaint(benchmark::State& state)
{
    QStringList names;
    for (const auto& [name, bytes] : folderFiles())
        if (isLoadableExtension(FileExtension(name)))
            names << name;
    QListWidget list;
    list.resize(169, 297);
    list.show();
    QApplication::processEvents();
    for (auto _ : state) {
        list.clear();
        list.addItems(names);
        list.viewport()->repaint();
    }
}
BENCHMARK(BM_PlainListFirstPaint)->Unit(benchmark::kMillisecond);

void BM_OneThumbnail(benchmark::State& state)
{
    const QString path = kPictograms + QStringLiteral("/pozarni-hydrant.svg");
    for (auto _ : state) {
        Bitmap loaded;
        LoadPicture(loaded, path, 40);
        QImage square(20, 20, QImage::Format_ARGB32_Premultiplied);
        square.fill(Qt::transparent);
        QPainter p(&square);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(0, 0, 20, 20), loaded.image());
        benchmark::DoNotOptimize(square.constBits());
    }
}
BENCHMARK(BM_OneThumbnail)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const std::string plain = reporter.find("BM_PlainListFirstPaint");
    const std::string one = reporter.find("BM_OneThumbnail");
    const std::string cold = reporter.find("BM_ListFirstPaint");
    if (!plain.empty() && !cold.empty()) {
        const double plainMs = reporter.times[plain]; // milliseconds, the benchmarks' unit
        const auto& c = reporter.counters[cold];
        std::printf("\nFirst paint of %g pictures: %.1f ms, %.2f x the bare list of their names (%.2f ms)\n",
                    c.at("pictures"), c.at("first_paint_ms"), c.at("first_paint_ms") / plainMs, plainMs);
        if (!one.empty()) {
            const double oneMs = reporter.times[one];
            std::printf("All thumbnails made: %.0f ms, %.2f x %g single thumbnails made one after another "
                        "(one: %.2f ms)\n",
                        c.at("all_thumbnails_ms"), c.at("all_thumbnails_ms") / (oneMs * c.at("pictures")),
                        c.at("pictures"), oneMs);
        }
        for (const auto& [name, time] : reporter.times)
            if (name.rfind("BM_FilterByWord", 0) == 0 || name.rfind("BM_ListWarmCache", 0) == 0)
                std::printf("%s: %.2f ms, %.2f x the bare list's first paint\n", name.c_str(), time, time / plainMs);
    }
    benchmark::Shutdown();
    return 0;
}
