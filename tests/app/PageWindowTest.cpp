// The way to print from the window: the resolution bitmaps carry and the "Stránka…" dialog.
#include "WindowFixture.h"

#include "app/PageDialog.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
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
    // 500 x 705 pixels at 300 dpi are 4.23 x 5.97 cm.
    EXPECT_EQ(form->PhysicalSizeLabel->text(), QStringLiteral("4,2 × 6,0 cm při 300 dpi"));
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
    EXPECT_EQ(form->PhysicalSizeLabel->text(), QStringLiteral("8,5 × 11,9 cm při 150 dpi"));
    form->SpinEdit2->setValue(2480);
    EXPECT_EQ(form->SpinEdit3->value(), 3498);
    EXPECT_EQ(form->PhysicalSizeLabel->text(), QStringLiteral("42,0 × 59,2 cm při 150 dpi"));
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
    EXPECT_EQ(form->PhysicalSizeLabel->text(), QStringLiteral("GIF rozlišení neukládá"));
    chooseItem(form->ComboBox2, 3);
    QTest::mouseClick(form->PageButton, Qt::LeftButton); // no script: cancelled
    EXPECT_EQ(dialogs->dialogsRun, 2);
    EXPECT_EQ(form->PhysicalSizeLabel->text(), QStringLiteral("42,0 × 59,2 cm při 150 dpi"));
}

TEST_F(PageWindowTest, TheResolutionIsPartOfTheSignFile)
{
    setPage([](PageDialog& page) { page.DpiEdit->setValue(600); });
    const QString file = outDir.filePath(QStringLiteral("s.tabelka"));
    dialogs->saveNames.push_back(file);
    form->SignSaveAsClick(nullptr);
    ASSERT_TRUE(QFileInfo::exists(file));
    form->SignNewClick(nullptr);
    EXPECT_EQ(form->PhysicalSizeLabel->text(), QStringLiteral("4,2 × 6,0 cm při 300 dpi"));
    ASSERT_TRUE(form->openSignFile(file));
    EXPECT_EQ(form->PhysicalSizeLabel->text(), QStringLiteral("2,1 × 3,0 cm při 600 dpi"));
}

} // namespace
