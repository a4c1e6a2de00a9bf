// Every way to the same sign gives the same pixels: the window's export, tabelky-export with the
// same options, tabelky-export from the sign file the window saved, and a fresh window that opens
// that file elsewhere; the window's PDF, rendered at the same size, within the renderers' margin.

#include "ComposedSign.h"

#include "support/DebianTools.h"
#include "support/ImageCompare.h"

#include <QFileInfo>
#include <QPainter>

namespace {

// 61 × 86 mm is a page of 173 × 244 points, which at the vector layout's 300 dpi are 721 × 1017
// pixels: the window's linked size for the width 721. So the PDF rendered at 300 dpi has the
// bitmap's size, and both lay out the same sign.
// A sign of 2 : 1 of 62 × 31 mm is a page of 176 × 88 points, 734 × 367 pixels at 300 dpi.
struct TableSize {
    int width;
    int height;
    int widthMm;
    int heightMm;
};
// The pixels are the width's millimetres at the vector layout's 300 dpi, any part of a pixel
// counting, so the PDF's page lays out at the bitmap's size: 64 × 32 mm for 2 : 1, 60 × 45 mm
// for 4 : 3.
TableSize tableSize(int layout)
{
    if (layout == 0)
        return {721, 1017, 61, 86};
    if (kSignLayouts.at(layout).kind == SignLayoutKind::Escape)
        return {709, 532, 60, 45};
    // 58 × 41 mm for 297 : 210, 686 × 485 pixels.
    if (kSignLayouts.at(layout).kind == SignLayoutKind::MultiSymbol)
        return {686, 485, 58, 41};
    return {756, 378, 64, 32};
}

// What a user changes in a sign opened from its file.
struct Edit {
    int frame = -1; // item of the frame choice; -1: kept
    std::vector<PictureStep> steps;
    const char* text = nullptr; // replaces the text; null: kept
};

struct Row {
    Sign sign;                // the sign composed; with an edit, the one saved and opened again
    std::optional<Edit> edit; // done in a fresh window on the opened sign
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.sign.name; }

// The sign an edit makes: in the window a frame brings its own background and text colour, and
// the picture back to its base size.
Sign edited(Sign s, const Edit& e)
{
    if (e.frame >= 0) {
        s.frame = e.frame;
        s.background = -1;
        s.otherBackground.reset();
        s.textColor.reset();
        s.pictureSize = 100;
    }
    s.steps.insert(s.steps.end(), e.steps.begin(), e.steps.end());
    if (e.text)
        s.text = e.text;
    return s;
}

// The edit as options beside --sign, which change only what they name: the picture size that the
// window's frame choice resets is named too.
QStringList editOptions(const Edit& e)
{
    QStringList a;
    if (e.frame >= 0)
        a << QStringLiteral("--frame") << QString::fromLatin1(kFrameNames[e.frame]) << QStringLiteral("--picture-size")
          << QStringLiteral("100");
    a << stepOptions(e.steps);
    if (e.text)
        a << QStringLiteral("--text") << textOption(e.text);
    return a;
}

std::vector<Row> rows()
{
    std::vector<Row> rows;
    // Each row starts from the window's first sign and changes what `set` says.
    auto add = [&rows](const char* name, auto set, std::optional<Edit> edit = std::nullopt) {
        Sign s;
        s.name = name;
        set(s);
        rows.push_back({s, std::move(edit)});
    };
    add("framelessBlank", [](Sign& s) { s.text = "Dobrý den"; });
    add("framelessBmpMirrored", [](Sign& s) {
        s.background = 0;
        s.picture = "kluzka-podlaha.bmp";
        s.steps = {mirrorX()};
        s.pictureSize = 130;
        s.text = "Pozor,\nkluzká podlaha";
        s.textColor = makeColor(20, 60, 160);
    });
    add("prohibitionSvgLongTextFitted", [](Sign& s) {
        s.frame = 1;
        s.picture = "zakaz-koureni.svg";
        s.text = kLongText;
        s.capitals = true;
        s.fit = true;
        s.textSize = 40;
    });
    add("prohibitionSvgLongTextNotFitted", [](Sign& s) {
        s.frame = 1;
        s.picture = "zakaz-koureni.svg";
        s.steps = {negative(), turn(90)};
        s.text = kLongText;
        s.textSize = 25;
    });
    add("mandatoryPngNegativeMasked", [](Sign& s) {
        s.frame = 2;
        s.picture = "ochrana-rukou.png";
        s.steps = {negative(), mask(makeColor(0, 0, 200))};
        s.pictureSize = 70;
        s.text = "Používejte\nochranné rukavice";
    });
    add("mandatorySvgTurnsAndMirrors", [](Sign& s) {
        s.frame = 2;
        s.picture = "ochrana-oci.svg";
        s.steps = {turn(270), mirrorY(), turn(90), mirrorX()};
        s.pictureSize = 120;
        s.text = "Chraňte si oči";
        s.textSize = 20;
    });
    add("warningGifOnBlue", [](Sign& s) {
        s.frame = 3;
        s.background = 4;
        s.picture = "elektrina.gif";
        s.steps = {mirrorY(), turn(180)};
        s.pictureSize = 150;
        s.text = "Pozor!\n\nElektrické zařízení";
        s.textColor = Color{0x00FFFF};
    });
    add("warningSvgMasked", [](Sign& s) {
        s.frame = 3;
        s.otherBackground = makeColor(255, 200, 120);
        s.picture = "vystraha-obecna.svg";
        s.steps = {mask(makeColor(200, 0, 0)), turn(90), negative()};
        s.text = "Nebezpečí";
        s.capitals = true;
    });
    add("colouredPngKeyedAndTurned", [](Sign& s) {
        s.frame = 1;
        s.background = 5;
        s.picture = kDrawnPicture;
        s.transparent = kDrawnGreen;
        s.steps = {negative(), mirrorX(), turn(90)};
        s.pictureSize = 50;
        s.text = "Žluťoučký kůň";
    });
    add("blankSquareLongTextFitted", [](Sign& s) {
        s.frame = 3;
        s.text = kLongText;
        s.capitals = true;
        s.fit = true;
        s.textSize = 40;
    });
    Edit stepAndText;
    stepAndText.steps = {mirrorX()};
    stepAndText.text = "Nebezpečí požáru\nhořlavé látky";
    add(
        "fromSignWithAnotherStepAndText",
        [](Sign& s) {
            s.frame = 3;
            s.background = 4;
            s.picture = "ohen.bmp";
            s.steps = {negative(), turn(90)};
            s.text = "Hořlavé látky";
        },
        stepAndText);
    Edit frame;
    frame.frame = 2;
    add(
        "fromSignWithAnotherFrame",
        [](Sign& s) {
            s.frame = 1;
            s.picture = "zakaz-vstupu.gif";
            s.steps = {mirrorY()};
            s.pictureSize = 130;
            s.text = kLongText;
            s.fit = true;
            s.textSize = 40;
            s.textColor = makeColor(120, 10, 30);
        },
        frame);
    // The other layouts, composed, saved and opened as the portrait sign is.
    add("combinationSignMandatoryPng", [](Sign& s) {
        s.layout = 1;
        s.frame = 2;
        s.picture = "ochrana-rukou.png";
        s.steps = {mirrorX()};
        s.text = "Používejte\nochranné rukavice";
        s.fit = true;
        s.standard = true;
    });
    add("combinationSignWhitePanel", [](Sign& s) {
        s.layout = 1;
        s.frame = 1;
        s.text = "Zákaz\nkouření";
        s.fit = true;
        s.standard = true;
        s.whitePanel = true;
    });
    Edit plateText;
    plateText.text = "Kancelář 102";
    add(
        "textPlateFromSignWithAnotherText",
        [](Sign& s) {
            s.layout = 2;
            s.background = 4;
            s.text = "Kancelář 101";
            s.textSize = 30;
        },
        plateText);
    const int escape = static_cast<int>(signLayoutRow(SignLayoutKind::Escape));
    add("escapeSignPointingUpRight", [escape](Sign& s) {
        s.layout = escape;
        s.arrow = static_cast<int>(ArrowDirection::UpRight);
        s.picture = "unikova-cesta-doprava.svg";
        s.text = "Úniková cesta";
        s.standard = true;
    });
    Edit fireText;
    fireText.text = "Požární hydrant";
    add(
        "fireSignPointingDownLeftFromSignWithAnotherText",
        [escape](Sign& s) {
            s.layout = escape;
            s.arrow = static_cast<int>(ArrowDirection::DownLeft);
            s.background = 1;
            s.picture = "hasici-pristroj.svg";
            s.text = "Hasicí přístroj";
            s.fit = true;
        },
        fireText);
    // A heading and a second language, fitted, in the combination sign.
    add("combinationSignStyledTextFitted", [](Sign& s) {
        s.layout = 1;
        s.frame = 1;
        s.picture = "zakaz-koureni.svg";
        s.text = "POZOR\nZákaz kouření\n/\nNo smoking";
        s.heading = true;
        s.secondLanguage = true;
        s.fit = true;
        s.textSize = 30;
        s.standard = true;
    });
    // Several symbols, each its own picture, the first turned and smaller.
    const int several = static_cast<int>(signLayoutRow(SignLayoutKind::MultiSymbol));
    add("fourSymbolsMandatoryFirstTurned", [several](Sign& s) {
        s.layout = several;
        s.frame = 2;
        s.picture = "ochrana-oci.svg";
        s.steps = {turn(90), mirrorX()};
        s.pictureSize = 80;
        s.morePictures = {"ochrana-rukou.png", "ochrana-sluchu.gif", "ochrana-hlavy.bmp"};
        s.text = "Používejte\nochranné pomůcky";
        s.fit = true;
        s.standard = true;
    });
    Edit symbolsText;
    symbolsText.text = "Vstup jen\nv ochranných pomůckách";
    add(
        "threeSymbolsFromSignWithAnotherText",
        [several](Sign& s) {
            s.layout = several;
            s.frame = 2;
            s.picture = "ochrana-rukou.png";
            s.morePictures = {"ochrana-oci.svg", "ochrana-hlavy.svg"};
            s.text = "Používejte\nochranné pomůcky";
            s.fit = true;
        },
        symbolsText);
    return rows;
}

class ConsistencyTableTest : public ComposingWindowTest, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override
    {
        const Sign& s = GetParam().sign;
        providePicture(s);
        openWindow();
        sign = GetParam().sign;
        sign.width = tableSize(sign.layout).width;
        sign.format = 3; // PNG
    }

    QString out(const QString& name) const { return outDir.filePath(name); }

    // A folder of its own that lives as long as the test.
    QString newFolder()
    {
        folders.push_back(std::make_unique<QTemporaryDir>());
        return folders.back()->path();
    }

    // The program started anew: no remembered settings, and a picture folder that holds nothing.
    void openFreshWindow()
    {
        form.reset();
        QDir(settingsHome.path()).removeRecursively();
        QDir().mkpath(settingsHome.path());
        openWindow(newFolder());
    }

    void saveSignAs(const QString& path)
    {
        dialogs->saveNames.push_back(path);
        QTest::keyClick(form->memo, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
    }

    // Opens a copy of the sign file from a folder of its own in a fresh window.
    void openCopyInFreshWindow(const QString& signFile)
    {
        const QString copy = QDir(newFolder()).filePath(QFileInfo(signFile).fileName());
        ASSERT_TRUE(QFile::copy(signFile, copy));
        openFreshWindow();
        dialogs->openNames.push_back(copy);
        QTest::keyClick(form->memo, Qt::Key_O, Qt::ControlModifier);
        ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(form->SpinEdit2->value(), tableSize(GetParam().sign.layout).width);
    }

    // The window's export through its save button; a null image when nothing was written.
    QImage exportFromWindow(const QString& path)
    {
        dialogs->saveNames.push_back(path);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
        return QImage(path);
    }

    QImage exportFromTool(QStringList arguments, const QString& path)
    {
        QByteArray err;
        const int status = runExportTool(arguments << path, &err);
        EXPECT_EQ(status, 0) << arguments.join(QLatin1Char(' ')).toStdString() << "\n" << err.toStdString();
        return QImage(path);
    }

    void applyEdit(const Edit& e)
    {
        if (e.frame >= 0)
            clickButton(form->RadioGroup1->button(e.frame));
        for (const PictureStep& step : e.steps)
            doStep(step);
        if (e.text) {
            form->memo->setFocus();
            QTest::keyClick(form->memo, Qt::Key_A, Qt::ControlModifier);
            typeSignText(e.text);
            ASSERT_EQ(form->memo->toPlainText(), QString::fromUtf8(e.text));
        }
        ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    }

    // The PDF page as poppler draws it at the vector layout's resolution, through cairo: its other
    // renderer (pdftoppm) sets each glyph on a whole pixel row, which moves a large text a pixel
    // off the place the file gives it, and the edges of a long text in large letters then exceed
    // the margin on their own.
    // The page is its exact millimetres, which at that resolution is rarely a whole number of
    // pixels: it is drawn at the bitmap's size, whose width spans it (cut to it: cairo counts a
    // page starting a fraction of a point up as one more row and column).
    static QImage renderPdf(const QString& pdf, QSize size)
    {
        const QString prefix = pdf + QStringLiteral("-strana");
        QProcess p;
        p.start(QStringLiteral("/usr/bin/pdftocairo"),
                {QStringLiteral("-scale-to-x"), QString::number(size.width()), QStringLiteral("-scale-to-y"),
                 QString::number(size.height()), QStringLiteral("-W"), QString::number(size.width()),
                 QStringLiteral("-H"), QString::number(size.height()), QStringLiteral("-png"),
                 QStringLiteral("-singlefile"), pdf, prefix});
        EXPECT_TRUE(p.waitForFinished(-1));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QImage(prefix + QStringLiteral(".png"));
    }

    ::testing::AssertionResult same(const QImage& image, const QString& tag)
    {
        return imagesEqual(image, reference, QString::fromLatin1(GetParam().sign.name) + QLatin1Char('-') + tag);
    }

    Sign sign;
    QImage reference;
    QTemporaryDir outDir;
    std::vector<std::unique_ptr<QTemporaryDir>> folders;
};

TEST_P(ConsistencyTableTest, EveryWayGivesTheSamePixels)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    const Row& row = GetParam();
    compose(sign);
    QString baseFile;
    if (row.edit) {
        // The sign as saved, opened in a fresh window, then changed there.
        baseFile = out(QStringLiteral("zaklad.tabelka"));
        saveSignAs(baseFile);
        openCopyInFreshWindow(baseFile);
        applyEdit(*row.edit);
        sign = edited(sign, *row.edit);
    }
    ASSERT_TRUE(dialogs->warnings.isEmpty()) << dialogs->warnings.join(QLatin1Char('\n')).toStdString();

    // The window's own export is what every other way is held to.
    reference = exportFromWindow(out(QStringLiteral("okno.png")));
    const TableSize size = tableSize(sign.layout);
    ASSERT_EQ(reference.size(), QSize(size.width, size.height));

    const QString signFile = out(QStringLiteral("tabelka.tabelka"));
    saveSignAs(signFile);

    // The PDF at the size's millimetres.
    chooseItem(form->ComboBox2, 4);
    form->SpinEdit2->setValue(size.widthMm);
    ASSERT_EQ(form->SpinEdit3->value(), size.heightMm);
    dialogs->saveNames.push_back(out(QStringLiteral("okno.pdf")));
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(imagesNearlyEqual(renderPdf(out(QStringLiteral("okno.pdf")), reference.size()), reference,
                                  QString::fromLatin1(row.sign.name) + QStringLiteral("-pdf")))
        << "path: the window's PDF rendered at " << kVectorLayoutDpi << " dpi";

    EXPECT_TRUE(same(exportFromTool(toolOptions(sign, pictures.path()), out(QStringLiteral("nastroj.png"))),
                     QStringLiteral("tool-options")))
        << "path: tabelky-export with the same options";

    // From here on the sign's picture is only what its file carries.
    ASSERT_TRUE(QDir(pictures.path()).removeRecursively());
    EXPECT_TRUE(same(exportFromTool({QStringLiteral("--sign"), signFile}, out(QStringLiteral("nastroj-tabelka.png"))),
                     QStringLiteral("tool-sign")))
        << "path: tabelky-export --sign of the window's file";
    if (row.edit) {
        EXPECT_TRUE(same(exportFromTool(QStringList{QStringLiteral("--sign"), baseFile} << editOptions(*row.edit),
                                        out(QStringLiteral("nastroj-zmena.png"))),
                         QStringLiteral("tool-sign-edit")))
            << "path: tabelky-export --sign of the sign first saved, with the change as options";
    }

    openCopyInFreshWindow(signFile);
    EXPECT_TRUE(same(exportFromWindow(out(QStringLiteral("znovu-otevrena.png"))), QStringLiteral("reopened")))
        << "path: a fresh window that opened the saved file elsewhere";
}

INSTANTIATE_TEST_SUITE_P(Signs, ConsistencyTableTest, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.sign.name); });

} // namespace
