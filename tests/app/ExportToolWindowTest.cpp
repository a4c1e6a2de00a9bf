// tabelky-export makes the window's files: for a few signs, the real window is driven through
// its controls and exports with its save button, the program is started with the same settings
// as options, and the two files must be the same bytes. The program's preview must be the
// window's preview, pixel for pixel.

#include "WindowFixture.h"

#include "support/Files.h"
#include "support/ImageCompare.h"

#include <QCheckBox>
#include <QFile>
#include <QListWidgetItem>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <optional>

namespace {

// The shipped pictograms are SVG; the same drawings as bitmaps are test fixtures.
QString pictureSource(const char* name)
{
    const QString file = QString::fromLatin1(name);
    return (file.endsWith(QLatin1String(".svg")) ? QStringLiteral(TABELKY_SOURCE_DIR "/tabelky/")
                                                 : QStringLiteral(TABELKY_FIXTURES_DIR "/pictograms/")) +
           file;
}

struct Sign {
    const char* name;
    int frame = 0;       // item of the frame choice
    int background = -1; // item of the background list; -1: the frame's own
    const char* picture = nullptr;
    std::optional<Color> transparent;
    bool negative = false;
    bool mirrorX = false;
    bool mirrorY = false;
    int turn = 0;
    int pictureSize = 100;
    const char* text = ""; // "\n" is a press of Enter
    bool capitals = false;
    int textSize = 15;
    std::optional<Color> textColor;
    int width = 0;  // typed export width; 0: not typed
    int height = 0; // typed export height; 0: not typed
    int format = 0; // item of the format list
    int quality = 90;
};

void PrintTo(const Sign& s, std::ostream* os) { *os << s.name; }

QString hex(Color c) { return QString::asprintf("#%02X%02X%02X", colorRed(c), colorGreen(c), colorBlue(c)); }

// The same settings as the program's options; the picture lies in `folder`.
QStringList toolOptions(const Sign& s, const QString& folder)
{
    static const char* const kFrames[] = {"bez-ramecku", "zakaz", "prikaz", "vystraha"};
    static const char* const kBackgrounds[] = {"bila", "cervena", "oranzova", "zluta", "modra", "zelena"};
    static const char* const kFormats[] = {"bmp", "jpg", "gif", "png"};
    QStringList a{QStringLiteral("--frame"), QString::fromLatin1(kFrames[s.frame])};
    if (s.background >= 0)
        a << QStringLiteral("--background") << QString::fromLatin1(kBackgrounds[s.background]);
    if (s.picture)
        a << QStringLiteral("--picture") << folder + QLatin1Char('/') + QString::fromLatin1(s.picture);
    if (s.transparent)
        a << QStringLiteral("--transparent") << hex(*s.transparent);
    if (s.negative)
        a << QStringLiteral("--negative");
    if (s.mirrorX)
        a << QStringLiteral("--mirror-x");
    if (s.mirrorY)
        a << QStringLiteral("--mirror-y");
    if (s.turn)
        a << QStringLiteral("--turn") << QString::number(s.turn);
    a << QStringLiteral("--picture-size") << QString::number(s.pictureSize);
    // Line breaks as the two characters a shell user types.
    a << QStringLiteral("--text") << QString::fromUtf8(s.text).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    if (s.capitals)
        a << QStringLiteral("--capitals");
    a << QStringLiteral("--text-size") << QString::number(s.textSize);
    if (s.textColor)
        a << QStringLiteral("--text-color") << hex(*s.textColor);
    if (s.width)
        a << QStringLiteral("--width") << QString::number(s.width);
    if (s.height)
        a << QStringLiteral("--height") << QString::number(s.height);
    a << QStringLiteral("--format") << QString::fromLatin1(kFormats[s.format]);
    a << QStringLiteral("--quality") << QString::number(s.quality);
    return a;
}

class ExportToolWindowTest : public WindowTest, public ::testing::WithParamInterface<Sign> {
protected:
    // The window's folder holds the sign's picture.
    void SetUp() override
    {
        if (const char* picture = GetParam().picture) {
            ASSERT_TRUE(QFile::copy(pictureSource(picture), pictures.filePath(QString::fromLatin1(picture))));
        }
        openWindow();
    }

    void choosePicture(const QString& name)
    {
        choose(name);
        ASSERT_EQ(form->PictureFile, pictures.filePath(name));
    }

    void pressWith(QRadioButton* choice, QPushButton* button)
    {
        clickButton(choice);
        ASSERT_TRUE(choice->isChecked());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Sets the sign up as a user would, the picture operations in the order the export repeats
    // them, so that the preview shows the picture as the file will.
    void compose(const Sign& s)
    {
        if (s.frame != 0)
            clickButton(form->RadioGroup1->button(s.frame));
        if (s.background >= 0)
            chooseItem(form->ComboBox1, s.background);
        if (s.picture)
            choosePicture(QString::fromLatin1(s.picture));
        if (s.transparent) {
            dialogs->colors.push_back(*s.transparent);
            QTest::mouseClick(form->Panel1, Qt::LeftButton);
        }
        if (s.negative)
            QTest::mouseClick(form->Button7, Qt::LeftButton);
        if (s.mirrorX)
            pressWith(form->RadioButton1, form->Button6);
        if (s.mirrorY)
            pressWith(form->RadioButton2, form->Button6);
        if (s.turn)
            pressWith(s.turn == 90    ? form->RadioButton3
                      : s.turn == 180 ? form->RadioButton4
                                      : form->RadioButton5,
                      form->Button5);
        form->ScrollBar2->setValue(s.pictureSize);

        const QStringList paragraphs = QString::fromUtf8(s.text).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < paragraphs.size(); ++i) {
            if (i > 0)
                QTest::keyClick(form->memo, Qt::Key_Return);
            typeInto(form->memo, paragraphs[i]);
        }
        if (s.capitals)
            clickButton(form->CheckBox2);
        form->SpinEdit1->setValue(s.textSize);
        if (s.textColor) {
            dialogs->colors.push_back(*s.textColor);
            QTest::mouseClick(form->Panel2, Qt::LeftButton);
        }
        if (s.width)
            form->SpinEdit2->setValue(s.width);
        if (s.height)
            form->SpinEdit3->setValue(s.height);
        chooseItem(form->ComboBox2, s.format);
        if (s.format == 1)
            form->SpinEdit4->setValue(s.quality);
    }

    // Starts the program as a user does; returns its exit status.
    static int runTool(const QStringList& arguments, QByteArray* err)
    {
        QProcess p;
        p.start(QStringLiteral(TABELKY_BIN_DIR "/tabelky-export"), arguments);
        if (!p.waitForFinished(-1)) // no limit of its own: ctest ends a test that hangs
            return -1;
        *err = p.readAllStandardError();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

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
    s.negative = true;
    s.turn = 90;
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
    s.mirrorY = true;
    s.turn = 180;
    s.pictureSize = 120;
    s.text = "Pozor!\nVýbušné látky\n\nnepovolaným vstup zakázán";
    s.textSize = 20;
    s.textColor = 0x00FFFF;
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
    s.transparent = 0x000000;
    s.negative = true;
    s.mirrorX = true;
    s.turn = 270;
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
    s.mirrorY = true;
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
