// One preview render: 246 x 347, the prohibition frame, a 246 x 123 pictogram, four text lines;
// the same with the pictogram chosen as an SVG from the list, and the choosing itself; renders with
// far too much text, and a key typed in a long text.
#include "SilentDialogs.h"
#include "app/Controls.h"
#include "app/Unit1.h"
#include "pixels/Canvas.h"
#include "sign/SignRenderer.h"

#include <QApplication>
#include <QCheckBox>
#include <QPainter>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <benchmark/benchmark.h>

namespace {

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
// must stay bounded however much text there is, with "Přizpůsobit" (1) too, which tries every size,
// and with the text's styles (1): the heading and, after the 500 lines' "/" line in the middle, the second
// language, each line measured at its own size.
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
        lines[250] = QStringLiteral("/");
        text = lines.join(QLatin1Char('\n'));
    }
    QTemporaryDir folder;
    TForm1 form(std::make_unique<SilentDialogs>(), folder.path());
    form.memo->setPlainText(text);
    form.SpinEdit1->setValue(40);
    form.FitCheckBox->setChecked(state.range(1) == 1);
    if (state.range(2) == 1) {
        form.HeadingAction->trigger();
        form.SecondLanguageAction->trigger();
    }
    for (auto _ : state)
        form.Button1Click(form.memo);
    benchmark::DoNotOptimize(form.Image1->surface().pixel(123, 300));
}
BENCHMARK(BM_PreviewWithHostileText)->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

// A key typed at the end of a long text in the window's text box, and the window brought up to date
// (the preview drawn again, the box and the preview painted): 500 short lines (0) or 10 000
// characters of words (1). Each key is a letter or the backspace that takes it again, so the text
// stays the same length. One frame of the screen is about 16 ms.
void BM_KeystrokeInLongText(benchmark::State& state)
{
    QString text;
    if (state.range(0) == 0) {
        QStringList lines;
        for (int i = 1; i <= 500; ++i)
            lines << QStringLiteral("Řádek %1").arg(i);
        text = lines.join(QLatin1Char('\n'));
    } else {
        while (text.size() < 10000)
            text += QStringLiteral("Pozor, žluté světlo! ");
        text.truncate(10000);
    }
    QTemporaryDir folder;
    TForm1 form(std::make_unique<SilentDialogs>(), folder.path());
    form.show();
    form.memo->setPlainText(text);
    form.memo->setFocus();
    form.memo->moveCursor(QTextCursor::End);
    QCoreApplication::processEvents();
    bool typed = false;
    for (auto _ : state) {
        QTest::keyClick(form.memo, typed ? Qt::Key_Backspace : Qt::Key_A);
        typed = !typed;
        QCoreApplication::processEvents();
    }
    benchmark::DoNotOptimize(form.Image1->surface().pixel(123, 300));
    state.SetLabel(state.range(0) == 0 ? "500 lines" : "10 000 characters");
}
BENCHMARK(BM_KeystrokeInLongText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A window on a folder holding the same ellipse as an SVG of 246 x 123 (nothing behind it), chosen
// from the list as a user does.
struct SvgWindow {
    QTemporaryDir folder;
    std::unique_ptr<TForm1> form;

    SvgWindow()
    {
        {
            QSvgGenerator svg;
            svg.setFileName(folder.filePath(QStringLiteral("elipsa.svg")));
            svg.setSize(QSize(246, 123));
            svg.setViewBox(QRect(0, 0, 246, 123));
            QPainter p(&svg);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawEllipse(QRectF(20, 10, 206, 103));
        }
        form = std::make_unique<TForm1>(std::make_unique<SilentDialogs>(), folder.path());
        form->RadioGroup1->setItemIndex(1); // FrameProhibition
        form->RadioGroup1Click(form->RadioGroup1);
        form->memo->setPlainText(QStringLiteral("Pozor\nvysoké napětí\nnepovolaným\nvstup zakázán"));
        choose();
    }
    void choose()
    {
        form->FileListBox1->setCurrentRow(0);
        form->FileListBox1Click(form->FileListBox1);
    }
};

void BM_PreviewRenderSvgPictogram(benchmark::State& state)
{
    SvgWindow window;
    if (window.form->PictureBitmap->width() != 246 || window.form->PictureBitmap->height() != 123) {
        state.SkipWithError("the SVG was not chosen");
        return;
    }
    for (auto _ : state)
        window.form->Button1Click(window.form->memo);
    benchmark::DoNotOptimize(window.form->Image1->surface().pixel(123, 123));
}
BENCHMARK(BM_PreviewRenderSvgPictogram)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Choosing the SVG in the list: read, checked, drawn at the preview's size, and the render.
void BM_ChooseSvgPictogram(benchmark::State& state)
{
    SvgWindow window;
    for (auto _ : state)
        window.choose();
    benchmark::DoNotOptimize(window.form->Image1->surface().pixel(123, 123));
}
BENCHMARK(BM_ChooseSvgPictogram)->Unit(benchmark::kMicrosecond);

// A render after the picture changed (a turn, the negative, a new transparent colour): the
// pictogram, a smooth-edged 246 x 246 drawing keyed white, is scaled into the frame afresh.
void BM_PreviewRenderAfterPictureChange(benchmark::State& state)
{
    QTemporaryDir folder;
    TForm1 form(std::make_unique<SilentDialogs>(), folder.path());
    form.RadioGroup1->setItemIndex(3); // FrameWarning
    form.RadioGroup1Click(form.RadioGroup1);
    form.memo->setPlainText(QStringLiteral("Pozor\nvysoké napětí"));

    QImage drawing(246, 246, QImage::Format_RGB32);
    drawing.fill(Qt::white);
    {
        QPainter p(&drawing);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 14));
        p.drawEllipse(QPointF(123, 123), 80, 80);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygonF({QPointF(123, 50), QPointF(180, 160), QPointF(66, 160)}));
    }
    auto picture = std::make_unique<Bitmap>();
    picture->adopt(std::move(drawing));
    picture->setTransparent(true);
    picture->setTransparentColor(kWhite);
    form.PictureBitmap = std::move(picture);

    for (auto _ : state) {
        form.PictureBitmap->touch();
        form.Button1Click(form.memo);
    }
    benchmark::DoNotOptimize(form.Image1->surface().pixel(123, 123));
}
BENCHMARK(BM_PreviewRenderAfterPictureChange)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The prohibition frame alone, at the preview's size and at an export's: its discs and bar.
void BM_ProhibitionFrame(benchmark::State& state)
{
    const int W = static_cast<int>(state.range(0));
    Bitmap sign(W, W + 10);
    Canvas& canvas = sign.canvas();
    const FrameGeometry frame = frameGeometry(FrameProhibition, W, 246, 123, 100);
    for (auto _ : state)
        drawFrame(canvas, SignMode::Preview, frame, Color{0x0000F2});
    benchmark::DoNotOptimize(sign.pixel(W / 2, W / 2));
}
BENCHMARK(BM_ProhibitionFrame)->Arg(246)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The text block of a render while typing: the last line is new every time.
void BM_TextBlockWhileTyping(benchmark::State& state)
{
    Bitmap sign(246, 347);
    Canvas& canvas = sign.canvas();
    canvas.setBrushColor(Color{0x0000F2});
    canvas.setFontColor(kWhite);
    canvas.setFontSize(15);
    QStringList lines{QStringLiteral("Pozor"), QStringLiteral("vysoké napětí"), QStringLiteral("nepovolaným"),
                      QString()};
    const SignTextMeasure measure;
    int typed = 0;
    for (auto _ : state) {
        lines.back() = QStringLiteral("vstup zakázán ") + QString::number(typed++);
        drawTextLines(canvas, layOutText(lines, {}, 15, {246, 256, 100, 347}, measure));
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
