// The way to print from the window: the resolution bitmaps carry and the "Stránka…" dialog.
#include "WindowFixture.h"

#include "app/PageDialog.h"
#include "support/DebianTools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>

namespace {

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The resolution identify reads from the file, in dots per inch.
QString identifiedDpi(const QString& file)
{
    return run(QStringLiteral("/usr/bin/identify"),
               {QStringLiteral("-units"), QStringLiteral("PixelsPerInch"), QStringLiteral("-format"),
                QStringLiteral("%[fx:round(resolution.x)] %[fx:round(resolution.y)]"), file});
}

class PageWindowTest : public WindowTest {
protected:
    // The size line as its tooltip holds it whole, without how far the sign reads.
    QString sizeLine() const { return form->PhysicalSizeLabel->toolTip().section(QStringLiteral("; "), 0, 0); }
    void SetUp() override
    {
        openWindowWithWidePictureAndText();
        chooseRow(0);
    }
    // Runs "Stránka…" with `script` filling its fields; the dialog is accepted.
    void setPage(const std::function<void(PageDialog&)>& script)
    {
        dialogs->dialogScript = [&](QDialog& dialog) {
            auto* page = dynamic_cast<PageDialog*>(&dialog);
            EXPECT_NE(page, nullptr);
            if (!page)
                return false;
            script(*page);
            return true;
        };
        QTest::mouseClick(form->PageButton, Qt::LeftButton);
        dialogs->dialogScript = nullptr;
    }
    QString exportAs(int formatItem, const QString& name)
    {
        chooseItem(form->ComboBox2, formatItem);
        const QString file = outDir.filePath(name);
        dialogs->saveNames.push_back(file);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
        return file;
    }
    QTemporaryDir outDir;
};

TEST_F(PageWindowTest, BitmapsCarryTheirResolutionAndTheWindowSaysTheirSizeOnPaper)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    // 500 x 705 pixels at 300 dpi are 4.23 x 5.97 cm.
    EXPECT_EQ(sizeLine(), QStringLiteral("4,2 × 6,0 cm při 300 dpi"));
    // The line itself says the size and how far it reads; the resolution is in its tooltip.
    EXPECT_TRUE(form->PhysicalSizeLabel->text().startsWith(QStringLiteral("4,2 × 6,0 cm, čitelné z ")))
        << form->PhysicalSizeLabel->text().toStdString();
    EXPECT_TRUE(form->PhysicalSizeLabel->isVisible());
    // In the group's title row, clear of the fields and of the group's own title.
    EXPECT_LT(form->PhysicalSizeLabel->geometry().bottom(), form->SpinEdit2->y());
    EXPECT_LT(form->PageButton->geometry().bottom(), form->ComboBox2->y());
    EXPECT_LE(form->PageButton->geometry().right(), form->GroupBox4->width());

    const struct {
        int item;
        const char* name;
    } kFormats[] = {{0, "a.bmp"}, {1, "a.jpg"}, {3, "a.png"}};
    for (const auto& f : kFormats)
        EXPECT_EQ(identifiedDpi(exportAs(f.item, QLatin1String(f.name))), QStringLiteral("300 300")) << f.name;
    // pngcheck reads the chunk itself: 300 dpi is 11811 pixels per metre.
    EXPECT_TRUE(run(QStringLiteral("/usr/bin/pngcheck"), {QStringLiteral("-v"), outDir.filePath("a.png")})
                    .contains(QStringLiteral("11811x11811 pixels/meter")));

    // Another resolution: the label follows the size and the resolution, and the files carry it.
    setPage([](PageDialog& page) { page.DpiEdit->setValue(150); });
    EXPECT_EQ(sizeLine(), QStringLiteral("8,5 × 11,9 cm při 150 dpi"));
    form->SpinEdit2->setValue(2480);
    EXPECT_EQ(form->SpinEdit3->value(), 3498);
    EXPECT_EQ(sizeLine(), QStringLiteral("42,0 × 59,2 cm při 150 dpi"));
    for (const auto& f : kFormats)
        EXPECT_EQ(identifiedDpi(exportAs(f.item, QStringLiteral("b") + QLatin1String(f.name).mid(1))),
                  QStringLiteral("150 150"))
            << f.name;
    // The JPEG's own JFIF header, as libjpeg's djpeg reads it (density unit 1: dots per inch).
    QProcess djpeg;
    djpeg.start(QStringLiteral("/usr/bin/djpeg"), {QStringLiteral("-verbose"), QStringLiteral("-outfile"),
                                                   QStringLiteral("/dev/null"), outDir.filePath("b.jpg")});
    ASSERT_TRUE(djpeg.waitForFinished(60000));
    EXPECT_TRUE(djpeg.readAllStandardError().contains("density 150x150  1"));

    // A GIF has no resolution to carry, and a cancelled dialog changes nothing.
    chooseItem(form->ComboBox2, 2);
    EXPECT_EQ(sizeLine(), QStringLiteral("GIF rozlišení neukládá"));
    chooseItem(form->ComboBox2, 3);
    QTest::mouseClick(form->PageButton, Qt::LeftButton); // no script: cancelled
    EXPECT_EQ(dialogs->dialogsRun, 2);
    EXPECT_EQ(sizeLine(), QStringLiteral("42,0 × 59,2 cm při 150 dpi"));
}

TEST_F(PageWindowTest, TheResolutionIsPartOfTheSignFile)
{
    setPage([](PageDialog& page) { page.DpiEdit->setValue(600); });
    const QString file = outDir.filePath(QStringLiteral("s.tabelka"));
    dialogs->saveNames.push_back(file);
    form->SignSaveAsClick(nullptr);
    ASSERT_TRUE(QFileInfo::exists(file));
    form->SignNewClick(nullptr);
    EXPECT_EQ(sizeLine(), QStringLiteral("4,2 × 6,0 cm při 300 dpi"));
    ASSERT_TRUE(form->openSignFile(file));
    EXPECT_EQ(sizeLine(), QStringLiteral("2,1 × 3,0 cm při 600 dpi"));
}

// pdfinfo's words for the file.
QString pdfInfo(const QString& pdf) { return run(QStringLiteral("/usr/bin/pdfinfo"), {QStringLiteral("-box"), pdf}); }

TEST_F(PageWindowTest, PdfAndPrintTakeARealPaperAndTheSignSitsInsideItsMargin)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    chooseItem(form->ComboBox2, 4); // PDF
    EXPECT_EQ(sizeLine(), QStringLiteral("Stránka velikosti tabelky"));
    setPage([](PageDialog& page) {
        // The orientation and margin belong to a paper.
        EXPECT_FALSE(page.MarginEdit->isEnabled());
        page.PaperBox->setCurrentIndex(static_cast<int>(Paper::A4));
        EXPECT_TRUE(page.MarginEdit->isEnabled());
        EXPECT_TRUE(page.FitCheckBox->isChecked());
        page.MarginEdit->setValue(15);
    });
    EXPECT_EQ(sizeLine(), QStringLiteral("A4 na výšku, okraj 15 mm"));
    const QString pdf = exportAs(4, QStringLiteral("a4.pdf"));
    EXPECT_TRUE(
        pdfInfo(pdf).contains(QRegularExpression(QStringLiteral("Page size:\\s+595.276 x 841.89 pts \\(A4\\)"))));
    // The sign is 180 mm wide, from 15 mm in: pdftotext finds the text on the page's middle.
    EXPECT_TRUE(
        run(QStringLiteral("/usr/bin/pdftotext"), {pdf, QStringLiteral("-")}).contains(QStringLiteral("Pozor")));

    // Printing starts on the same paper, and to a PDF file it is that paper exactly.
    dialogs->printFile = outDir.filePath(QStringLiteral("print.pdf"));
    QTest::mouseClick(form->Button8, Qt::LeftButton);
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dialogs->printStart.pageSize().id(), QPageSize::A4);
    EXPECT_TRUE(
        pdfInfo(dialogs->printFile).contains(QRegularExpression(QStringLiteral("Page size:\\s+595.276 x 841.89 pts"))));
    EXPECT_NEAR(dialogs->printedMillimetres.width(), 180, 0.01);

    // Landscape: the page turns and the sign fills its height.
    setPage([](PageDialog& page) { page.LandscapeButton->setChecked(true); });
    dialogs->printFile = outDir.filePath(QStringLiteral("wide.pdf"));
    QTest::mouseClick(form->Button8, Qt::LeftButton);
    EXPECT_TRUE(
        pdfInfo(dialogs->printFile).contains(QRegularExpression(QStringLiteral("Page size:\\s+841.89 x 595.276 pts"))));
    EXPECT_NEAR(dialogs->printedMillimetres.height(), 180, 0.01);
}

TEST_F(PageWindowTest, ASheetOfCopiesWithCropMarksFromTheWindow)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    chooseItem(form->ComboBox2, 4);
    form->SpinEdit2->setValue(60); // 60 x 85 mm
    ASSERT_EQ(form->SpinEdit3->value(), 85);
    setPage([](PageDialog& page) {
        page.PaperBox->setCurrentIndex(static_cast<int>(Paper::A4));
        page.LandscapeButton->setChecked(true);
        page.MarginEdit->setValue(5);
        page.CropMarksCheckBox->setChecked(true);
        page.CopiesEdit->setValue(8);
        EXPECT_FALSE(page.FitCheckBox->isEnabled()) << "a sheet is of the size in millimetres";
        EXPECT_TRUE(page.GapEdit->isEnabled());
    });
    const QString pdf = exportAs(4, QStringLiteral("arch.pdf"));
    const QString info = pdfInfo(pdf);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\n")))) << info.toStdString();
    // Four by two signs of 60 x 85 mm: the trimmed area is 240 x 170 mm, 680.3 x 481.9 points.
    const QRegularExpressionMatch trim =
        QRegularExpression(QStringLiteral("TrimBox:\\s+([\\d.]+)\\s+([\\d.]+)\\s+([\\d.]+)\\s+([\\d.]+)")).match(info);
    ASSERT_TRUE(trim.hasMatch()) << info.toStdString();
    EXPECT_NEAR(trim.captured(3).toDouble() - trim.captured(1).toDouble(), 240 * 72 / 25.4, 0.01);
    EXPECT_NEAR(trim.captured(4).toDouble() - trim.captured(2).toDouble(), 170 * 72 / 25.4, 0.01);
    EXPECT_EQ(run(QStringLiteral("/usr/bin/pdftotext"), {pdf, QStringLiteral("-")}).count(QStringLiteral("Pozor")), 8);
    // All of it is kept with the sign.
    const QString file = outDir.filePath(QStringLiteral("arch.tabelka"));
    dialogs->saveNames.push_back(file);
    form->SignSaveAsClick(nullptr);
    form->SignNewClick(nullptr);
    ASSERT_TRUE(form->openSignFile(file));
    chooseItem(form->ComboBox2, 4);
    EXPECT_EQ(sizeLine(), QStringLiteral("A4 na šířku, okraj 5 mm, 8 ks, spadávka 3 mm se značkami"));
}

TEST_F(PageWindowTest, AnSvgCanHaveItsTextAsOutlines)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    const QString asText = exportAs(5, QStringLiteral("text.svg"));
    setPage([](PageDialog& page) { page.OutlinesCheckBox->setChecked(true); });
    const QString outlined = exportAs(5, QStringLiteral("outlined.svg"));
    auto bytes = [](const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return f.readAll();
    };
    EXPECT_TRUE(bytes(asText).contains("<text"));
    EXPECT_FALSE(bytes(outlined).contains("<text"));
    // The PDF keeps its text, with the font embedded.
    const QString pdf = exportAs(4, QStringLiteral("text.pdf"));
    EXPECT_TRUE(
        run(QStringLiteral("/usr/bin/pdftotext"), {pdf, QStringLiteral("-")}).contains(QStringLiteral("Pozor")));
}

TEST_F(PageWindowTest, TheDialogSaysTheSizeOnPaperAndAFieldOutOfUseShowsNoTick)
{
    dialogs->dialogScript = [&](QDialog& dialog) {
        auto& page = dynamic_cast<PageDialog&>(dialog);
        page.PaperBox->setCurrentIndex(static_cast<int>(Paper::A4));
        // 210 x 296 mm made as large as fits inside A4's 10 mm margin: 190 wide.
        EXPECT_TRUE(page.FitCheckBox->isChecked());
        EXPECT_EQ(page.SignSizeLabel->text(), QStringLiteral("190 × 268 mm"));
        // At its own size it is wider than the room, and the dialog says so.
        page.FitCheckBox->setChecked(false);
        EXPECT_TRUE(page.SignSizeLabel->text().contains(QStringLiteral("nevejde")))
            << page.SignSizeLabel->text().toStdString();
        page.FitCheckBox->setChecked(true);
        page.PaperBox->setCurrentIndex(static_cast<int>(Paper::A3));
        // A sheet of copies is never fitted: the box is greyed and unticked, with the reason.
        page.CopiesEdit->setValue(4);
        EXPECT_FALSE(page.FitCheckBox->isEnabled());
        EXPECT_FALSE(page.FitCheckBox->isChecked());
        EXPECT_FALSE(page.FitCheckBox->toolTip().isEmpty());
        EXPECT_EQ(page.SignSizeLabel->text(), QStringLiteral("210 × 296 mm, 1 ks na stránku"));
        EXPECT_TRUE(page.setup().fitPaper) << "the choice is kept";
        page.CopiesEdit->setValue(1);
        EXPECT_TRUE(page.FitCheckBox->isChecked());
        page.PaperBox->setCurrentIndex(static_cast<int>(Paper::SignSize));
        EXPECT_FALSE(page.FitCheckBox->isChecked());
        EXPECT_EQ(page.SignSizeLabel->text(), QStringLiteral("210 × 296 mm"));
        return false;
    };
    chooseItem(form->ComboBox2, static_cast<int>(ExportFormat::Pdf));
    QTest::mouseClick(form->PageButton, Qt::LeftButton);
    EXPECT_EQ(dialogs->dialogsRun, 1);
}

} // namespace
