// The export settings and the export itself, driven through the real window.
#include "WindowFixture.h"
#include "support/ImageCompare.h"

#include "export/ExportSize.h"
#include "export/SignExport.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <random>

namespace {

// Types a number into a field, which keeps the focus.
void typeStaying(SpinEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

struct LinkCase {
    const char* name;
    bool width; // typed into the width, else into the height
    bool paste; // the whole number at once, else digit by digit
    const char* text;
    int expectedWidth, expectedHeight;
};

const LinkCase kLinkCases[] = {
    {"width500", true, false, "500", 500, 705},
    {"width123_half_to_even", true, false, "123", 123, 174},
    {"width369", true, false, "369", 369, 520},
    {"width615", true, false, "615", 615, 868},
    {"width5000", true, false, "5000", 4998, 7050},
    {"width9999", true, false, "9999", 4998, 7050},
    {"width20", true, false, "20", 20, 28},
    {"width0", true, false, "0", 1, 1},
    {"height705", false, true, "705", 500, 705},
    {"height70", false, true, "70", 50, 71},
    {"height2", false, true, "2", 1, 1},
    {"height706", false, true, "706", 501, 707},
    {"height7050", false, true, "7050", 4998, 7050},
    {"height101", false, true, "101", 72, 102},
};

class ExportLinking : public WindowTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(ExportLinking, WidthAndHeightSettle)
{
    const LinkCase& c = GetParam();
    SpinEdit* field = c.width ? form->SpinEdit2 : form->SpinEdit3;
    if (c.paste)
        pasteInto(field, QString::fromLatin1(c.text));
    else
        typeStaying(field, QString::fromLatin1(c.text));
    form->memo->setFocus();
    EXPECT_EQ(form->SpinEdit2->value(), c.expectedWidth);
    EXPECT_EQ(form->SpinEdit3->value(), c.expectedHeight);
    EXPECT_FALSE(form->Image1->hasSurface()) << "the export settings draw nothing";
    // The command-line tool links a size it is given in the same way.
    EXPECT_EQ(settleLinkedSize({500, 705}, c.width, QByteArray(c.text).toInt()),
              (LinkedSize{c.expectedWidth, c.expectedHeight}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportLinking, ::testing::ValuesIn(kLinkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, ArrowStepsOnTheHeightGoThroughTheWidth)
{
    form->SpinEdit3->setFocus();
    QTest::keyClick(form->SpinEdit3, Qt::Key_Up);
    EXPECT_EQ(form->SpinEdit3->text(), QStringLiteral("707"));
    EXPECT_EQ(form->SpinEdit2->text(), QStringLiteral("501"));
    form->SpinEdit3->setValue(705);
    QTest::keyClick(form->SpinEdit3, Qt::Key_Down);
    EXPECT_EQ(form->SpinEdit3->text(), QStringLiteral("704"));
    EXPECT_EQ(form->SpinEdit2->text(), QStringLiteral("499"));
}

TEST_F(WindowTest, AnEmptiedWidthWaitsUntilTheFieldIsLeft)
{
    typeStaying(form->SpinEdit2, QString());
    EXPECT_TRUE(form->SpinEdit2->text().isEmpty());
    EXPECT_EQ(form->SpinEdit3->text(), QStringLiteral("705"));
    form->memo->setFocus();
    EXPECT_EQ(form->SpinEdit2->text(), QStringLiteral("1"));
    EXPECT_EQ(form->SpinEdit3->text(), QStringLiteral("1"));
}

class ExportWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        openWindowWithWidePictureAndText();
        out = outDir.path() + QLatin1Char('/');
    }
    void choosePicture()
    {
        chooseRow(0);
        ASSERT_EQ(form->PictureBitmap->width(), 246);
    }
    void exportAs(const QString& name)
    {
        dialogs->saveNames.push_back(name);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
    }
    QTemporaryDir outDir;
    QString out;
};

TEST_F(ExportWindowTest, FileNameGetsTheExtensionOnlyWhenItLacksIt)
{
    struct Case {
        const char* chosen;
        const char* written;
    } cases[] = {{"abc", "abc.bmp"}, {"abc.bmp", "abc.bmp"}, {"ABC.BMP", "ABC.BMP"}, {"abc.txt", "abc.txt.bmp"}};
    for (const Case& c : cases) {
        exportAs(out + QString::fromLatin1(c.chosen));
        EXPECT_TRUE(QFileInfo::exists(out + QString::fromLatin1(c.written))) << c.chosen;
        EXPECT_EQ(dialogs->lastSaveTitle, QStringLiteral("Export tabelky"));
    }
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("abc.bmp.bmp")));
    EXPECT_TRUE(dialogs->errors.isEmpty());
    const QImage written(out + QStringLiteral("abc.bmp"));
    EXPECT_EQ(written.size(), QSize(500, 705));
}

TEST_F(ExportWindowTest, ReplacingAskesAboutTheFileWritten)
{
    QFile existing(out + QStringLiteral("sign.bmp"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();

    dialogs->replaceAnswers.push_back(false);
    exportAs(out + QStringLiteral("sign"));
    ASSERT_EQ(dialogs->replaceQuestions, QStringList{out + QStringLiteral("sign.bmp")});
    QFile check(out + QStringLiteral("sign.bmp"));
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("keep me"));
    check.close();

    dialogs->replaceAnswers.push_back(true);
    exportAs(out + QStringLiteral("sign"));
    EXPECT_EQ(QImage(out + QStringLiteral("sign.bmp")).size(), QSize(500, 705));
}

TEST_F(ExportWindowTest, CancelChangesNothing)
{
    choosePicture();
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 0);
    EXPECT_EQ(form->PictureBitmap->width(), 246);
}

TEST_F(ExportWindowTest, FailedExportIsReportedAndLeavesNoFile)
{
    // A read-only folder; where the tests run with rights that ignore folder permissions, a
    // folder that is not there fails the same way.
    QDir(out).mkdir(QStringLiteral("locked"));
    QString locked = out + QStringLiteral("locked");
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    if (QFileInfo(locked).isWritable())
        locked = out + QStringLiteral("missing");
    exportAs(locked + QStringLiteral("/sign"));
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_TRUE(dialogs->errors.front().contains(QStringLiteral("sign.bmp"))) << dialogs->errors.front().toStdString();
    EXPECT_TRUE(QDir(locked).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(ExportWindowTest, BeforeAnyPictureTheSquareIsWhite)
{
    clickButton(form->RadioGroup1->button(2)); // "Příkaz": a blue disc around the white square
    exportAs(out + QStringLiteral("plain.png"));
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
    const QImage img(out + QStringLiteral("plain.png"));
    ASSERT_EQ(img.size(), QSize(500, 705));
    EXPECT_EQ(img.pixel(250, 250), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(250, 50), qRgb(0, 0, 255)) << "the disc, outside the white square (73, 73, 427, 427)";
    EXPECT_EQ(form->PictureBitmap->width(), 500);
}

TEST_F(ExportWindowTest, ExportAtPreviewSizeEqualsThePreview)
{
    // A blue mandatory frame: its outline colour is the background itself, so the preview's
    // outlines do not show, and at 100 % both apply the same picture size.
    choosePicture();
    clickButton(form->RadioGroup1->button(2));
    pasteInto(form->SpinEdit2, QStringLiteral("246"));
    form->memo->setFocus();
    ASSERT_EQ(form->SpinEdit3->value(), 347);
    const QStringList lines = form->memo->displayedLines();
    ASSERT_EQ(lines.size(), 2);
    // The preview centres in 100 pixels, the export in H - E = 101: the same for an even block.
    ASSERT_EQ(form->Image1->surface().canvas().textHeight(lines[0]) * 2 % 2, 0);

    const QImage preview = form->Image1->surface().image().copy();
    exportAs(out + QStringLiteral("same.png"));
    ASSERT_TRUE(dialogs->errors.isEmpty());
    const QImage exported(out + QStringLiteral("same.png"));
    EXPECT_TRUE(imagesEqual(exported, preview, QStringLiteral("export-vs-preview")));
}

TEST_F(ExportWindowTest, ThePictureStaysAtExportScale)
{
    choosePicture();
    clickButton(form->RadioButton3);
    QTest::mouseClick(form->Button5, Qt::LeftButton); // 90 degrees
    exportAs(out + QStringLiteral("turned"));
    EXPECT_EQ(form->PictureBitmap->width(), 250);
    EXPECT_EQ(form->PictureBitmap->height(), 500);
    EXPECT_TRUE(form->PictureBitmap->transparent());
    EXPECT_EQ(form->PictureQuarterTurns, 1) << "the record is only read";

    // A large export makes its pictogram at its place for the file, and then the picture at
    // export scale the window keeps: the picture rebuilt from the file as ever.
    pasteInto(form->SpinEdit2, QStringLiteral("2000"));
    form->memo->setFocus();
    exportAs(out + QStringLiteral("large"));
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QImage(out + QStringLiteral("large.bmp")).width(), 2000);
    EXPECT_EQ(form->PictureBitmap->width(), 1000);
    EXPECT_EQ(form->PictureBitmap->height(), 2000);
    EXPECT_TRUE(form->PictureBitmap->transparent());
    SignExportSettings s;
    s.width = 2000;
    s.picturePath = form->PictureFile;
    s.record.quarterTurns = 1;
    s.transparentColor = form->PictureTransparentColor;
    const std::unique_ptr<Bitmap> rebuilt = exportPicture(resolveSign(s));
    EXPECT_EQ(form->PictureBitmap->image(), rebuilt->image());
}

TEST_F(ExportWindowTest, TheWindowAnswersWhileTheSignIsWritten)
{
    // The sign is drawn band by band as the file is written, with a progress bar; between bands
    // the window handles its events, and while the export runs a second "Uložit" starts nothing.
    pasteInto(form->SpinEdit2, QStringLiteral("1200"));
    form->memo->setFocus();
    int answered = 0;
    bool busyThen = false;
    bool progressThen = false;
    QTimer::singleShot(0, form.get(), [&] {
        ++answered;
        busyThen = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        progressThen = form->ProgressBar1->isVisible() && !form->Image1->isVisible();
        dialogs->saveNames.push_back(out + QStringLiteral("second"));
        QTest::mouseClick(form->Button2, Qt::LeftButton);
    });
    exportAs(out + QStringLiteral("large"));
    EXPECT_EQ(answered, 1) << "no event was handled during the export";
    EXPECT_TRUE(busyThen);
    EXPECT_TRUE(progressThen) << "the progress bar stands in the preview's place while the file is written";
    EXPECT_FALSE(form->ProgressBar1->isVisible());
    EXPECT_TRUE(form->Image1->isVisible());
    EXPECT_EQ(QDir(outDir.path()).entryList(QDir::Files), QStringList{QStringLiteral("large.bmp")});
    EXPECT_EQ(dialogs->saveNames.size(), 1u) << "the second click asked for a name";
    QImage written(out + QStringLiteral("large.bmp"));
    EXPECT_EQ(written.size(), QSize(1200, form->SpinEdit3->value()));
}

// A picture that looks different however it is turned or mirrored: coloured blocks of unequal
// size on white, so the transparent colour has something to key.
QImage asymmetricPicture()
{
    QImage img(160, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.fillRect(QRect(10, 10, 90, 20), QColor(200, 30, 30));
    p.fillRect(QRect(10, 30, 20, 60), QColor(30, 160, 40));
    p.fillRect(QRect(110, 60, 40, 30), QColor(40, 60, 220));
    p.fillRect(QRect(60, 50, 30, 15), QColor(240, 200, 20));
    p.end();
    return img;
}

class OperationsExportTest : public ExportWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(asymmetricPicture().save(pictures.filePath(QStringLiteral("asym.png"))));
        openWindow();
        out = outDir.path() + QLatin1Char('/');
        pasteInto(form->SpinEdit2, QStringLiteral("246"));
        form->memo->setFocus();
        ASSERT_EQ(form->SpinEdit3->value(), 347);
    }
    // The export and the preview as it stood when the export was started.
    void expectExportShowsThePreview(const QString& name, const std::string& what)
    {
        const QImage preview = form->Image1->surface().image().copy();
        exportAs(out + name);
        ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
        const QImage exported(out + name);
        EXPECT_TRUE(imagesEqual(exported, preview, QStringLiteral("operations-") + name)) << what;
    }
};

TEST_F(OperationsExportTest, AnySequenceOfOperationsIsExportedAsThePreviewShowsIt)
{
    // At 246 x 347 the export draws what the preview draws: on the coloured frames the outlines
    // are the background in both, and without text nothing is centred differently.
    std::mt19937 random(16122026);
    for (int run = 0; run < 20; ++run) {
        clickButton(form->RadioGroup1->button(1 + run % 3));
        choosePicture();
        std::string what = "frame " + std::to_string(1 + run % 3) + ":";
        // The same operations as options of tabelky-export, in the same order. Its transparent
        // colour is one setting for the whole run, so runs that change it are not repeated there.
        static const char* const kFrames[] = {"zakaz", "prikaz", "vystraha"};
        QStringList options{QStringLiteral("--frame"),   QLatin1String(kFrames[run % 3]),
                            QStringLiteral("--picture"), pictures.filePath(QStringLiteral("asym.png")),
                            QStringLiteral("--width"),   QStringLiteral("246"),
                            QStringLiteral("--format"),  QStringLiteral("bmp")};
        bool toolCanRepeat = true;
        const int count = std::uniform_int_distribution<int>(1, 10)(random);
        for (int i = 0; i < count; ++i) {
            switch (std::uniform_int_distribution<int>(0, 5)(random)) {
            case 0:
                QTest::mouseClick(form->Button7, Qt::LeftButton);
                what += " negative";
                options << QStringLiteral("--negative");
                break;
            case 1:
            case 2: {
                QRadioButton* axis = random() % 2 ? form->RadioButton1 : form->RadioButton2;
                clickButton(axis);
                QTest::mouseClick(form->Button6, Qt::LeftButton);
                what += axis == form->RadioButton1 ? " mirror-x" : " mirror-y";
                options << (axis == form->RadioButton1 ? QStringLiteral("--mirror-x") : QStringLiteral("--mirror-y"));
                break;
            }
            case 3:
            case 4: {
                QRadioButton* angles[] = {form->RadioButton3, form->RadioButton4, form->RadioButton5};
                const int a = static_cast<int>(random() % 3);
                clickButton(angles[a]);
                QTest::mouseClick(form->Button5, Qt::LeftButton);
                what += " turn-" + std::to_string(90 * (a + 1));
                options << QStringLiteral("--turn") << QString::number(90 * (a + 1));
                break;
            }
            default: {
                // The transparent colour taken from the picture now and then, then a mask.
                if (random() % 2) {
                    const Bitmap& picture = *form->PictureBitmap;
                    dialogs->colors.push_back(picture.pixel(static_cast<int>(random() % 160) % picture.width(),
                                                            static_cast<int>(random() % 100) % picture.height()));
                    QTest::mouseClick(form->Panel1, Qt::LeftButton);
                    what += " transparent";
                    toolCanRepeat = false;
                }
                const Color mask = makeColor(static_cast<int>(random() % 256), 90, 200);
                dialogs->colors.push_back(mask);
                QTest::mouseClick(form->Panel3, Qt::LeftButton);
                what += dialogs->warnings.isEmpty() ? " mask" : " (mask refused)";
                if (dialogs->warnings.isEmpty())
                    options << QStringLiteral("--mask")
                            << QString::asprintf("#%02X%02X%02X", colorRed(mask), colorGreen(mask), colorBlue(mask));
                dialogs->warnings.clear();
                break;
            }
            }
        }
        const QString name = QStringLiteral("run%1.bmp").arg(run);
        expectExportShowsThePreview(name, what);
        if (!toolCanRepeat)
            continue;
        QProcess tool;
        tool.start(QStringLiteral(TABELKY_BIN_DIR "/tabelky-export"), options << out + QStringLiteral("tool-") + name);
        ASSERT_TRUE(tool.waitForFinished(-1));
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
        QFile window(out + name);
        QFile repeated(out + QStringLiteral("tool-") + name);
        ASSERT_TRUE(window.open(QIODevice::ReadOnly) && repeated.open(QIODevice::ReadOnly));
        EXPECT_TRUE(window.readAll() == repeated.readAll())
            << "tabelky-export " << options.join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(OperationsExportTest, ThePictureOperationsBeforeAnyChoiceAreExportedToo)
{
    // The starting white square keyed out by a negative (it turns black, the transparent colour
    // black too), and by a transparent-colour choice that was cancelled.
    clickButton(form->RadioGroup1->button(2));
    QTest::mouseClick(form->Button7, Qt::LeftButton);
    expectExportShowsThePreview(QStringLiteral("negated-blank.bmp"), "negative");
    const QImage exported(out + QStringLiteral("negated-blank.bmp"));
    EXPECT_EQ(exported.pixel(123, 123), qRgb(0, 0, 255)) << "the square is keyed out";

    QTest::mouseClick(form->Button7, Qt::LeftButton);
    QTest::mouseClick(form->Panel1, Qt::LeftButton);
    expectExportShowsThePreview(QStringLiteral("keyed-blank.bmp"), "negative twice, transparent colour");
}

TEST_F(OperationsExportTest, AFailedWriteLeavesTheWindowAsItWas)
{
    clickButton(form->RadioGroup1->button(1));
    choosePicture();
    clickButton(form->RadioButton3);
    QTest::mouseClick(form->Button5, Qt::LeftButton);
    pasteInto(form->SpinEdit2, QStringLiteral("1000"));
    form->memo->setFocus();
    const QImage picture = form->PictureBitmap->image().copy();
    const QImage preview = form->Image1->surface().image().copy();

    exportAs(out + QStringLiteral("missing-folder/sign"));
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_EQ(form->PictureBitmap->image(), picture) << "the picture stays at preview scale";
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_TRUE(imagesEqual(form->Image1->surface().image(), preview, QStringLiteral("after-failed-export")));
}

} // namespace