// A batch of labels onto A4 sheets as one PDF, as `tabelky-export --batch rows.csv --sheet N`
// makes it: 100, 1,000 and 10,000 rows of one label each, and 1,000 rows of 8 copies, each run
// in a process of its own for its time and peak memory. Every other row has the shipped SVG
// "elektrina", the frames take turns, each label has two lines of text; 60 mm labels, 8 a sheet.
//
// The reference is the label designer's batch command, glabels-3-batch, on a template of the same
// labels (60 x 85 mm, 8 on an A4 on its side, the same picture, frame-less, the same two lines
// merged from the same CSV). The benchmark installs nothing: without the command it says so and
// measures ours alone.
//
// Run: build/bin/sheet_batch_bench

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const QString kShippedSvg = QString::fromUtf8(TABELKY_PICTOGRAMS "/elektrina.svg");

struct Fixture {
    QTemporaryDir dir;
    QString tool;
    QString glabels;

    Fixture()
    {
        tool = QCoreApplication::applicationDirPath() + QStringLiteral("/tabelky-export");
        glabels = QStandardPaths::findExecutable(QStringLiteral("glabels-3-batch"));
        QFile::copy(kShippedSvg, dir.filePath(QStringLiteral("elektrina.svg")));
        for (const int rows : {100, 1000, 10000})
            makeCsv(rows);
        makeTemplate();
    }

    QString csv(int rows) const { return dir.filePath(QStringLiteral("rows%1.csv").arg(rows)); }
    QString mergeCsv(int rows) const { return dir.filePath(QStringLiteral("merge%1.csv").arg(rows)); }

    // Ours, and the same rows as glabels merges them: the two lines in fields of their own.
    void makeCsv(int rows) const
    {
        const char* frames[] = {"bez-ramecku", "zakaz", "prikaz", "vystraha"};
        QByteArray ours = "frame,picture,text\n";
        QByteArray merge = "line1,line2\n";
        for (int i = 0; i < rows; ++i) {
            ours += QByteArray(frames[i % 4]) + "," + (i % 2 ? "" : "elektrina.svg") + ",\"Štítek " +
                    QByteArray::number(i) + "\\nVysoké napětí\"\n";
            merge += "Štítek " + QByteArray::number(i) + ",Vysoké napětí\n";
        }
        QFile f(csv(rows)), g(mergeCsv(rows));
        if (!f.open(QIODevice::WriteOnly) || f.write(ours) != ours.size() || !g.open(QIODevice::WriteOnly) ||
            g.write(merge) != merge.size())
            std::abort();
    }

    // The same labels for glabels: 60 x 85 mm (170 x 241 pt), 4 x 2 on an A4 on its side, the
    // picture in the top part and the two merged lines below it.
    void makeTemplate() const
    {
        const QByteArray xml = R"(<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="Tabelky" part="60x85" size="A4" width="841.89pt" height="595.276pt" description="Štítky 60 x 85 mm">
    <Label-rectangle id="0" width="170.079pt" height="240.945pt" round="0pt" x_waste="0pt" y_waste="0pt">
      <Layout nx="4" ny="2" x0="80.787pt" y0="56.693pt" dx="170.079pt" dy="240.945pt"/>
    </Label-rectangle>
  </Template>
  <Objects id="0" rotate="False">
    <Object-image x="0pt" y="0pt" w="170.079pt" h="170.079pt" src="elektrina.svg" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"/>
    <Object-box x="0pt" y="180pt" w="170.079pt" h="60.945pt" fill_color="0xffcc00ff" line_width="0pt" line_color="0x00000000" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"/>
    <Object-text x="4pt" y="184pt" w="162pt" h="26pt" justify="Center" valign="Top" auto_shrink="False" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0">
      <Span color="0x000000ff" font_family="Sans" font_size="16" font_weight="Bold"><Field name="line1"/></Span>
    </Object-text>
    <Object-text x="4pt" y="210pt" w="162pt" h="26pt" justify="Center" valign="Top" auto_shrink="False" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0">
      <Span color="0x000000ff" font_family="Sans" font_size="16" font_weight="Bold"><Field name="line2"/></Span>
    </Object-text>
  </Objects>
  <Merge type="Text/Comma/Line1Keys" src="merge.csv"/>
</Glabels-document>
)";
        QFile f(dir.filePath(QStringLiteral("labels.glabels")));
        if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size())
            std::abort();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

struct ChildRun {
    bool ok = false;
    double seconds = 0;
    double peakMB = 0;
};

// Runs the program in a process of its own, from the fixture's folder; its time and peak memory.
ChildRun runChild(const QString& program, const QStringList& args)
{
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString& a : args)
        words.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    const QByteArray folder = QFile::encodeName(fixture().dir.path());
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(folder.constData()) != 0)
            ::_exit(126);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ChildRun run;
    if (child < 0)
        return run;
    int status = 0;
    struct rusage usage {};
    if (::wait4(child, &status, 0, &usage) != child)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    // The batch says "some rows failed" with 4; a sheet of sound rows ends with 0.
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

void report(benchmark::State& state, const ChildRun& run, double labels)
{
    state.SetIterationTime(run.seconds);
    state.counters["peak_MB"] = run.peakMB;
    state.counters["labels_per_s"] = labels / run.seconds;
}

// Ours: rows, copies of each.
void BM_SheetBatch(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const int copies = static_cast<int>(state.range(1));
    for (auto _ : state) {
        const ChildRun run =
            runChild(fixture().tool, {QStringLiteral("--batch"), fixture().csv(rows), QStringLiteral("--sheet"),
                                      QString::number(copies), QStringLiteral("--page"), QStringLiteral("a4"),
                                      QStringLiteral("--landscape"), QStringLiteral("--margin"), QStringLiteral("5"),
                                      QStringLiteral("--width-mm"), QStringLiteral("60"), QStringLiteral("ours.pdf")});
        if (!run.ok) {
            state.SkipWithError("tabelky-export failed");
            break;
        }
        report(state, run, double(rows) * copies);
    }
    state.SetLabel(QStringLiteral("%1 rows x %2").arg(rows).arg(copies).toStdString());
}

// glabels-3-batch on the same labels; copies of each row as its own option.
void BM_GlabelsBatch(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const int copies = static_cast<int>(state.range(1));
    if (fixture().glabels.isEmpty()) {
        state.SkipWithError("glabels-3-batch is not installed: no reference measured (nothing is installed here)");
        return;
    }
    QFile::remove(fixture().dir.filePath(QStringLiteral("merge.csv")));
    QFile::copy(fixture().mergeCsv(rows), fixture().dir.filePath(QStringLiteral("merge.csv")));
    for (auto _ : state) {
        const ChildRun run =
            runChild(fixture().glabels, {QStringLiteral("--copies=%1").arg(copies),
                                         QStringLiteral("--output=glabels.pdf"), QStringLiteral("labels.glabels")});
        if (!run.ok) {
            state.SkipWithError("glabels-3-batch failed");
            break;
        }
        report(state, run, double(rows) * copies);
    }
    state.SetLabel(QStringLiteral("%1 rows x %2").arg(rows).arg(copies).toStdString());
}

const std::vector<std::vector<long long>> kSizes = {{100, 1}, {1000, 1}, {10000, 1}, {1000, 8}};

BENCHMARK(BM_SheetBatch)
    ->ArgsProduct({{100, 1000, 10000}, {1}})
    ->Args({1000, 8})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_GlabelsBatch)
    ->ArgsProduct({{100, 1000, 10000}, {1}})
    ->Args({1000, 8})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nsheet batch, ours against glabels-3-batch: time, peak memory\n");
    for (const auto& size : kSizes) {
        const std::string args = QStringLiteral("/%1/%2/").arg(size[0]).arg(size[1]).toStdString();
        const std::string ours = reporter.find("BM_SheetBatch" + args);
        const std::string theirs = reporter.find("BM_GlabelsBatch" + args);
        if (ours.empty())
            continue;
        std::printf("  %5lld rows x %lld: %.0f ms, %.1f MB peak", size[0], size[1], reporter.times[ours],
                    reporter.counters[ours]["peak_MB"]);
        if (!theirs.empty())
            std::printf("; glabels %.0f ms, %.1f MB: time %.2f x, throughput %.2f x, memory %.2f x",
                        reporter.times[theirs], reporter.counters[theirs]["peak_MB"],
                        reporter.times[ours] / reporter.times[theirs], reporter.times[theirs] / reporter.times[ours],
                        reporter.counters[ours]["peak_MB"] / reporter.counters[theirs]["peak_MB"]);
        else
            std::printf("; glabels-3-batch not installed, no reference");
        std::printf("\n");
    }
    benchmark::Shutdown();
    return 0;
}
