// Text too large for the sign: the warning beside the text box, and "Přizpůsobit", which makes
// the preview and the export draw it smaller until every line fits.
#include "WindowFixture.h"

#include "sign/SignRenderer.h"
#include "support/ImageCompare.h"

#include <QCheckBox>
#include <QImageReader>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QWindow>
#include <cmath>

namespace {

constexpr Color kBack{0x408040};

// Whether anything but the band's colour lies at the left or right edge of the band, or in the
// white strip above it: text that reaches the edges or runs out of the band.
struct Spill {
    bool sides = false;
    bool above = false;
};

Spill spillOf(const QImage& sign, int W, int H)
{
    Spill s;
    const int bandTop = W + 10;
    for (int y = bandTop + 1; y < H - 1; ++y)
        for (int x : {0, W - 1})
            if (fromQRgb(sign.pixel(x, y)) != kBack)
                s.sides = true;
    for (int y = W; y < bandTop; ++y)
        for (int x = 0; x < W; ++x)
            if (fromQRgb(sign.pixel(x, y)) != kWhite)
                s.above = true;
    return s;
}

// Whether the band shows text at all (anything but its colour inside it).
bool bandHasText(const QImage& sign, int W, int H)
{
    for (int y = W + 11; y < H - 1; ++y)
        for (int x = 1; x < W - 1; ++x)
            if (fromQRgb(sign.pixel(x, y)) != kBack)
                return true;
    return false;
}

// Where the sign differs from the band's colour in the band's rows (from `bandTop`, by default a
// W-wide sign's), the preview's outline of it left out: the text block's ink.
Rect textInk(const QImage& sign, int W, int H, int bandTop = -1)
{
    Rect box{W, H, -1, -1};
    for (int y = (bandTop < 0 ? W + 10 : bandTop) + 1; y < H - 1; ++y)
        for (int x = 1; x < W - 1; ++x)
            if (fromQRgb(sign.pixel(x, y)) != kBack) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

// The ink of the lines drawn at `points` on a W x H sign's band, as a plain block of text: by
// default an export's, from W + 10 down to H + 10.
Rect referenceInk(const QStringList& lines, Color textColor, int points, int W, int H, int bandTop = -1,
                  int bandHeight = -1)
{
    if (bandTop < 0) {
        bandTop = W + 10;
        bandHeight = H - W;
    }
    Bitmap reference(W, H);
    Canvas& canvas = reference.canvas();
    canvas.setBrushColor(kBack);
    canvas.fillRect({0, 0, W, H});
    canvas.setFontName(kSignFontName);
    canvas.setFontColor(textColor);
    canvas.setFontSize(points);
    drawTextLines(canvas, layOutText(lines, {}, points, {W, bandTop, bandHeight, H}, SignTextMeasure()));
    return textInk(reference.image(), W, H, bandTop);
}

// The tool's exit status; its error output in `err`.
int runExportTool(const QStringList& arguments, QByteArray* err)
{
    QProcess p;
    p.start(QStringLiteral(TABELKY_BIN_DIR "/tabelky-export"), arguments);
    if (!p.waitForFinished(-1)) // no limit of its own: ctest ends a test that hangs
        return -1;
    *err = p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

class TextFitWindowTest : public WindowTest {
protected:
    QImage preview() { return form->Image1->surface().image().copy(); }
    QImage exported(const QString& name)
    {
        dialogs->saveNames.push_back(out.filePath(name));
        QTest::keyClick(form->Button2, Qt::Key_E, Qt::ControlModifier);
        EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
        // Read back by Qt's own BMP reader, not ours.
        return QImageReader(out.filePath(name + QStringLiteral(".bmp")), "bmp").read();
    }
    QString note() const { return form->TextFitLabel->accessibleName(); }
    QTemporaryDir out;
};

TEST_F(TextFitWindowTest, FittingIsOffAtFirstAndTheWindowSaysWhenTextDoesNotFit)
{
    EXPECT_FALSE(form->FitCheckBox->isChecked());
    EXPECT_EQ(form->FitCheckBox->text(), QStringLiteral("Přizpůsobit"));

    typeInto(form->memo, QStringLiteral("Pozor"));
    EXPECT_TRUE(note().isEmpty()) << "a short line fits";
    EXPECT_TRUE(form->TextFitLabel->text().isEmpty());

    const struct {
        const char* what;
        QString text;
        int size;
        bool sides;
        bool above;
    } cases[] = {
        {"a line wider than the sign", QStringLiteral("Používejte ochranu sluchu"), 15, true, false},
        {"four lines taller than the band", QStringLiteral("Jedna\nDvě\nTři\nČtyři"), 30, false, true},
    };
    for (const auto& c : cases) {
        form->memo->clear();
        form->SpinEdit1->setValue(c.size);
        typeInto(form->memo, c.text);
        EXPECT_EQ(note(), QStringLiteral("Text se nevejde – zmenšete písmo")) << c.what;
        EXPECT_FALSE(form->TextFitLabel->text().isEmpty()) << c.what;
        const Spill spill = spillOf(preview(), 246, 347);
        EXPECT_EQ(spill.sides, c.sides) << c.what;
        EXPECT_EQ(spill.above, c.above) << c.what;

        // Fitting draws it smaller, nothing at the edges or above the band, and says so.
        clickButton(form->FitCheckBox);
        ASSERT_TRUE(form->FitCheckBox->isChecked()) << c.what;
        EXPECT_TRUE(note().startsWith(QStringLiteral("Písmo zmenšeno na "))) << c.what << note().toStdString();
        const int fitted = note().section(QLatin1Char(' '), -1).toInt();
        EXPECT_GT(fitted, 0) << c.what;
        EXPECT_LT(fitted, c.size) << c.what;
        const QImage fittedPreview = preview();
        EXPECT_FALSE(spillOf(fittedPreview, 246, 347).sides) << c.what;
        EXPECT_FALSE(spillOf(fittedPreview, 246, 347).above) << c.what;
        EXPECT_TRUE(bandHasText(fittedPreview, 246, 347)) << c.what;
        // And keeps 10 of the 246 pixels free at each side.
        const Rect ink = textInk(fittedPreview, 246, 347);
        EXPECT_GE(ink.left, 10) << c.what;
        EXPECT_LE(ink.right, 236) << c.what;
        EXPECT_EQ(form->SpinEdit1->value(), c.size) << "the chosen size stays: " << c.what;

        // Off again, the text is drawn at the chosen size as before.
        clickButton(form->FitCheckBox);
        EXPECT_EQ(note(), QStringLiteral("Text se nevejde – zmenšete písmo")) << c.what;
    }
}

TEST_F(TextFitWindowTest, TheExportFitsTheTextToo)
{
    typeInto(form->memo, QStringLiteral("Používejte ochranu sluchu"));
    const QImage cut = exported(QStringLiteral("orezany"));
    ASSERT_FALSE(cut.isNull());
    EXPECT_TRUE(spillOf(cut, 500, 705).sides) << "without fitting the line runs off both edges";

    clickButton(form->FitCheckBox);
    const QImage fitted = exported(QStringLiteral("prizpusobeny"));
    ASSERT_FALSE(fitted.isNull());
    EXPECT_FALSE(spillOf(fitted, 500, 705).sides);
    EXPECT_FALSE(spillOf(fitted, 500, 705).above);
    EXPECT_TRUE(bandHasText(fitted, 500, 705));
}

TEST_F(TextFitWindowTest, TextShorterThanTheSignIsNotEnlarged)
{
    typeInto(form->memo, QStringLiteral("Pozor"));
    const QImage plain = preview();
    clickButton(form->FitCheckBox);
    EXPECT_EQ(preview(), plain);
    EXPECT_TRUE(note().isEmpty());
}

} // namespace

namespace {

// The size of the plain block of `lines` whose ink is `ink`, from `scaled` down to nine tenths of
// it; 0 when none is.
int drawnPoints(const Rect& ink, const QStringList& lines, int scaled, int W, int H, int bandTop = -1,
                int bandHeight = -1)
{
    for (int points = scaled; points >= scaled * 9 / 10; --points)
        if (referenceInk(lines, kBlack, points, W, H, bandTop, bandHeight) == ink)
            return points;
    return 0;
}

// The columns fitted text leaves free at each side: 4 % of the width, whole pixels.
int sideMargin(int W) { return static_cast<int>(std::ceil(W * 0.04)); }

TEST_F(WindowTest, CharactersTheSignsFontLacksAreNamedBesideTheText)
{
    typeInto(form->memo, QStringLiteral("Příliš žluťoučký kůň"));
    EXPECT_FALSE(form->TextFitLabel->text().contains(QStringLiteral("Písmo nemá")))
        << form->TextFitLabel->text().toStdString();
    form->memo->setPlainText(QStringLiteral("Pozor 😀"));
    EXPECT_TRUE(form->TextFitLabel->isVisible());
    EXPECT_TRUE(form->TextFitLabel->text().contains(QStringLiteral("😀"))) << form->TextFitLabel->text().toStdString();
    EXPECT_TRUE(form->TextFitLabel->toolTip().contains(QStringLiteral("Písmo tabulky nemá znak „😀“")))
        << form->TextFitLabel->toolTip().toStdString();
    form->memo->setPlainText(QStringLiteral("Pozor"));
    EXPECT_TRUE(form->TextFitLabel->text().isEmpty()) << form->TextFitLabel->text().toStdString();
}

} // namespace

// The size "Přizpůsobit" reports is the one every output draws, scaled to its width: the window's
// export and the tool's, at any width and at a height that does not follow the preview's
// proportion, draw the text at rounded(E / 246 x reported size), the same rule as an unfitted size,
// so the text block takes the share of the sign's width that it takes in the preview; where a
// font's widths at that size would reach into the margin, a little smaller. The tool's preview is
// the window's.
TEST_F(TextFitWindowTest, EveryOutputDrawsTheSizeThePreviewReportsKeepingItsMargins)
{
    const struct {
        const char* what;
        QString text;
        int size;
    } cases[] = {
        {"six lines at 15", QStringLiteral("Jedna\nDvě\nTři\nČtyři\nPět\nŠest"), 15},
        {"a long line", QStringLiteral("Používejte ochranu sluchu"), 15},
        {"four lines at 30", QStringLiteral("Jedna\nDvě\nTři\nČtyři"), 30},
        {"eleven lines, past the smallest size", QStringLiteral("a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk"), 15},
    };
    const struct {
        int E, H;
        bool inWindow; // the window links the height to the width; the tool takes both as given
    } sizes[] = {{500, 705, true}, {1000, 1411, true}, {246, 347, true}, {1000, 1410, false}, {500, 1200, false}};

    int run = 0; // each output a new file: the window asks before replacing one
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ++run;
        form->memo->clear();
        if (!form->FitCheckBox->isChecked())
            clickButton(form->FitCheckBox);
        form->SpinEdit1->setValue(c.size);
        typeInto(form->memo, c.text);
        const QStringList lines = form->memo->displayedLines();
        ASSERT_EQ(lines, c.text.split(QLatin1Char('\n')));

        // The size the window reports: reduced, or the smallest when even that does not fit.
        int reported = 0;
        const bool fits = note().startsWith(QStringLiteral("Písmo zmenšeno na "));
        if (fits) {
            reported = note().section(QLatin1Char(' '), -1).toInt();
            ASSERT_GT(reported, 0);
            ASSERT_LT(reported, c.size);
        } else {
            ASSERT_EQ(note(), QStringLiteral("Text se nevejde – zmenšete písmo"));
            EXPECT_TRUE(form->TextFitLabel->toolTip().contains(QStringLiteral("(5)")))
                << form->TextFitLabel->toolTip().toStdString();
            reported = 5;
        }
        if (reported < 10) {
            EXPECT_TRUE(!fits || form->TextFitLabel->toolTip().contains(QStringLiteral("ne však pod 5")))
                << "the tip says fitting goes below the field's least size: "
                << form->TextFitLabel->toolTip().toStdString();
        }
        const QImage preview = form->Image1->surface().image().copy();
        const Rect previewInk = textInk(preview, 246, 347);
        ASSERT_GT(previewInk.height(), 0);

        // The sharp preview of a screen with two pixels per point: twice the size, in the
        // preview's layout twice as large.
        form->Image1->setPixelRatio(2.0);
        emit form->windowHandle()->screenChanged(form->windowHandle()->screen());
        ASSERT_NE(form->Image1->sharpSurface(), nullptr);
        const Rect sharpInk = textInk(form->Image1->sharpSurface()->image(), 492, 694, 512);
        EXPECT_NE(drawnPoints(sharpInk, lines, 2 * reported, 492, 694, 512, 200), 0)
            << "the sharp preview draws the text at about " << 2 * reported << " points";
        if (fits) {
            EXPECT_GE(sharpInk.left, sideMargin(492)) << "the sharp preview";
            EXPECT_LE(sharpInk.right, 492 - sideMargin(492)) << "the sharp preview";
        }
        form->Image1->setPixelRatio(1.0);
        emit form->windowHandle()->screenChanged(form->windowHandle()->screen());
        ASSERT_EQ(form->Image1->sharpSurface(), nullptr);

        const QString text = QString(c.text).replace(QLatin1Char('\n'), QLatin1String("\\n"));
        const QStringList toolSign{QStringLiteral("--text"),      text,
                                   QStringLiteral("--text-size"), QString::number(c.size),
                                   QStringLiteral("--fit"),       QStringLiteral("--text-color"),
                                   QStringLiteral("#000000")};
        QByteArray err;
        const QString toolPreview = out.filePath(QStringLiteral("nahled%1.bmp").arg(run));
        ASSERT_EQ(runExportTool(toolSign + QStringList{QStringLiteral("--preview"), QStringLiteral("--format"),
                                                       QStringLiteral("bmp"), toolPreview},
                                &err),
                  0)
            << err.toStdString();
        EXPECT_TRUE(imagesEqual(QImage(toolPreview), preview, QStringLiteral("fitted-tool-preview")));

        for (const auto& z : sizes) {
            SCOPED_TRACE(QStringLiteral("%1 x %2").arg(z.E).arg(z.H).toStdString());
            const int points = static_cast<int>(std::lround(double(z.E) / 246 * reported)); // no halves here
            std::vector<std::pair<const char*, QImage>> outputs;
            if (z.inWindow) {
                form->SpinEdit2->setValue(z.E);
                ASSERT_EQ(form->SpinEdit3->value(), z.H);
                outputs.emplace_back("window", exported(QStringLiteral("okno%1-%2").arg(run).arg(z.E)));
            }
            const QString toolFile = out.filePath(QStringLiteral("nastroj%1-%2x%3.png").arg(run).arg(z.E).arg(z.H));
            ASSERT_EQ(runExportTool(toolSign + QStringList{QStringLiteral("--width"), QString::number(z.E),
                                                           QStringLiteral("--height"), QString::number(z.H), toolFile},
                                    &err),
                      0)
                << err.toStdString();
            outputs.emplace_back("tool", QImage(toolFile));
            for (const auto& [who, image] : outputs) {
                ASSERT_EQ(image.size(), QSize(z.E, z.H)) << who;
                const Rect ink = textInk(image, z.E, z.H);
                if (!fits) {
                    // Not fitted at all: at the scaled size, wherever it reaches.
                    EXPECT_EQ(ink, referenceInk(lines, kBlack, points, z.E, z.H))
                        << who << ": the text is not drawn at " << points << " points";
                    continue; // the block runs past the bottom, which cuts it off differently
                }
                EXPECT_NE(drawnPoints(ink, lines, points, z.E, z.H), 0)
                    << who << ": the text is not drawn at " << points << " points or a little less";
                EXPECT_GE(ink.left, sideMargin(z.E)) << who;
                EXPECT_LE(ink.right, z.E - sideMargin(z.E)) << who;
                // The block's height as a share of the width, in the preview's pixels. The preview
                // holds a size as whole pixels (7 points are 9 pixels, not 9.33) and each line's
                // height as whole pixels again, while the export rounds E / 246 x size: up to a
                // pixel per line apart, and one more for the antialiased edges.
                const double scaledHeight = ink.height() * 246.0 / z.E;
                EXPECT_NEAR(scaledHeight, previewInk.height(), lines.size() + 1.0)
                    << who << ": " << ink.height() << " of " << z.E << " against " << previewInk.height() << " of 246";
            }
        }
        form->SpinEdit2->setValue(500);
    }
}
