// Sign files in the window: saving, opening again, the title, the question about unsaved changes,
// and hostile files refused with the current sign kept.
#include "WindowFixture.h"
#include "support/ImageCompare.h"

#include "document/SignFile.h"
#include "support/Files.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

namespace {

// Drives the window through the life of a sign file: composing, saving, opening in a fresh window,
// starting anew, undoing and closing. The helpers queue a dialog's answer first and then send the
// key or click that opens it, so each test reads as a user's session. With nothing queued, a
// dialog answers as if cancelled, and several tests count on that. Results are read from the
// window's title and fields, from the questions and messages the dialogs recorded, and from the
// files on disk. What a sign file must hold is proved by destroying the window, and in places the
// picture too, before opening it.
class SignFileWindowTest : public WindowTest {
protected:
    // Does not call WindowTest::SetUp but opens the window itself, because the picture has to be
    // in the folder before the window lists it; chooseRow(0) then finds it.
    void SetUp() override
    {
        // A picture that shows every turn and mirror: blocks of unequal size on white.
        QImage img(160, 100, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        // A wide bar at the top, a tall one below its left end and a small block at the lower
        // right: no turn or mirror maps the picture onto itself, so a wrong orientation after
        // opening shows in the pixels.
        p.fillRect(QRect(10, 10, 90, 20), QColor(200, 30, 30));
        p.fillRect(QRect(10, 30, 20, 60), QColor(30, 160, 40));
        p.fillRect(QRect(110, 60, 40, 30), QColor(40, 60, 220));
        p.end();
        ASSERT_TRUE(img.save(pictures.filePath(QStringLiteral("asym.png"))));
        openWindow();
        // Ends with a slash so that the tests can append a bare file name.
        out = outDir.path() + QLatin1Char('/');
    }

    // A failed ASSERT in a helper returns from the helper only; the calling test runs on without a
    // picture.
    void choosePicture()
    {
        chooseRow(0);
        ASSERT_FALSE(form->PictureFile.isEmpty());
    }

    // A sign that uses every setting: frame, background, text, capitals, a turned, mirrored,
    // negated and masked picture at another size, and a JPEG export of another size.
    void composeSign()
    {
        clickButton(form->RadioGroup1->button(3));
        choosePicture();
        typeInto(form->memo, QStringLiteral("Pozor\nŽluťoučký kůň"));
        // Turns the text typed above into capitals; the tests that open the sign again expect
        // "POZOR", not "Pozor".
        clickButton(form->CheckBox2);
        clickButton(form->RadioButton3);
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        clickButton(form->RadioButton2);
        QTest::mouseClick(form->Button6, Qt::LeftButton);
        QTest::mouseClick(form->Button7, Qt::LeftButton);
        // Queued before the click, since the click opens the colour dialog and takes the answer
        // while it is being handled.
        dialogs->colors.push_back(makeColor(20, 90, 200));
        QTest::mouseClick(form->Panel3, Qt::LeftButton);
        form->ScrollBar2->setFocus();
        for (int i = 0; i < 7; ++i)
            QTest::keyClick(form->ScrollBar2, Qt::Key_Right);
        dialogs->colors.push_back(makeColor(120, 10, 30));
        QTest::mouseClick(form->Panel2, Qt::LeftButton);
        form->SpinEdit1->setFocus();
        // The key steps the text size once. A file saved from this sign then holds "textSize": 16,
        // which RefusedFilesKeepTheCurrentSign searches for; another size here would break that
        // case.
        QTest::keyClick(form->SpinEdit1, Qt::Key_Up);
        form->SpinEdit2->setFocus();
        // Selected so that the digits replace the old width instead of being added to it. The 300
        // is the export width checked again after opening.
        form->SpinEdit2->selectAll();
        QTest::keyClicks(form->SpinEdit2, QStringLiteral("300"));
        // Takes the focus out of the width field, which ends its editing before the format is
        // changed.
        form->memo->setFocus();
        form->ComboBox2->setFocus();
        QTest::keyClick(form->ComboBox2, Qt::Key_Down); // JPG
        ASSERT_EQ(form->ComboBox2->currentText(), QStringLiteral("JPG"));
        ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
    }

    // Ctrl+Shift+S asks for a name even when the sign has one. Errors are not checked here, as
    // some tests expect the saving to be refused.
    void saveAs(const QString& name)
    {
        dialogs->saveNames.push_back(name);
        QTest::keyClick(form->memo, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    }
    void openWithCtrlO(const QString& name)
    {
        dialogs->openNames.push_back(name);
        QTest::keyClick(form->memo, Qt::Key_O, Qt::ControlModifier);
    }
    // Fails on any error still in the list, also one from before the export; a test that expects
    // errors has to clear them first.
    void exportAs(const QString& name)
    {
        dialogs->saveNames.push_back(name);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
    }
    // A deep copy: the window's own bitmap is drawn over by later changes and goes with
    // form.reset(), while the tests compare across both.
    QImage preview() { return form->Image1->surface().image().copy(); }

    // Apart from the pictures folder, so that exported JPEGs do not become rows of the picture
    // list. The folder and its files are removed with the fixture.
    QTemporaryDir outDir;
    QString out;
};

// The round trip of a sign that uses every setting. The preview is compared by pixels and the
// export by bytes, once from the window that made the sign and once from the window that opened
// it.
TEST_F(SignFileWindowTest, SavedSignOpensWithTheSamePreviewAndTheSameExport)
{
    composeSign();
    const QImage saved = preview();
    saveAs(out + QStringLiteral("značka")); // the extension is added
    const QString file = out + QStringLiteral("značka.tabelka");
    ASSERT_TRUE(QFileInfo(file).isFile());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabelky 1.0 – značka.tabelka"));
    exportAs(out + QStringLiteral("before.jpg"));
    // The same pixels, size and quality give the same JPEG bytes, so one comparison at the end
    // covers the picture and the export's settings together.
    const QByteArray before = fileBytes(out + QStringLiteral("before.jpg"));
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabelky 1.0 – značka.tabelka")) << "an export changes no setting";

    // The program ends; the picture goes; the sign comes back in a new window.
    form.reset();
    // With the source picture gone, the opened sign can be drawn only from what its own file
    // carries.
    ASSERT_TRUE(QFile::remove(pictures.filePath(QStringLiteral("asym.png"))));
    openWindow();
    openWithCtrlO(file);
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(imagesEqual(preview(), saved, QStringLiteral("opened-sign-preview")));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabelky 1.0 – značka.tabelka"));
    EXPECT_EQ(form->memo->toPlainText(), QStringLiteral("POZOR\nŽLUŤOUČKÝ KŮŇ"));
    EXPECT_TRUE(form->CheckBox2->isChecked());
    EXPECT_EQ(form->ComboBox2->currentText(), QStringLiteral("JPG"));
    EXPECT_TRUE(form->SpinEdit4->isEnabled()) << "the quality belongs to JPEG";

    exportAs(out + QStringLiteral("after.jpg"));
    EXPECT_EQ(fileBytes(out + QStringLiteral("after.jpg")), before);
}

// An export leaves the window holding the picture at export scale, and the preview is then drawn
// from that one. The sign has to record this, or opening it would draw a slightly different
// preview.
TEST_F(SignFileWindowTest, SignSavedAfterAnExportOpensWithThePictureAtExportScale)
{
    composeSign();
    exportAs(out + QStringLiteral("first.jpg"));
    form->Button1Click(nullptr); // the preview as the window draws it from now on
    const QImage saved = preview();
    saveAs(out + QStringLiteral("po-exportu.tabelka"));
    form.reset();
    openWindow();
    openWithCtrlO(out + QStringLiteral("po-exportu.tabelka"));
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(imagesEqual(preview(), saved, QStringLiteral("opened-after-export")));
    // The longer side is compared because the sign's picture may be turned: 160 by 100 enlarged to
    // 300 is about 300 by 188, or 188 by 300 on its side.
    EXPECT_EQ(std::max(form->PictureBitmap->width(), form->PictureBitmap->height()), 300)
        << "rebuilt at the export width";
}

// Opened, the sign's picture shows chosen in the list where the list's folder holds that very
// picture; otherwise none is chosen, and nothing is said about it.
TEST_F(SignFileWindowTest, TheListShowsTheOpenedSignsPictureWhereItsFolderHoldsIt)
{
    choosePicture();
    saveAs(out + QStringLiteral("s-obrazkem.tabelka"));
    const QString picture = pictures.filePath(QStringLiteral("asym.png"));
    // The order counts, as each change stays on disk for the next case: the picture is first
    // intact, then overwritten, then removed. The sign file is saved once, before the first
    // change.
    const struct {
        const char* what;
        // Null leaves the folder alone. The lambdas return void, as ASSERT requires, and capture
        // nothing, so that they convert to this pointer.
        void (*change)(const QString& path);
        bool chosen;
    } cases[] = {
        {"the folder holds it", nullptr, true},
        {"another picture of its name",
         [](const QString& path) {
             // Same name and same size as the saved picture, only other pixels, so neither the
             // name nor the dimensions are enough to show it as chosen.
             QImage other(160, 100, QImage::Format_RGB32);
             other.fill(Qt::black);
             ASSERT_TRUE(other.save(path));
         },
         false},
        {"gone from the folder", [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The old window goes before the folder changes, so the list under test is one built from
        // the changed folder.
        form.reset();
        if (c.change)
            c.change(picture);
        openWindow();
        openWithCtrlO(out + QStringLiteral("s-obrazkem.tabelka"));
        EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(dialogs->warnings.isEmpty()) << dialogs->warnings.join(QLatin1Char('|')).toStdString();
        // The sign keeps the bare file name, while the list below gives the full path, or an empty
        // string when nothing is chosen.
        EXPECT_EQ(form->PictureFile.toStdString(), "asym.png") << "the sign's own picture in every case";
        EXPECT_EQ(form->FileListBox1->fileName().toStdString(), (c.chosen ? picture : QString()).toStdString());
        EXPECT_EQ(form->FileListBox1->selectedItems().size(), c.chosen ? 1 : 0);
    }
}

// Saving puts the picture's bytes into the sign without changing it: the next undo takes back
// the change before the saving.
TEST_F(SignFileWindowTest, SavingIsNoStepToUndo)
{
    choosePicture();
    // The last change before the saving, from 0 to 2. If saving counted as a step, the one Ctrl+Z
    // below would take back the saving and leave 2.
    clickButton(form->RadioGroup1->button(2));
    saveAs(out + QStringLiteral("krok.tabelka"));
    ASSERT_EQ(form->RadioGroup1->itemIndex(), 2);
    QTest::keyClick(form->Button5, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->RadioGroup1->itemIndex(), 0);
    // The asterisk is back because the file holds 2 and the window shows 0 again.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabelky 1.0 – krok.tabelka*"));
}

TEST_F(SignFileWindowTest, TitleShowsUnsavedChangesAndKonecAsks)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabelky 1.0"));
    typeInto(form->memo, QStringLiteral("Pozor"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabelky 1.0*"));
    saveAs(out + QStringLiteral("a.tabelka"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabelky 1.0 – a.tabelka"));
    typeText(form->memo, QStringLiteral("!"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabelky 1.0 – a.tabelka*"));
    // Taking the character back restores the saved text, and the asterisk goes: the mark follows
    // the difference from the saved sign, not the mere fact that a key was pressed.
    QTest::keyClick(form->memo, Qt::Key_Backspace);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabelky 1.0 – a.tabelka")) << "back as saved";
    typeText(form->memo, QStringLiteral(" zde"));

    // Cancel: the window stays, with its text.
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    // No answer was queued, which counts as Cancel. The question names the sign by its file name
    // without the folder.
    ASSERT_EQ(dialogs->saveChangesQuestions, QStringList{QStringLiteral("a.tabelka")});
    EXPECT_TRUE(form->isVisible());
    // Save: written, then closed.
    dialogs->saveChangesAnswers.push_back(SaveChanges::Save);
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    // Read from the disk, not from the window, to show that the text was written before the window
    // closed.
    EXPECT_EQ(readSignFile(out + QStringLiteral("a.tabelka")).text, QStringLiteral("Pozor zde"));
}

TEST_F(SignFileWindowTest, ClosingTheWindowAsksAndDiscardLosesOnlyWhatWasAsked)
{
    typeInto(form->memo, QStringLiteral("Pozor"));
    // Here the window is closed by close() instead of the Konec button; both ways have to ask.
    dialogs->saveChangesAnswers.push_back(SaveChanges::Discard);
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(dialogs->saveChangesQuestions, QStringList{QStringLiteral("Bez názvu")});

    // An unnamed sign saved from the question asks for a name; cancelling that keeps the window.
    openWindow();
    typeInto(form->memo, QStringLiteral("Pozor"));
    // Save is answered but no file name is queued, so the name dialog is cancelled, and the
    // closing has to be given up with it.
    dialogs->saveChangesAnswers.push_back(SaveChanges::Save);
    form->close();
    EXPECT_TRUE(form->isVisible()) << "no name was given";
}

TEST_F(SignFileWindowTest, OpeningAnotherSignAsksFirst)
{
    typeInto(form->memo, QStringLiteral("První"));
    saveAs(out + QStringLiteral("prvni.tabelka"));
    typeText(form->memo, QStringLiteral(" změněná"));
    openWithCtrlO(out + QStringLiteral("prvni.tabelka")); // cancelled at the question
    EXPECT_EQ(form->memo->toPlainText(), QStringLiteral("První změněná"));
    // The same file name is queued for both openings, so it does not matter which entry this one
    // takes.
    dialogs->saveChangesAnswers.push_back(SaveChanges::Discard);
    openWithCtrlO(out + QStringLiteral("prvni.tabelka"));
    EXPECT_EQ(form->memo->toPlainText(), QStringLiteral("První"));
    // One question for each attempt, the cancelled one included.
    EXPECT_EQ(dialogs->saveChangesQuestions.size(), 2);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabelky 1.0 – prvni.tabelka"));
}

TEST_F(SignFileWindowTest, NewSignStartsAsTheWindowDoes)
{
    composeSign();
    // The export's choices are the user's: a new sign keeps them.
    const int width = form->SpinEdit2->value();
    const QString format = form->ComboBox2->currentText();
    // Guards the test itself: if the composed sign had the starting width or format, keeping the
    // choice could not be told from resetting it.
    ASSERT_NE(width, 500);
    ASSERT_NE(format, QStringLiteral("BMP"));
    dialogs->saveChangesAnswers.push_back(SaveChanges::Discard);
    QTest::keyClick(form->memo, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(form->memo->toPlainText().isEmpty());
    EXPECT_TRUE(form->PictureFile.isEmpty());
    EXPECT_EQ(form->SignBackColor, Color{0x408040u});
    EXPECT_EQ(form->SpinEdit2->value(), width);
    EXPECT_EQ(form->ComboBox2->currentText(), format);
    // Equal to a default record, so nothing of the old picture's turns, mirroring or negative
    // carries over to the next one.
    EXPECT_EQ(form->pictureRecord(), PictureRecord{});
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabelky 1.0"));
}

TEST_F(SignFileWindowTest, CommandsAreInTheTabelkaButtonAndWorkFromAnyControl)
{
    ASSERT_NE(form->SignButton->menu(), nullptr);
    QStringList captions;
    // Each entry is caption, bar, shortcuts, in menu order; nothing after the bar means no
    // shortcut. The ampersand is removed from a copy, so the action keeps its key.
    for (QAction* a : form->SignButton->menu()->actions())
        if (!a->isSeparator())
            captions << a->text().remove(QLatin1Char('&')) + QLatin1Char('|') +
                            QKeySequence::listToString(a->shortcuts());
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Nová|Ctrl+N"), QStringLiteral("Nová podle vzoru…|Ctrl+Shift+N"),
                                     QStringLiteral("Otevřít…|Ctrl+O"), QStringLiteral("Uložit|Ctrl+S"),
                                     QStringLiteral("Uložit jako…|Ctrl+Shift+S"), QStringLiteral("Rozvržení|"),
                                     QStringLiteral("Pole s textem|"), QStringLiteral("Šipka|"),
                                     QStringLiteral("Styl textu|"), QStringLiteral("Počet symbolů|"),
                                     QStringLiteral("Upravovaný symbol|"), QStringLiteral("Zpět|Ctrl+Z"),
                                     QStringLiteral("Znovu|Ctrl+Y; Ctrl+Shift+Z"), QStringLiteral("Exportovat…|Ctrl+E"),
                                     QStringLiteral("Tisk…|Ctrl+P"), QStringLiteral("Kontrola podle normy…|"),
                                     QStringLiteral("Nápověda|F1"), QStringLiteral("Konec|Ctrl+Q")}));
    // The menu's keys: "Nová podle vzoru…" and "Nápověda" each have one of their own, so the key
    // runs the command at once rather than moving between the two.
    const auto keyOf = [](const QAction* a) {
        // The letter after the first ampersand, in lower case so that "N" and "n" count as the
        // same key; a null character if the text has none.
        const QString text = a->text();
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
    };
    for (QAction* a : form->SignButton->menu()->actions()) {
        if (a != form->SignFromTemplateAction && a != form->HelpAction)
            continue;
        int same = 0;
        // The action is compared with itself too, so a count of 1 means that no other entry shares
        // its key.
        for (QAction* b : form->SignButton->menu()->actions())
            same += !b->isSeparator() && keyOf(b) == keyOf(a);
        EXPECT_EQ(same, 1) << a->text().toStdString();
    }
    EXPECT_EQ(form->size(), QSize(747, 416)) << "no menu bar";
    EXPECT_FALSE(form->SignButton->geometry().intersects(form->Button3->geometry()));
    EXPECT_FALSE(form->SignButton->geometry().intersects(form->GroupBox3->geometry()));

    // Ctrl+S from a number field saves an unnamed sign under a name asked for.
    form->SpinEdit1->setFocus();
    dialogs->saveNames.push_back(out + QStringLiteral("z-pole.tabelka"));
    QTest::keyClick(form->SpinEdit1, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QFileInfo(out + QStringLiteral("z-pole.tabelka")).isFile());
    EXPECT_EQ(dialogs->lastSaveFilter, QStringLiteral("Tabelka|*.tabelka"));
    // Once named, Ctrl+S saves without asking.
    typeInto(form->memo, QStringLiteral("x"));
    QTest::keyClick(form->memo, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(dialogs->saveNames.empty());
    // Had Ctrl+S asked for a name, the empty queue would have cancelled the saving and the file
    // would not hold this text.
    EXPECT_EQ(readSignFile(out + QStringLiteral("z-pole.tabelka")).text, QStringLiteral("x"));
}

TEST_F(SignFileWindowTest, SaveAsOverAnExistingFileAsksFirst)
{
    QFile existing(out + QStringLiteral("jina.tabelka"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("cizí");
    existing.close();
    typeInto(form->memo, QStringLiteral("Pozor"));
    saveAs(out + QStringLiteral("jina.tabelka")); // refused at the question, then cancelled
    // No answer was queued for replacing either, which counts as "Ne".
    EXPECT_EQ(dialogs->replaceQuestions.size(), 1);
    EXPECT_EQ(fileBytes(out + QStringLiteral("jina.tabelka")), QByteArray("cizí"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabelky 1.0*"));

    // "Ne" brings the dialog back, at the name refused, and another name is saved.
    dialogs->saveNames.push_back(out + QStringLiteral("jina.tabelka"));
    saveAs(out + QStringLiteral("nova"));
    EXPECT_EQ(dialogs->replaceQuestions.size(), 2);
    EXPECT_EQ(dialogs->lastSavePreviousName, out + QStringLiteral("jina.tabelka"));
    EXPECT_EQ(fileBytes(out + QStringLiteral("jina.tabelka")), QByteArray("cizí"));
    EXPECT_TRUE(QFileInfo(out + QStringLiteral("nova.tabelka")).isFile());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabelky 1.0 – nova.tabelka"));
}

TEST_F(SignFileWindowTest, SavingIntoAPseudoFileSystemSaysWhyAndAsksAgain)
{
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no /proc or /sys";
#endif
    typeInto(form->memo, QStringLiteral("Pozor"));
    const struct {
        const char* chosen;
        const char* written; // the name the refusal names
        const char* mount;
    } cases[] = {
        {"/proc/znacka", "/proc/znacka.tabelka", "/proc"},
        {"/sys/kernel/nova/znacka.tabelka", "/sys/kernel/nova/znacka.tabelka", "/sys"},
    };
    for (const auto& c : cases) {
        dialogs->errors.clear();
        // The mount without its slash gives each case its own file, "proc.tabelka" and then
        // "sys.tabelka", so no question about replacing comes up.
        const QString elsewhere = out + QString::fromLatin1(c.mount).mid(1) + QStringLiteral(".tabelka");
        const QString title = form->windowTitle();
        // Only one name is queued: the refusal brings the dialog back, and the empty queue cancels
        // it there, leaving its suggested name to be checked.
        saveAs(QString::fromLatin1(c.chosen));
        ASSERT_EQ(dialogs->errors.size(), 1) << c.chosen;
        const QString& message = dialogs->errors.front();
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.written))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("jádro"))) << message.toStdString();
        // The dialog came back, away from the pseudo file system, with the name kept; a name
        // chosen there is saved.
        EXPECT_FALSE(dialogs->lastSavePreviousName.startsWith(QString::fromLatin1(c.mount)))
            << dialogs->lastSavePreviousName.toStdString();
        // The name comes back as it was typed: "znacka" in the first case, without the extension
        // that the message shows.
        EXPECT_TRUE(dialogs->lastSavePreviousName.endsWith(QFileInfo(QString::fromLatin1(c.chosen)).fileName()))
            << dialogs->lastSavePreviousName.toStdString();
        EXPECT_EQ(form->windowTitle().toStdString(), title.toStdString()) << "nothing was saved";
        dialogs->saveNames.push_back(elsewhere);
        QTest::keyClick(form->memo, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(QFileInfo(elsewhere).isFile()) << elsewhere.toStdString();
        typeInto(form->memo, QStringLiteral("!")); // changed again for the next case
    }
}

// Damaged and hostile files: a message naming the problem, and the sign in the window stays.
TEST_F(SignFileWindowTest, RefusedFilesKeepTheCurrentSign)
{
    composeSign();
    saveAs(out + QStringLiteral("dobra.tabelka"));
    // The damaged files below are this valid one with a single value replaced, so each refusal is
    // due to that value alone; two cases are not sign files at all.
    const QByteArray good = fileBytes(out + QStringLiteral("dobra.tabelka"));
    const QImage kept = preview();
    const SignDocument keptSign = form->signDocument();

    const struct {
        const char* name;
        QByteArray bytes;
        const char* expected;
    } cases[] = {
        {"text.tabelka", QByteArray("Toto není tabelka"), "JSON"},
        {"novejsi.tabelka", QByteArray(good).replace("\"version\": 1", "\"version\": 7"), "novější verze"},
        {"velikost.tabelka", QByteArray(good).replace("\"textSize\": 16", "\"textSize\": 400"), "textSize"},
        {"obrazek.tabelka", QByteArray(good).replace("\"data\": \"iVBOR", "\"data\": \"iVBOX"), "asym.png"},
        {"hloubka.tabelka", QByteArray(5000, '{'), "vnořeny"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A replacement that finds nothing leaves the valid file, which would open without an
        // error; this catches a change in how the file is written.
        ASSERT_NE(c.bytes, good);
        const QString path = out + QLatin1String(c.name);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        dialogs->errors.clear();
        // The sign was saved just before and has not changed since, so no question about unsaved
        // changes comes between.
        openWithCtrlO(path);
        ASSERT_EQ(dialogs->errors.size(), 1);
        // For the damaged picture the message may name the picture instead of the sign file.
        EXPECT_TRUE(dialogs->errors.front().contains(QLatin1String(c.name)) ||
                    dialogs->errors.front().contains(QStringLiteral("asym.png")))
            << dialogs->errors.front().toStdString();
        EXPECT_TRUE(dialogs->errors.front().contains(QString::fromUtf8(c.expected)))
            << dialogs->errors.front().toStdString();
        EXPECT_TRUE(imagesEqual(preview(), kept, QStringLiteral("kept-sign")));
        // Neither the refused file's name nor an asterisk appears: a failed opening is no change.
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabelky 1.0 – dobra.tabelka"));
        EXPECT_EQ(form->signDocument().text, keptSign.text);
        EXPECT_EQ(form->pictureRecord(), keptSign.settings.record);
    }
}

// A new sign keeps the export's choices; the sign dialogs start where signs were last kept, with a
// name from the text.
TEST_F(SignFileWindowTest, NewKeepsTheExportChoicesAndTheDialogsStartWhereSignsAreKept)
{
    // The items of the list stand in the order of ExportFormat, so the enum's value serves as the
    // index.
    chooseItem(form->ComboBox2, static_cast<int>(ExportFormat::Jpg));
    pasteInto(form->SpinEdit2, QStringLiteral("1200"));
    QTest::keyClick(form->SpinEdit2, Qt::Key_Tab);
    // Read after Tab has ended the width's editing, and while RadioGroup1 is still at 0, the
    // choice the new sign returns to.
    const int height = form->SpinEdit3->value();
    clickButton(form->RadioGroup1->button(3));
    typeInto(form->memo, QStringLiteral("Pozor!\nVysoké napětí\nNebezpečí"));

    // Never saved: the documents folder (else home) and a name from the first two lines.
    dialogs->saveNames.push_back(QString());
    form->SignSaveAsAction->trigger();
    // Only the file name is compared, as the folder depends on the machine. The third line of the
    // text is not used.
    EXPECT_EQ(QFileInfo(dialogs->lastSavePreviousName).fileName(), QStringLiteral("pozor-vysoke-napeti.tabelka"));
    dialogs->saveNames.push_back(out + QStringLiteral("znacka.tabelka"));
    form->SignSaveAsAction->trigger();

    dialogs->saveChangesAnswers.push_back(SaveChanges::Discard);
    form->SignNewAction->trigger();
    EXPECT_TRUE(form->memo->toPlainText().isEmpty());
    EXPECT_EQ(form->RadioGroup1->itemIndex(), 0);
    EXPECT_EQ(form->ComboBox2->itemIndex(), static_cast<int>(ExportFormat::Jpg));
    EXPECT_EQ(form->SpinEdit2->value(), 1200);
    EXPECT_EQ(form->SpinEdit3->value(), height);

    // The open dialog starts where the last sign was saved, as does the save dialog of a new one.
    form->SignOpenAction->trigger();
    // Compared as QDir because out ends with a slash and the recorded path may not.
    EXPECT_EQ(QDir(dialogs->lastOpenPreviousName), QDir(out));
    dialogs->saveNames.push_back(QString());
    form->SignSaveAsAction->trigger();
    EXPECT_EQ(QDir(QFileInfo(dialogs->lastSavePreviousName).absolutePath()), QDir(out));
}

} // namespace
