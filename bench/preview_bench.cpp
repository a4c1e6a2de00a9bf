// One preview render: 246 x 347, the prohibition frame, a 246 x 123 pictogram, four text lines;
// and renders with far too much text.
#include "app/Unit1.h"
#include "sign/Canvas.h"
#include "sign/SignRenderer.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

class SilentDialogs : public Dialogs {
public:
    std::optional<Color> chooseColor(QWidget*, Color) override { return std::nullopt; }
    std::optional<QString> saveFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    bool confirmReplace(QWidget*, const QString&) override { return false; }
    void warning(QWidget*, const QString&) override {}
    void error(QWidget*, const QString&) override {}
    void printPreview(QWidget*, const std::function<QSizeF(QPrinter&)>&) override {}
};

void BM_PreviewRender(benchmark::State& state)
{
    QTemporaryDir folder;
    TForm1 form(std::make_unique<SilentDialogs>(), folder.path());
    form.RadioGroup1->setItemIndex(1); // FrameProhibition
    form.RadioGroup1Click(form.RadioGroup1);
    form.memo->setPlainText(QStringLiteral("Pozor\nvysoké napětí\nnepovolaným\nvstup zakázán"));

    // A 246 x 123 pictogram, keyed white, as a chosen picture is held.
    auto picture = std::make_unique<Bitmap>(246, 123);
    picture->canvas().setBrushColor(kBlack);
    picture->canvas().setPenColor(kBlack);
    picture->canvas().ellipse({20, 10, 226, 113});
    picture->setTransparent(true);
    picture->setTransparentColor(kWhite);
    form.PictureBitmap = std::move(picture);

    for (auto _ : state)
        form.Button1Click(form.memo);
    benchmark::DoNotOptimize(form.Image1->surface().pixel(123, 123));
}
BENCHMARK(BM_PreviewRender)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A render with a text far past the sign's size, as pasted into the box: 10 000 characters of
// words ending in a run of 3000 letters without a break (0), or 500 short lines (1). The render
// must stay bounded however much text there is.
void BM_PreviewWithHostileText(benchmark::State& state)
{
    QString text;
    if (state.range(0) == 0) {
        while (text.size() < 7000)
            text += QStringLiteral("Pozor, žluté světlo! ");
        text += QString(3000, QLatin1Char('W'));
        text.truncate(10000);
    } else {
        QStringList lines;
        for (int i = 1; i <= 500; ++i)
            lines << QStringLiteral("Řádek %1").arg(i);
        text = lines.join(QLatin1Char('\n'));
    }
    QTemporaryDir folder;
    TForm1 form(std::make_unique<SilentDialogs>(), folder.path());
    form.memo->setPlainText(text);
    for (auto _ : state)
        form.Button1Click(form.memo);
    benchmark::DoNotOptimize(form.Image1->surface().pixel(123, 300));
}
BENCHMARK(BM_PreviewWithHostileText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The prohibition frame alone, at the preview's size and at an export's: its discs and bar.
void BM_ProhibitionFrame(benchmark::State& state)
{
    const int W = static_cast<int>(state.range(0));
    Bitmap sign(W, W + 10);
    Canvas& canvas = sign.canvas();
    const FrameGeometry frame = frameGeometry(FrameProhibition, W, 246, 123, 100);
    for (auto _ : state)
        drawFrame(canvas, SignMode::Preview, frame, 0x0000F2);
    benchmark::DoNotOptimize(sign.pixel(W / 2, W / 2));
}
BENCHMARK(BM_ProhibitionFrame)->Arg(246)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The text block of a render while typing: the last line is new every time.
void BM_TextBlockWhileTyping(benchmark::State& state)
{
    Bitmap sign(246, 347);
    Canvas& canvas = sign.canvas();
    canvas.setBrushColor(0x0000F2);
    canvas.setFontColor(kWhite);
    canvas.setFontSize(15);
    QStringList lines{QStringLiteral("Pozor"), QStringLiteral("vysoké napětí"), QStringLiteral("nepovolaným"),
                      QString()};
    int typed = 0;
    for (auto _ : state) {
        lines.back() = QStringLiteral("vstup zakázán ") + QString::number(typed++);
        drawTextBlock(canvas, lines, 246, 256, 100);
    }
    benchmark::DoNotOptimize(sign.pixel(123, 300));
}
BENCHMARK(BM_TextBlockWhileTyping)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
