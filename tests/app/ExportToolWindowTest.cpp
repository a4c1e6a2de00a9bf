// tabelky-export makes the window's files: for a few signs, the real window is driven through
// its controls and exports with its save button, the program is started with the same settings
// as options, and the two files must be the same bytes. The program's preview must be the
// window's preview, pixel for pixel.

#include "ComposedSign.h"

#include "support/Files.h"
#include "support/ImageCompare.h"

namespace {

class ExportToolWindowTest : public ComposingWindowTest, public ::testing::WithParamInterface<Sign> {
protected:
    // The window's folder holds the sign's picture.
    void SetUp() override
    {
        providePicture(GetParam());
        openWindow();
    }

    static int runTool(const QStringList& arguments, QByteArray* err) { return runExportTool(arguments, err); }

    QTemporaryDir out;
};

TEST_P(ExportToolWindowTest, ProgramWritesTheWindowsFile)
{
    const Sign& s = GetParam();
    compose(s);
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(form->Button2->isEnabled());
    if (s.capitals) {
        ASSERT_EQ(form->memo->toPlainText(), QString::fromUtf8(s.text).toUpper()) << "the box shows capitals";
    }
    const QStringList windowLines = form->memo->displayedLines();
    const QImage windowPreview = form->Image1->surface().image().copy();

    // The window's export, through its save button.
    dialogs->saveNames.push_back(out.filePath(QStringLiteral("window")));
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    static const char* const kExtensions[] = {".bmp", ".jpg", ".gif", ".png"};
    const QString windowFile = out.filePath(QStringLiteral("window") + QLatin1String(kExtensions[s.format]));
    const QByteArray windowBytes = fileBytes(windowFile);
    ASSERT_FALSE(windowBytes.isEmpty()) << windowFile.toStdString();

    // The program with the same settings.
    const QString toolName = out.filePath(QStringLiteral("tool"));
    QByteArray err;
    ASSERT_EQ(runTool(toolOptions(s, pictures.path()) << toolName, &err), 0) << err.toStdString();
    const QString toolFile = toolName + QLatin1String(kExtensions[s.format]);
    const QByteArray toolBytes = fileBytes(toolFile);
    if (toolBytes != windowBytes) {
        // Show where they differ before failing.
        EXPECT_TRUE(imagesEqual(QImage(toolFile), QImage(windowFile), QStringLiteral("tool-export-%1").arg(s.name)));
        FAIL() << "the files differ; the window's text lines: "
               << windowLines.join(QStringLiteral(" | ")).toStdString();
    }

    // The program's preview, against the window's preview surface.
    const QString previewFile = out.filePath(QStringLiteral("preview.bmp"));
    ASSERT_EQ(runTool(toolOptions(s, pictures.path()) << QStringLiteral("--preview") << QStringLiteral("--format")
                                                      << QStringLiteral("bmp") << previewFile,
                      &err),
              0)
        << err.toStdString();
    EXPECT_TRUE(imagesEqual(QImage(previewFile), windowPreview, QStringLiteral("tool-preview-%1").arg(s.name)));
}

Sign plain()
{
    Sign s;
    s.name = "plain";
    s.text = "Dobrý den";
    return s;
}

Sign prohibition()
{
    Sign s;
    s.name = "prohibition";
    s.frame = 1;
    s.picture = "zakaz-koureni.svg";
    s.steps = {negative(), turn(90)};
    s.text = "Kouření a manipulace s otevřeným ohněm v celém areálu přísně zakázány";
    s.capitals = true;
    s.width = 400;
    s.format = 3;
    return s;
}

Sign warning()
{
    Sign s;
    s.name = "warning";
    s.frame = 3;
    s.background = 4;
    s.picture = "vybuch.png";
    s.steps = {mirrorY(), turn(180)};
    s.pictureSize = 120;
    s.text = "Pozor!\nVýbušné látky\n\nnepovolaným vstup zakázán";
    s.textSize = 20;
    s.textColor = Color{0x00FFFF};
    s.height = 347;
    s.format = 2;
    return s;
}

Sign mandatory()
{
    Sign s;
    s.name = "mandatory";
    s.frame = 2;
    s.picture = "ochrana-rukou.svg";
    s.transparent = Color{0x000000};
    s.steps = {negative(), mirrorX(), turn(270)};
    s.pictureSize = 70;
    s.text = "Používejte\nochranné rukavice";
    s.capitals = true;
    s.width = 600;
    s.format = 1;
    s.quality = 75;
    return s;
}

Sign framelessWide()
{
    Sign s;
    s.name = "frameless";
    s.background = 0;
    s.picture = "nouzovy-vychod.gif";
    s.steps = {mirrorY()};
    s.text = "Nouzový východ";
    s.textSize = 40;
    s.width = 1000;
    s.format = 0;
    return s;
}

INSTANTIATE_TEST_SUITE_P(Signs, ExportToolWindowTest,
                         ::testing::Values(plain(), prohibition(), warning(), mandatory(), framelessWide()),
                         [](const ::testing::TestParamInfo<Sign>& info) { return std::string(info.param.name); });

} // namespace
