// Today's signs kept as pictures: each sign of the table composed in the real window, its preview,
// its sharp preview at twice the pixels, its exports 500 and 2480 pixels wide and its PDF and SVG
// rendered 500 pixels wide, compared with the pictures in tests/fixtures/golden. A change that
// moves a pixel of a sign shows here.
//
// After a change meant to alter how signs look, make the pictures anew and look at them before
// committing them:
//     TABELKY_UPDATE_GOLDEN=1 build/tests/app_tests --gtest_filter='Golden*'
// (the test then writes the folder instead of comparing with it).

#include "ComposedSign.h"

#include "support/ImageCompare.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QProcess>

namespace {

enum Output : unsigned {
    Wide = 1, // the export 2480 pixels wide
    Pdf = 2,
    Svg = 4,
};

struct Golden {
    Sign sign;
    unsigned outputs = 0;
};

void PrintTo(const Golden& g, std::ostream* os) { *os << g.sign.name; }

constexpr int kSmallWidth = 500;
constexpr int kWideWidth = 2480;
// The part of a wide export kept as a picture (the whole is kept as a hash of its pixels): the
// pictogram's lower half, the strip and the text band's upper half, across the middle.
const QRect kWideCrop(620, 1300, 1240, 1700);
// PDF and SVG are exported at this width in millimetres (and the linked height), then rendered
// kSmallWidth pixels wide.
constexpr int kVectorWidthMm = 61;

std::vector<Golden> goldens()
{
    std::vector<Golden> rows;
    auto add = [&rows](const char* name, unsigned outputs, auto set) {
        Sign s;
        s.name = name;
        set(s);
        rows.push_back({s, outputs});
    };
    add("framelessBlank", Pdf | Svg, [](Sign& s) { s.text = "Dobrý den"; });
    add("framelessBmpMirrored", 0, [](Sign& s) {
        s.background = 0;
        s.picture = "kluzka-podlaha.bmp";
        s.steps = {mirrorX()};
        s.pictureSize = 130;
        s.text = "Pozor,\nkluzká podlaha";
        s.textColor = makeColor(20, 60, 160);
    });
    add("prohibitionSvgFittedCapitals", Wide | Pdf | Svg, [](Sign& s) {
        s.frame = 1;
        s.picture = "zakaz-koureni.svg";
        s.text = kLongText;
        s.capitals = true;
        s.fit = true;
        s.textSize = 40;
    });
    add("prohibitionSvgNotFitted", 0, [](Sign& s) {
        s.frame = 1;
        s.picture = "zakaz-koureni.svg";
        s.steps = {negative(), turn(90)};
        s.text = kLongText;
        s.textSize = 25;
    });
    add("mandatoryPngNegativeMasked", Pdf, [](Sign& s) {
        s.frame = 2;
        s.picture = "ochrana-rukou.png";
        s.steps = {negative(), mask(makeColor(0, 0, 200))};
        s.pictureSize = 70;
        s.text = "Používejte\nochranné rukavice";
    });
    add("warningGifOnBlue", Svg, [](Sign& s) {
        s.frame = 3;
        s.background = 4;
        s.picture = "elektrina.gif";
        s.steps = {mirrorY(), turn(180)};
        s.pictureSize = 150;
        s.text = "Pozor!\n\nElektrické zařízení";
        s.textColor = Color{0x00FFFF};
    });
    add("prohibitionKeyedPngTurned", Wide | Pdf | Svg, [](Sign& s) {
        s.frame = 1;
        s.background = 5;
        s.picture = kDrawnPicture;
        s.transparent = kDrawnGreen;
        s.steps = {negative(), mirrorX(), turn(90)};
        s.pictureSize = 50;
        s.text = "Žluťoučký kůň";
    });
    add("warningBlankFittedCapitals", 0, [](Sign& s) {
        s.frame = 3;
        s.text = kLongText;
        s.capitals = true;
        s.fit = true;
        s.textSize = 40;
    });
    add("standardProhibitionSvg", Pdf | Svg, [](Sign& s) {
        s.frame = 1;
        s.picture = "zakaz-vstupu.svg";
        s.text = "Nepovolaným\nvstup zakázán";
        s.standard = true;
    });
    add("standardMandatoryBmp", Wide, [](Sign& s) {
        s.frame = 2;
        s.picture = "ochrana-hlavy.bmp";
        s.text = "Používejte\nochrannou přilbu";
        s.standard = true;
    });
    add("standardWarningSvgMasked", 0, [](Sign& s) {
        s.frame = 3;
        s.picture = "vystraha-obecna.svg";
        s.steps = {mask(makeColor(200, 0, 0)), mirrorX()};
        s.text = "Pozor";
        s.capitals = true;
        s.standard = true;
    });
    // The combination sign and the text plate, at their own proportion inside the preview.
    add("landscapeStandardProhibitionSvg", Pdf | Svg, [](Sign& s) {
        s.layout = 1;
        s.frame = 1;
        s.picture = "zakaz-koureni.svg";
        s.text = "Zákaz\nkouření";
        s.standard = true;
    });
    add("landscapeWarningBlankFitted", 0, [](Sign& s) {
        s.layout = 1;
        s.frame = 3;
        s.text = "Pozor,\nnebezpečí úrazu";
        s.fit = true;
        s.textSize = 30;
    });
    add("textOnlyOnGreenFitted", Pdf, [](Sign& s) {
        s.layout = 2;
        s.background = 5;
        s.text = "Pouze pro\noprávněné osoby";
        s.fit = true;
        s.textSize = 40;
    });
    add("symbolOnlyStandardMandatoryBmp", Svg, [](Sign& s) {
        s.layout = 3;
        s.frame = 2;
        s.picture = "ochrana-hlavy.bmp";
        s.text = "Nenakreslí se";
        s.standard = true;
    });
    // The escape and fire signs with their arrow beside the symbol, at 4 : 3 inside the preview.
    const int escape = static_cast<int>(signLayoutRow(SignLayoutKind::Escape));
    add("escapeStandardLeftSvg", Pdf | Svg, [escape](Sign& s) {
        s.layout = escape;
        s.picture = "unikova-cesta-doleva.svg";
        s.text = "Úniková cesta";
        s.standard = true;
    });
    add("escapeFireUpRightFitted", Pdf, [escape](Sign& s) {
        s.layout = escape;
        s.arrow = static_cast<int>(ArrowDirection::UpRight);
        s.background = 1;
        s.picture = "hasici-pristroj.svg";
        s.text = "Hasicí přístroj\nna chodbě za dveřmi";
        s.fit = true;
        s.textSize = 30;
        s.standard = true;
    });
    add("escapeDownBlankOnWhite", Svg, [escape](Sign& s) {
        s.layout = escape;
        s.arrow = static_cast<int>(ArrowDirection::Down);
        s.background = 0;
        s.text = "Východ";
        s.textSize = 20;
    });
    // The heading and the second language, in the two layouts that have a band or a panel of text.
    add("stylesProhibitionSvgFitted", Wide | Pdf | Svg, [](Sign& s) {
        s.frame = 1;
        s.picture = "zakaz-koureni.svg";
        s.text = "POZOR\nZákaz kouření\n/\nNo smoking";
        s.heading = true;
        s.secondLanguage = true;
        s.fit = true;
        s.textSize = 30;
    });
    add("landscapeStylesStandardWarningSvg", Pdf, [](Sign& s) {
        s.layout = 1;
        s.frame = 3;
        s.picture = "vystraha-obecna.svg";
        s.text = "NEBEZPEČÍ\nVysoké napětí\n/\nHigh voltage";
        s.heading = true;
        s.secondLanguage = true;
        s.standard = true;
        s.fit = true;
        s.textSize = 20;
    });
    // Several symbols side by side over one band of text, each with its own picture and operations.
    const int several = static_cast<int>(signLayoutRow(SignLayoutKind::MultiSymbol));
    add("multiSymbolFourStandardMandatory", Pdf | Svg, [several](Sign& s) {
        s.layout = several;
        s.frame = 2;
        s.picture = "ochrana-hlavy.svg";
        s.morePictures = {"ochrana-oci.svg", "ochrana-sluchu.gif", "ochrana-rukou.png"};
        s.text = "Používejte\nochranné pomůcky";
        s.fit = true;
        s.standard = true;
    });
    add("multiSymbolTwoWarningTurnedNegative", 0, [several](Sign& s) {
        s.layout = several;
        s.frame = 3;
        s.picture = "elektrina.gif";
        s.steps = {turn(90), negative()};
        s.pictureSize = 70;
        s.morePictures = {"ohen.bmp"};
        s.text = "Pozor!";
        s.textSize = 25;
    });
    return rows;
}

bool updating() { return qEnvironmentVariableIntValue("TABELKY_UPDATE_GOLDEN") != 0; }

QString goldenPath(const QString& file) { return QStringLiteral(TABELKY_FIXTURES_DIR "/golden/") + file; }

// The pixels' colours without the alpha byte, as a hash.
QByteArray pixelHash(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const unsigned char rgbBytes[3] = {static_cast<unsigned char>(qRed(row[x])),
                                               static_cast<unsigned char>(qGreen(row[x])),
                                               static_cast<unsigned char>(qBlue(row[x]))};
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(rgbBytes), 3));
        }
    }
    return QByteArray::number(rgb.width()) + 'x' + QByteArray::number(rgb.height()) + ' ' + hash.result().toHex();
}

QString failureFolder() { return qEnvironmentVariable("TEST_OUTPUT_DIR", QDir::tempPath()); }

class GoldenSignTest : public ComposingWindowTest, public ::testing::WithParamInterface<Golden> {
protected:
    void SetUp() override
    {
        providePicture(GetParam().sign);
        openWindow();
    }

    QString name(const char* what) const
    {
        return QString::fromLatin1(GetParam().sign.name) + QLatin1Char('-') + QLatin1String(what);
    }

    // Compares with the golden picture (writes it instead when updating). `tolerance` is for
    // pictures another program rendered.
    void check(const QImage& actual, const QString& file, int tolerance = 0)
    {
        ASSERT_FALSE(actual.isNull()) << file.toStdString();
        const QImage rgb = actual.convertToFormat(QImage::Format_RGB32);
        if (updating()) {
            QDir().mkpath(goldenPath(QString()));
            ASSERT_TRUE(rgb.save(goldenPath(file + QStringLiteral(".png")), "PNG", 0)) << file.toStdString();
            return;
        }
        const QImage expected(goldenPath(file + QStringLiteral(".png")));
        ASSERT_FALSE(expected.isNull()) << "no golden picture " << file.toStdString()
                                        << ".png; make the pictures with TABELKY_UPDATE_GOLDEN=1";
        EXPECT_TRUE(imagesEqual(rgb, expected, QStringLiteral("golden-") + file, tolerance));
    }

    // A wide export: a part as a picture, the whole as the hash of its pixels.
    void checkWide(const QImage& actual, const QString& file)
    {
        ASSERT_EQ(actual.width(), kWideWidth);
        check(actual.copy(kWideCrop), file + QStringLiteral("-crop"));
        QFile hashFile(goldenPath(file + QStringLiteral(".sha256")));
        if (updating()) {
            ASSERT_TRUE(hashFile.open(QIODevice::WriteOnly));
            hashFile.write(pixelHash(actual) + '\n');
            return;
        }
        ASSERT_TRUE(hashFile.open(QIODevice::ReadOnly)) << "no golden hash " << file.toStdString();
        const QByteArray expected = hashFile.readAll().trimmed();
        const QByteArray got = pixelHash(actual);
        if (got != expected) {
            const QString whole = failureFolder() + QStringLiteral("/golden-") + file + QStringLiteral("-actual.png");
            actual.save(whole);
            ADD_FAILURE() << file.toStdString() << ": the pixels' hash is " << got.toStdString() << ", expected "
                          << expected.toStdString() << "; the export is in " << whole.toStdString();
        }
    }

    // Draws the preview again without changing the sign: a character typed and taken back.
    void redraw()
    {
        typeInto(form->memo, QStringLiteral("!"));
        QTest::keyClick(form->memo, Qt::Key_Backspace);
    }

    QString exportFile(const QString& name, int width)
    {
        form->SpinEdit2->setValue(width);
        const QString path = out.filePath(name);
        dialogs->saveNames.push_back(path);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
        return path;
    }

    static QImage render(const QString& program, const QStringList& arguments, const QString& png)
    {
        QProcess p;
        p.start(program, arguments);
        EXPECT_TRUE(p.waitForFinished(-1));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        // Onto white, as a page is seen.
        QImage page = QImage(png).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QImage white(page.size(), QImage::Format_RGB32);
        white.fill(Qt::white);
        QPainter painter(&white);
        painter.drawImage(0, 0, page);
        return white;
    }

    QTemporaryDir out;
};

// A PDF or SVG is rendered by another program (poppler's own rasteriser, librsvg through cairo):
// the same file gives the same picture on the same release, but their antialiasing rounds by a
// few levels differently with the processor's code path (pixman chooses its SIMD routines at
// run time, and floating point with or without fused multiply-add). A moved edge, a changed
// colour or a line of text off its place differs by far more than that.
constexpr int kRenderedTolerance = 8;

TEST_P(GoldenSignTest, TheSignIsDrawnAsBefore)
{
#if defined(_WIN32)
    // tests/windows/compare_signs.sh compares the Windows tool's signs with the Linux build's.
    GTEST_SKIP() << "the golden pictures hold text as Linux's font rasteriser draws it, and their PDF and SVG "
                    "are read by Debian's programs";
#endif
    const Golden& g = GetParam();
    Sign sign = g.sign;
    sign.format = 3; // PNG
    compose(sign);

    check(form->Image1->surface().image(), name("preview"));
    EXPECT_EQ(form->Image1->surface().width(), kPreviewWidth);
    EXPECT_EQ(form->Image1->surface().height(), kPreviewHeight);
    form->Image1->setPixelRatio(2.0);
    redraw();
    ASSERT_NE(form->Image1->sharpSurface(), nullptr);
    check(form->Image1->sharpSurface()->image(), name("sharp"));
    form->Image1->setPixelRatio(1.0);
    redraw();

    const QImage small(exportFile(QStringLiteral("maly.png"), kSmallWidth));
    EXPECT_EQ(small.width(), kSmallWidth);
    check(small, name("500"));
    if (g.outputs & Wide)
        checkWide(QImage(exportFile(QStringLiteral("velky.png"), kWideWidth)), name("2480"));

    if (g.outputs & Pdf) {
        chooseItem(form->ComboBox2, 4);
        const QString pdf = exportFile(QStringLiteral("tabelka.pdf"), kVectorWidthMm);
        const QString png = out.filePath(QStringLiteral("pdf"));
        check(render(QStringLiteral("/usr/bin/pdftoppm"),
                     {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-scale-to-x"),
                      QString::number(kSmallWidth), QStringLiteral("-scale-to-y"), QStringLiteral("-1"), pdf, png},
                     png + QStringLiteral(".png")),
              name("pdf"), kRenderedTolerance);
    }
    if (g.outputs & Svg) {
        chooseItem(form->ComboBox2, 5);
        const QString svg = exportFile(QStringLiteral("tabelka.svg"), kVectorWidthMm);
        const QString png = out.filePath(QStringLiteral("svg.png"));
        check(render(QStringLiteral("/usr/bin/rsvg-convert"),
                     {QStringLiteral("-w"), QString::number(kSmallWidth), QStringLiteral("-o"), png, svg}, png),
              name("svg"), kRenderedTolerance);
    }
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Signs, GoldenSignTest, ::testing::ValuesIn(goldens()),
                         [](const ::testing::TestParamInfo<Golden>& info) {
                             return std::string(info.param.sign.name);
                         });

} // namespace
