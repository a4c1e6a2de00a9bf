// The export settings and the export itself, driven through the real window.
#include "WindowFixture.h"
#include "support/ImageCompare.h"

#include "export/ExportSize.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Replaces the field's text in one step, as a paste does.
void pasteInto(SpinEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

void typeNumber(SpinEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

struct LinkCase {
    const char* name;
    bool width;      // typed into the width, else into the height
    bool paste;      // the whole number at once, else digit by digit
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
        typeNumber(field, QString::fromLatin1(c.text));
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
    typeNumber(form->SpinEdit2, QString());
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
        auto* item = form->FileListBox1->item(0);
        QTest::mouseClick(form->FileListBox1->viewport(), Qt::LeftButton, {},
                          form->FileListBox1->visualItemRect(item).center());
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
}

} // namespace
