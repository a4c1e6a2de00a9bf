// "Nová podle vzoru…" in the real window: what the gallery of ready-made signs costs in memory
// and time, for the shipped signs and for a user's folder of thousands.
//
// - BM_GalleryMemory: the window's resident memory when it has started, with the gallery of the
//   shipped signs open for the first time and its thumbnails in view drawn, and after it has
//   closed (open_above_mb, after_above_mb: above the start). The reference is the thumbnails' own pixels
//   (thumbnail_pixels_mb: those drawn, 4 bytes a pixel). What stays after closing is told apart:
//   the program's own memory (after_anon_mb) and the pages of the libraries' code and the font
//   files read in for the first time (after_file_mb), which the system takes back when it needs.
// - BM_ListTemplates/N: listing a folder of N user signs, each with a 512 x 512 picture in it
//   (the picture decoded would be 1 MB), for time and the peak memory above the start; against
//   BM_ReadFiles/N, reading the same files' bytes one after another and dropping them.
// - BM_GalleryOpen/N: the gallery of that folder from the window's command until its thumbnails
//   in view are drawn, with the peak memory above the start.
// The ratios are printed at the end.
#include "BenchSupport.h"
#include "SilentDialogs.h"

#include "app/TemplateGallery.h"
#include "app/Unit1.h"
#include "document/Backgrounds.h"
#include "document/SignFile.h"
#include "export/SignTemplates.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

const QString kShipped = QStringLiteral(TABELKY_SOURCE_DIR "/vzory");

double megabytes(long kilobytes) { return static_cast<double>(kilobytes) / 1024.0; }

// Dialogs that let `whileOpen` look at the gallery the window runs, then close it.
class GalleryDialogs : public SilentDialogs {
public:
    std::function<void(TemplateGallery&)> whileOpen;
    bool runDialog(QDialog& dialog) override
    {
        auto& gallery = dynamic_cast<TemplateGallery&>(dialog);
        gallery.show();
        QApplication::processEvents();
        if (whileOpen)
            whileOpen(gallery);
        gallery.hide();
        return false;
    }
};

struct Window {
    QTemporaryDir empty;
    GalleryDialogs* dialogs = new GalleryDialogs;
    TForm1 form{std::unique_ptr<Dialogs>(dialogs), empty.path()};
    explicit Window(const QStringList& folders)
    {
        form.TemplateFolders = folders;
        form.show();
        QApplication::processEvents();
    }
};

// Draws the thumbnails of the signs in view and waits for them.
void settle(TemplateGallery& gallery)
{
    gallery.settleThumbnails();
    QApplication::processEvents();
}

long thumbnailPixelBytes(const TemplateGallery& gallery)
{
    const QSize size = TemplateGallery::thumbnailSize();
    return 4L * size.width() * size.height() * gallery.thumbnailsHeld();
}

void BM_GalleryMemory(benchmark::State& state)
{
    Window window({kShipped});
    double start = 0, open = 0, after = 0, pixels = 0, afterAnon = 0, afterFile = 0;
    for (auto _ : state) {
        // The first opening after the window's start, as a user's first "Nová podle vzoru…".
        const long before = statusKilobytes("VmRSS:");
        const long anonBefore = statusKilobytes("RssAnon:"), fileBefore = statusKilobytes("RssFile:");
        long during = 0, drawn = 0;
        window.dialogs->whileOpen = [&](TemplateGallery& gallery) {
            settle(gallery);
            during = statusKilobytes("VmRSS:");
            drawn = thumbnailPixelBytes(gallery);
        };
        window.form.SignFromTemplateClick(nullptr);
        QApplication::processEvents();
        const long closed = statusKilobytes("VmRSS:");
        afterAnon = megabytes(statusKilobytes("RssAnon:") - anonBefore);
        afterFile = megabytes(statusKilobytes("RssFile:") - fileBefore);
        start = megabytes(before);
        open = megabytes(during - before);
        after = megabytes(closed - before);
        pixels = static_cast<double>(drawn) / (1024.0 * 1024.0);
    }
    state.counters["start_mb"] = start;
    state.counters["open_above_mb"] = open;
    state.counters["after_above_mb"] = after;
    state.counters["after_anon_mb"] = afterAnon;
    state.counters["after_file_mb"] = afterFile;
    state.counters["thumbnail_pixels_mb"] = pixels;
}
BENCHMARK(BM_GalleryMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// A user's sign with a 512 x 512 picture (a ring on white, a PNG of a few kilobytes).
QByteArray userSignBytes(int index)
{
    static const QByteArray picture = [] {
        QImage image(512, 512, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 40));
        p.drawEllipse(QRect(64, 64, 384, 384));
        p.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "png");
        return bytes;
    }();
    SignDocument sign;
    sign.settings.frame = index % 2 ? FrameWarning : FrameProhibition;
    sign.settings.background = backgroundOfItem(index % 2 ? 3 : 1);
    sign.settings.picturePath = QStringLiteral("kruh.png");
    sign.settings.pictureData = picture;
    sign.text = QStringLiteral("Vlastní tabulka číslo %1").arg(index);
    return signFileBytes(sign);
}

// A folder of `count` user signs, made once per count.
const QTemporaryDir& userFolder(int count)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> made;
    auto& dir = made[count];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        for (int i = 0; i < count; ++i) {
            QFile file(dir->filePath(QStringLiteral("vlastni-%1.tabelka").arg(i, 5, 10, QLatin1Char('0'))));
            file.open(QIODevice::WriteOnly);
            file.write(userSignBytes(i));
        }
    }
    return *dir;
}

void BM_ReadFiles(benchmark::State& state)
{
    const QDir folder(userFolder(static_cast<int>(state.range(0))).path());
    long long total = 0;
    for (auto _ : state) {
        for (const QString& name : folder.entryList({QStringLiteral("*.tabelka")}, QDir::Files)) {
            QFile file(folder.filePath(name));
            file.open(QIODevice::ReadOnly);
            total += file.readAll().size();
        }
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_ReadFiles)->Arg(500)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ListTemplates(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const QString folder = userFolder(count).path();
    double peak = 0;
    for (auto _ : state) {
        std::size_t listed = 0;
        const PeakMemory memory = peakMemoryOf([&] { listed = listTemplates({folder}).templates.size(); });
        peak = megabytes(memory.peakKilobytes - memory.startKilobytes);
        if (listed != static_cast<std::size_t>(count))
            state.SkipWithError("not every sign was listed");
    }
    state.counters["peak_above_mb"] = peak;
}
BENCHMARK(BM_ListTemplates)->Arg(500)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GalleryOpen(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Window window({userFolder(count).path()});
    double peak = 0;
    for (auto _ : state) {
        int shown = 0;
        window.dialogs->whileOpen = [&](TemplateGallery& gallery) {
            settle(gallery);
            shown = gallery.SignList->count();
        };
        const PeakMemory memory = peakMemoryOf([&] { window.form.SignFromTemplateClick(nullptr); });
        peak = megabytes(memory.peakKilobytes - memory.startKilobytes);
        if (shown != count)
            state.SkipWithError("the gallery does not show every sign");
    }
    state.counters["peak_above_mb"] = peak;
}
BENCHMARK(BM_GalleryOpen)->Arg(500)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    if (const std::string memory = reporter.find("BM_GalleryMemory"); !memory.empty()) {
        const auto& c = reporter.counters[memory];
        std::printf("\nGallery of the shipped signs: %.1f MB above the window's start while open (%.1f x the "
                    "%.2f MB of thumbnails drawn), %.1f MB after closing: %.1f MB of the program's own memory, "
                    "%.1f MB of code and font files read in\n",
                    c.at("open_above_mb"), c.at("open_above_mb") / c.at("thumbnail_pixels_mb"),
                    c.at("thumbnail_pixels_mb"), c.at("after_above_mb"), c.at("after_anon_mb"), c.at("after_file_mb"));
    }
    for (const char* count : {"500", "10000"}) {
        const std::string list = reporter.find(std::string("BM_ListTemplates/") + count);
        const std::string read = reporter.find(std::string("BM_ReadFiles/") + count);
        if (!list.empty() && !read.empty())
            std::printf("Listing %s signs: %.0f ms, %.2f x reading their bytes (%.0f ms); peak %.0f MB above "
                        "the start\n",
                        count, reporter.times[list], reporter.times[list] / reporter.times[read], reporter.times[read],
                        reporter.counters[list].at("peak_above_mb"));
        const std::string open = reporter.find(std::string("BM_GalleryOpen/") + count);
        if (!open.empty() && !read.empty())
            std::printf("Gallery of %s signs open with its thumbnails in view: %.0f ms, %.2f x reading their "
                        "bytes; peak %.0f MB above the start\n",
                        count, reporter.times[open], reporter.times[open] / reporter.times[read],
                        reporter.counters[open].at("peak_above_mb"));
    }
    benchmark::Shutdown();
    return 0;
}
