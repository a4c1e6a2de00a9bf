// Undo and redo of the sign's changes, the text's included, by their keys, in the real window.
#include "WindowFixture.h"

#include <QCheckBox>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextCursor>
#include <functional>

namespace {

// Takes changes to the sign back and repeats them through key presses, then compares the preview,
// the exported BMP and the picture record with what they were. The fixture draws a second picture,
// opens the window and puts that picture in use, so the tests start from the same sign. Answers to
// dialogs are queued in `dialogs` and have to be pushed before the click or key that asks for
// them. Two undo histories meet here, the sign's and the text box's, and which one a key reaches
// depends on the control that receives it.
class UndoWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        QImage other(60, 120, QImage::Format_RGB32);
        other.fill(Qt::white);
        QPainter p(&other);
        // Covers columns 10 to 39 of 60, so a left-right mirror moves it to columns 20 to 49; a
        // centred block would look the same after mirroring.
        p.fillRect(QRect(10, 10, 30, 50), QColor(20, 20, 200)); // off centre both ways: mirrors show
        p.end();
        ASSERT_TRUE(other.save(pictures.filePath(QStringLiteral("tall.png"))));
        openWindowWithWidePictureAndText();
        // Rows count the pictures in the list: tall.png is row 0 and wide.png row 1, which later
        // tests rely on.
        chooseRow(0); // tall.png
        ASSERT_EQ(form->PictureFile, pictures.filePath(QStringLiteral("tall.png")));
    }
    // The keys pressed on a button, where no control has an undo of its own.
    void undo() { QTest::keyClick(form->Button5, Qt::Key_Z, Qt::ControlModifier); }
    void redo() { QTest::keyClick(form->Button5, Qt::Key_Y, Qt::ControlModifier); }
    void redoShift() { QTest::keyClick(form->Button5, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }
    // A deep copy, so a later redraw of the surface cannot alter an image kept for comparison.
    QImage preview() { return form->Image1->surface().image().copy(); }
    // The name is queued without its ending, and the file is read back with ".bmp" added. A failed
    // read gives a null image, and two null images compare equal, so a test has to check its first
    // export with isNull. Each export in a test takes a new name.
    QImage exported(const QString& name)
    {
        dialogs->saveNames.push_back(out.filePath(name));
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
        return QImageReader(out.filePath(name + QStringLiteral(".bmp")), "bmp").read();
    }
    QTemporaryDir out;
};

TEST_F(UndoWindowTest, EachChangeIsUndoneAndRedoneWithThePreviewAsItWas)
{
    form->SpinEdit1->setValue(40); // too large to fit: fitting has something to do
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"frame", [&] { clickButton(form->RadioGroup1->button(1)); }},
        {"background", [&] { chooseItem(form->ComboBox1, 3); }},
        {"text colour",
         [&] {
             dialogs->colors.push_back(Color{0x0000FF});
             QTest::mouseClick(form->Panel2, Qt::LeftButton);
         }},
        {"transparent colour",
         [&] {
             dialogs->colors.push_back(Color{0xC81E1E});
             QTest::mouseClick(form->Panel1, Qt::LeftButton);
         }},
        {"mask",
         [&] {
             dialogs->colors.push_back(Color{0x00FFFF});
             QTest::mouseClick(form->Panel3, Qt::LeftButton);
         }},
        {"turn",
         [&] {
             clickButton(form->RadioButton3);
             QTest::mouseClick(form->Button5, Qt::LeftButton);
         }},
        {"mirror", [&] { QTest::mouseClick(form->Button6, Qt::LeftButton); }},
        {"negative", [&] { QTest::mouseClick(form->Button7, Qt::LeftButton); }},
        {"picture size", [&] { form->ScrollBar2->setValue(70); }},
        {"picture choice", [&] { chooseRow(1); }},
        {"capitals", [&] { clickButton(form->CheckBox2); }},
        {"fitting", [&] { clickButton(form->FitCheckBox); }},
    };
    // Each case ends undone, so the next one starts from the same sign. The redo step it leaves
    // behind is dropped by the next case's change.
    for (const auto& c : cases) {
        const QImage before = preview();
        const PictureRecord recordBefore = form->pictureRecord();
        const QString textBefore = form->memo->toPlainText();
        const QString fileBefore = form->PictureFile;
        c.change();
        const QImage after = preview();
        ASSERT_TRUE(dialogs->errors.isEmpty()) << c.what;
        ASSERT_TRUE(form->canUndoSignChange()) << c.what;
        EXPECT_NE(after, before) << c.what << ": the change shows";

        undo();
        EXPECT_EQ(preview(), before) << c.what;
        EXPECT_EQ(form->pictureRecord(), recordBefore) << c.what;
        // Matters most for the capitals case, which rewrites the text; in the other cases the text
        // must simply stay untouched.
        EXPECT_EQ(form->memo->toPlainText(), textBefore) << c.what;
        EXPECT_EQ(form->PictureFile, fileBefore) << c.what;
        EXPECT_EQ(form->FileListBox1->fileName(), fileBefore) << c.what << ": the list shows the picture in use";

        redo();
        EXPECT_EQ(preview(), after) << c.what;
        // Gives Ctrl+Shift+Z a step to redo; straight after the first redo there would be none.
        undo();
        redoShift();
        EXPECT_EQ(preview(), after) << c.what << " (Ctrl+Shift+Z)";
        undo();
        EXPECT_EQ(preview(), before) << c.what;
        EXPECT_TRUE(dialogs->errors.isEmpty()) << c.what;
    }
}

TEST_F(UndoWindowTest, AnUndoneNegativeExportsAsBefore)
{
    const QImage exportBefore = exported(QStringLiteral("pred"));
    ASSERT_FALSE(exportBefore.isNull());
    // The export keeps the picture at export scale; the preview draws from it from the next redraw.
    form->Button1Click(nullptr);
    // Taken after that redraw, so this image and the one after the undo both come from the picture
    // at export scale. An earlier one could differ through scaling alone.
    const QImage previewBefore = preview();
    QTest::mouseClick(form->Button7, Qt::LeftButton);
    ASSERT_TRUE(form->pictureRecord().negated);
    EXPECT_NE(exported(QStringLiteral("negativ")), exportBefore);

    undo();
    EXPECT_FALSE(form->pictureRecord().negated);
    EXPECT_EQ(preview(), previewBefore);
    EXPECT_EQ(exported(QStringLiteral("zpet")), exportBefore);
    EXPECT_EQ(form->PictureTransparentColor, kWhite);
}

TEST_F(UndoWindowTest, OneHistoryWhereverTheFocusIs)
{
    const QString tall = pictures.filePath(QStringLiteral("tall.png"));
    const QString wide = pictures.filePath(QStringLiteral("wide.png"));
    typeInto(form->memo, QStringLiteral("!"));
    const QString typed = form->memo->toPlainText();
    // Three drops after the text edit; the keys then go to the text box.
    for (const QString& file : {wide, tall, wide})
        form->dropPicture(file);
    form->memo->setFocus();
    const auto inMemo = [&](Qt::KeyboardModifiers modifiers) { QTest::keyClick(form->memo, Qt::Key_Z, modifiers); };
    for (const QString& expected : {tall, wide, tall}) {
        inMemo(Qt::ControlModifier);
        EXPECT_EQ(form->PictureFile, expected) << "a drop is undone from the text box";
        EXPECT_EQ(form->memo->toPlainText(), typed);
    }
    inMemo(Qt::ControlModifier);
    EXPECT_FALSE(form->memo->toPlainText().endsWith(QLatin1Char('!'))) << "then the text edit";
    EXPECT_EQ(form->PictureFile, tall);
    // Redone from the size field and the format's text, the last step from the text box again.
    QTest::keyClick(form->SpinEdit1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->memo->toPlainText(), typed);
    QTest::keyClick(form->ComboBox2->lineEdit(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->PictureFile, wide);
    inMemo(Qt::ControlModifier | Qt::ShiftModifier);
    inMemo(Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->PictureFile, wide);
    EXPECT_FALSE(form->canRedoSignChange());
    // With nothing left to redo the key does nothing, also in a field with an undo of its own.
    const int size = form->SpinEdit1->value();
    form->SpinEdit1->selectAll();
    typeText(form->SpinEdit1, QStringLiteral("33"));
    QTest::keyClick(form->SpinEdit1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->SpinEdit1->value(), 33);
    QTest::keyClick(form->SpinEdit1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->SpinEdit1->value(), size) << "the typed size is one step";
    EXPECT_EQ(form->PictureFile, wide);
}

TEST_F(UndoWindowTest, TypingIsMergedIntoStepsAsEditorsDo)
{
    const QString start = form->memo->toPlainText();
    form->memo->moveCursor(QTextCursor::End);
    const auto undoInMemo = [&] { QTest::keyClick(form->memo, Qt::Key_Z, Qt::ControlModifier); };
    // Word by word: a letter after a space starts a step, the space goes with the word before.
    typeInto(form->memo, QStringLiteral(" Ano ne"));
    undoInMemo();
    EXPECT_EQ(form->memo->toPlainText(), start + QStringLiteral(" Ano "));
    undoInMemo();
    EXPECT_EQ(form->memo->toPlainText(), start + QStringLiteral(" "));
    // Deleting is a step of its own, however many characters.
    typeInto(form->memo, QStringLiteral("abc"));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(form->memo, Qt::Key_Backspace);
    EXPECT_EQ(form->memo->toPlainText(), start + QStringLiteral(" "));
    undoInMemo();
    EXPECT_EQ(form->memo->toPlainText(), start + QStringLiteral(" abc"));
    // A pause in the typing ends the step, and so does another kind of change.
    typeText(form->memo, QStringLiteral("de"));
    form->endTypingStep();
    typeText(form->memo, QStringLiteral("f"));
    clickButton(form->CheckBox2);
    typeText(form->memo, QStringLiteral("G"));
    const QStringList expected = {start.toUpper() + QStringLiteral(" ABCDEF"), start + QStringLiteral(" abcdef"),
                                  start + QStringLiteral(" abcde"), start + QStringLiteral(" abc")};
    for (const QString& text : expected) {
        undoInMemo();
        EXPECT_EQ(form->memo->toPlainText(), text);
    }
}

TEST_F(UndoWindowTest, CapitalsComeBackAsTyped)
{
    clickButton(form->CheckBox2);
    ASSERT_EQ(form->memo->toPlainText(), QStringLiteral("POZOR\nVSTUP ZAKÁZÁN"));
    undo();
    EXPECT_FALSE(form->CheckBox2->isChecked());
    // Lower-casing could not give this back, since "POZOR" would become "pozor"; the typed text
    // itself has to be restored.
    EXPECT_EQ(form->memo->toPlainText(), QStringLiteral("Pozor\nvstup zakázán"));
}

TEST_F(UndoWindowTest, ANewChangeDropsTheRedoAndANewSignTheHistory)
{
    QTest::mouseClick(form->Button7, Qt::LeftButton);
    undo();
    ASSERT_TRUE(form->canRedoSignChange());
    // The mirror is made while the undone negative still waits for redo, and must discard it.
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    EXPECT_FALSE(form->canRedoSignChange());
    EXPECT_TRUE(form->UndoAction->isEnabled());
    EXPECT_FALSE(form->RedoAction->isEnabled());

    // The mirrored sign is unsaved, so Ctrl+N asks about it; Discard lets the new sign go ahead.
    dialogs->saveChangesAnswers.push_back(SaveChanges::Discard);
    QTest::keyClick(form->Button5, Qt::Key_N, Qt::ControlModifier);
    EXPECT_FALSE(form->canUndoSignChange());
    EXPECT_FALSE(form->UndoAction->isEnabled());
}

TEST_F(UndoWindowTest, APictureWhoseFileHasGoneComesBackFromWhatWasRead)
{
    // After an export the picture is held at export scale; undo makes it again from the picture
    // as it was read, so the file is not needed any more.
    ASSERT_FALSE(exported(QStringLiteral("velka")).isNull());
    form->Button1Click(nullptr); // drawn with the picture the export left
    const QImage afterExport = preview();
    const long long decodes = PictureSource::decodeCount();
    chooseRow(1); // wide.png
    ASSERT_TRUE(QFile::remove(pictures.filePath(QStringLiteral("tall.png"))));
    ASSERT_NE(preview(), afterExport);
    undo();
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(form->PictureFile, pictures.filePath(QStringLiteral("tall.png")));
    EXPECT_EQ(preview(), afterExport);
    EXPECT_EQ(PictureSource::decodeCount(), decodes + 1) << "only the choice of wide.png decodes";
    redo();
    EXPECT_EQ(form->PictureFile, pictures.filePath(QStringLiteral("wide.png")));
}

} // namespace
