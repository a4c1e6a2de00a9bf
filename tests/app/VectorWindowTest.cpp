// PDF and SVG from the window: the size fields in millimetres, the export, and printing.
#include "WindowFixture.h"
#include "support/ImageCompare.h"

#include "export/VectorExport.h"
#include "support/DebianTools.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

namespace {

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// pdfinfo's page size in millimetres.
QSizeF pageMillimetres(const QString& pdf)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
                                          .match(run(QStringLiteral("/usr/bin/pdfinfo"), {pdf}));
    if (!m.hasMatch())
        return {};
    return {m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72};
}

class VectorWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        openWindowWithWidePictureAndText();
        chooseRow(0);
        out = outDir.path() + QLatin1Char('/');
    }
    QTemporaryDir outDir;
    QString out;
};

TEST_F(VectorWindowTest, WithPdfOrSvgTheFieldsAreMillimetresAndThePixelsComeBack)
{
    typeNumber(form->SpinEdit2, QStringLiteral("1000"));
    ASSERT_EQ(form->SpinEdit3->value(), 1411);

    for (int item : {4, 5}) {
        chooseItem(form->ComboBox2, item);
        EXPECT_EQ(form->SpinEdit2->value(), 210) << "A4 to start with";
        EXPECT_EQ(form->SpinEdit3->value(), 296);
        for (const QLabel* unit : {form->WidthUnitLabel, form->HeightUnitLabel}) {
            EXPECT_EQ(unit->text(), QStringLiteral("mm"));
            EXPECT_TRUE(unit->isVisible());
        }
        EXPECT_LE(form->SpinEdit2->geometry().right(), form->WidthUnitLabel->x()) << "the unit beside the field";
        EXPECT_EQ(dialogs->lastSaveFilter, QString()); // no dialog yet
    }
    // Linked in the sign's proportion, from 10 mm up to A0.
    const struct {
        bool width;
        const char* typed;
        int w, h;
    } kCases[] = {{true, "420", 420, 592},
                  {true, "5", 10, 14},
                  {true, "2000", 841, 1186},
                  {false, "1189", 841, 1186},
                  {false, "141", 100, 141}};
    for (const auto& c : kCases) {
        typeNumber(c.width ? form->SpinEdit2 : form->SpinEdit3, QString::fromLatin1(c.typed));
        EXPECT_EQ(form->SpinEdit2->value(), c.w) << c.typed;
        EXPECT_EQ(form->SpinEdit3->value(), c.h) << c.typed;
    }

    chooseItem(form->ComboBox2, 3); // PNG
    EXPECT_EQ(form->SpinEdit2->value(), 1000);
    EXPECT_EQ(form->SpinEdit3->value(), 1411);
    EXPECT_FALSE(form->WidthUnitLabel->isVisible());
    EXPECT_FALSE(form->HeightUnitLabel->isVisible());
    EXPECT_EQ(form->SpinEdit2->width(), 57) << "the window's layout of the pixels";
    chooseItem(form->ComboBox2, 4); // the millimetres last set are kept too
    EXPECT_EQ(form->SpinEdit2->value(), 100);
    EXPECT_EQ(form->SpinEdit3->value(), 141);
}

TEST_F(VectorWindowTest, ASignSavedWithPdfOpensWithItsMillimetresAndItsPixels)
{
    typeNumber(form->SpinEdit2, QStringLiteral("1000"));
    chooseItem(form->ComboBox2, 4);
    typeNumber(form->SpinEdit2, QStringLiteral("420"));
    dialogs->saveNames.push_back(out + QStringLiteral("a3.tabelka"));
    QTest::keyClick(form->memo, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();

    // Another sign in between, in pixels and at another size.
    form.reset();
    openWindow();
    typeNumber(form->SpinEdit2, QStringLiteral("300"));
    dialogs->saveChangesAnswers.push_back(SaveChanges::Discard);
    dialogs->openNames.push_back(out + QStringLiteral("a3.tabelka"));
    QTest::keyClick(form->memo, Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(form->ComboBox2->currentText(), QStringLiteral("PDF"));
    EXPECT_EQ(form->SpinEdit2->value(), 420);
    EXPECT_EQ(form->SpinEdit3->value(), 592);
    EXPECT_TRUE(form->WidthUnitLabel->isVisible());
    EXPECT_FALSE(form->windowTitle().endsWith(QLatin1Char('*'))) << "opened as saved";
    chooseItem(form->ComboBox2, 3); // the sign's pixels come back with a bitmap format
    EXPECT_EQ(form->SpinEdit2->value(), 1000);
    EXPECT_EQ(form->SpinEdit3->value(), 1411);
}

TEST_F(VectorWindowTest, ANewUserExportsAnA4Pdf)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    chooseItem(form->ComboBox2, 4);
    dialogs->saveNames.push_back(out + QStringLiteral("tabelka"));
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialogs->lastSaveFilter, QStringLiteral("Tabelka PDF|*.pdf"));
    const QString pdf = out + QStringLiteral("tabelka.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QSizeF mm = pageMillimetres(pdf);
    EXPECT_NEAR(mm.width(), 210, 0.4);
    EXPECT_NEAR(mm.height(), 296, 0.4);
    EXPECT_TRUE(run(QStringLiteral("/usr/bin/pdftotext"), {pdf, QStringLiteral("-")})
                    .simplified()
                    .contains(QStringLiteral("Pozor vstup zakázán")));
    // The window's picture is not replaced by a vector export.
    EXPECT_EQ(form->PictureBitmap->width(), 246);

    chooseItem(form->ComboBox2, 5);
    dialogs->saveNames.push_back(out + QStringLiteral("tabelka"));
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
    run(QStringLiteral("/usr/bin/xmllint"), {QStringLiteral("--noout"), out + QStringLiteral("tabelka.svg")});
}

TEST_F(VectorWindowTest, PrintingDrawsTheSignCentredAndFittedOnThePaper)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    ASSERT_TRUE(form->Button8->isEnabled());
    EXPECT_EQ(form->Button8->text(), QStringLiteral("Tisk…"));
    for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        const QString pdf = out + QStringLiteral("tisk%1.pdf").arg(int(orientation));
        dialogs->printFile = pdf;
        dialogs->printOrientation = orientation;
        QTest::mouseClick(form->Button8, Qt::LeftButton);
        ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
        const QSizeF paper = pageMillimetres(pdf);
        const QSizeF expectedPaper = orientation == QPageLayout::Portrait ? QSizeF(210, 297) : QSizeF(297, 210);
        EXPECT_NEAR(paper.width(), expectedPaper.width(), 0.5);
        EXPECT_NEAR(paper.height(), expectedPaper.height(), 0.5);
        EXPECT_TRUE(
            run(QStringLiteral("/usr/bin/pdftotext"), {pdf, QStringLiteral("-")}).contains(QStringLiteral("zakázán")));

        // The sign keeps its proportion and fills the printable area one way.
        const QSizeF printed = dialogs->printedMillimetres;
        EXPECT_NEAR(printed.height() / printed.width(), 296.0 / 210, 0.002);
        EXPECT_TRUE(printed.width() <= paper.width() && printed.height() <= paper.height());
        EXPECT_GT(std::max(printed.width() / paper.width(), printed.height() / paper.height()), 0.85);

        // Centred: the green band's left and right margins on the rendered page are equal.
        const QString prefix = out + QStringLiteral("tisk");
        run(QStringLiteral("/usr/bin/pdftoppm"), {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"),
                                                  QStringLiteral("-singlefile"), pdf, prefix});
        const QImage page(prefix + QStringLiteral(".png"));
        ASSERT_FALSE(page.isNull());
        int left = -1, right = -1;
        const int y = page.height() - page.height() * (orientation == QPageLayout::Portrait ? 15 : 10) / 100;
        for (int x = 0; x < page.width(); ++x)
            if (qGreen(page.pixel(x, y)) > qRed(page.pixel(x, y)) + 40) {
                if (left < 0)
                    left = x;
                right = x;
            }
        ASSERT_GE(left, 0) << "no band at row " << y;
        EXPECT_NEAR(left, page.width() - 1 - right, 1);
    }
    EXPECT_EQ(dialogs->printPreviews, 2);
}

// The working folder, another one for as long as this lives.
class WorkingFolder {
public:
    explicit WorkingFolder(const QString& path) : before_(QDir::currentPath()) { EXPECT_TRUE(QDir::setCurrent(path)); }
    ~WorkingFolder() { QDir::setCurrent(before_); }

private:
    QString before_;
};

// The page as pdftoppm sees it, at a low resolution.
QImage printedPage(const QString& pdf)
{
    const QString prefix = pdf + QStringLiteral("-strana");
    run(QStringLiteral("/usr/bin/pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

int pixelsNear(const QImage& image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                     std::abs(c.blue() - colour.blue()) <
                 40;
        }
    return n;
}

// A sign opened from its file prints with the picture it carries, wherever the program was
// started: nothing looks for the picture under its bare name in the working folder.
TEST_F(VectorWindowTest, ASignOpenedFromItsFilePrintsThePictureItCarries)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    {
        QFile svg(pictures.filePath(QStringLiteral("modry.svg")));
        ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
        svg.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                  R"(<rect x="10" y="30" width="80" height="40" fill="#2838dc"/></svg>)");
    }
    form->pictureFolderChanged();
    QTemporaryDir elsewhere;
    const struct {
        const char* picture;
        QColor colour; // of the picture, found nowhere else on the sign
    } cases[] = {{"wide.png", QColor(200, 30, 30)}, {"modry.svg", QColor(0x28, 0x38, 0xdc)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        const QString name = QString::fromLatin1(c.picture);
        choose(name);
        ASSERT_TRUE(form->PictureFile.endsWith(name));
        dialogs->printFile = out + name + QStringLiteral("-ze-souboru.pdf");
        QTest::keyClick(form->memo, Qt::Key_P, Qt::ControlModifier);
        const QImage fromFile = printedPage(dialogs->printFile);
        ASSERT_GT(pixelsNear(fromFile, c.colour), 100) << "the picture is printed";

        const QString sign = out + name + QStringLiteral(".tabelka");
        dialogs->saveNames.push_back(sign);
        QTest::keyClick(form->memo, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_TRUE(QFileInfo(sign).isFile());

        // Started again from a folder that holds no picture, with the sign named on opening.
        form.reset();
        WorkingFolder working(elsewhere.path());
        openWindow();
        dialogs->openNames.push_back(sign);
        QTest::keyClick(form->memo, Qt::Key_O, Qt::ControlModifier);
        ASSERT_EQ(form->PictureFile.toStdString(), name.toStdString());
        dialogs->printFile = out + name + QStringLiteral("-z-tabelky.pdf");
        QTest::keyClick(form->memo, Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(dialogs->printPreviews, 1);
        EXPECT_TRUE(imagesEqual(printedPage(dialogs->printFile), fromFile, QStringLiteral("printed-") + name));
    }
}

} // namespace
