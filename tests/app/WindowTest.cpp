// The main window: its starting state, the number fields, the enabling rules and the live
// preview, driven through the real widgets.
#include "WindowFixture.h"

#include <QLocale>

#include "app/CzechTranslation.h"

#include "pixels/Canvas.h"
#include "sign/SignLayout.h"
#include "sign/TextBox.h"
#include "sign/TextLines.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>
#include <QTranslator>

namespace {

// Sends keys, clicks and values to the form's widgets, then reads back widget state, signal counts
// and preview pixels. The fixture tests share `form` and `dialogs`; the latter supplies queued
// answers and collects the reported errors. The preview has no surface until a first event, so the
// tests that read its pixels or its canvas type some text beforehand. Three tests do without the
// fixture: the centring arithmetic, the start with a missing picture folder, and the translation
// of Qt's own buttons.
TEST(WindowPlacement, CentredWithHalvesToEven)
{
    // (1024 - 753) / 2 = 135.5 goes up to 136 and (768 - 441) / 2 = 163.5 up to 164. Truncation
    // would fail here and rounding halves up would fail on the next case, so the two together pin
    // halves-to-even.
    EXPECT_EQ(centredWindowPosition({1024, 768}, {753, 441}), QPoint(136, 164));
    EXPECT_EQ(centredWindowPosition({1024, 768}, {751, 441}), QPoint(136, 164)); // 273 / 2 = 136.5 -> 136
    // A window wider than the screen gets a negative x; the position is not clamped to 0.
    // Vertically, 39 / 2 = 19.5 goes to the even 20.
    EXPECT_EQ(centredWindowPosition({640, 480}, {753, 441}), QPoint(-56, 20));   // -113 / 2 = -56.5 -> -56
}

TEST_F(WindowTest, StartsAsDesigned)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabelky 1.0"));
    EXPECT_EQ(form->size(), QSize(747, 416));
    EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "fixed border";
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);

    for (QPushButton* b : {form->Button2, form->Button5, form->Button6, form->Button7})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_FALSE(form->Button1->isVisible());
    EXPECT_FALSE(form->SpinEdit4->isEnabled());
    EXPECT_FALSE(form->Label3->isEnabled());
    EXPECT_FALSE(form->ProgressBar1->isVisible());
    EXPECT_FALSE(form->Label13->isVisible());
    EXPECT_EQ(form->RadioGroup1->itemIndex(), 0);
    // The background list shows the starting background, green.
    EXPECT_EQ(form->ComboBox1->currentText(), QStringLiteral("Zelená"));
    EXPECT_EQ(form->ComboBox1->itemIndex(), 5);
    EXPECT_EQ(form->SignBackColor, Color{0x408040u});
    EXPECT_EQ(form->ComboBox2->currentText(), QStringLiteral("BMP"));
    EXPECT_EQ(form->SpinEdit1->value(), 15);
    EXPECT_EQ(form->SpinEdit2->value(), 500);
    EXPECT_EQ(form->SpinEdit3->value(), 705);
    EXPECT_EQ(form->SpinEdit4->value(), 90);
    EXPECT_EQ(form->ScrollBar2->value(), 100);
    EXPECT_TRUE(form->RadioButton1->isChecked());
    EXPECT_EQ(form->Panel1->color(), kWhite);
    EXPECT_EQ(form->Panel2->color(), kBlack);
    EXPECT_EQ(form->Panel3->color(), kBlack);
    EXPECT_EQ(form->SaveDialog1Filter, QStringLiteral("Tabelka BMP|*.bmp"));

    // Nothing is drawn before the first event; the working picture is a white square.
    EXPECT_FALSE(form->Image1->hasSurface());
    EXPECT_TRUE(form->Label5->text().isEmpty());
    // The size is asserted, not just expected, because the loop below reads pixels up to index
    // 245.
    ASSERT_EQ(form->PictureBitmap->width(), 246);
    ASSERT_EQ(form->PictureBitmap->height(), 246);
    // Samples one diagonal from (0, 245) to (245, 0). Since 245 is a multiple of 7, both end
    // corners are included.
    for (int i = 0; i < 246; i += 7)
        EXPECT_EQ(form->PictureBitmap->pixel(i, 245 - i), kWhite);
    EXPECT_EQ(form->SignBackColor, Color{0x408040u});
    EXPECT_EQ(form->PictureTransparentColor, kWhite);
    EXPECT_EQ(form->PictureMaskColor, kBlack);
    EXPECT_TRUE(dialogs->errors.isEmpty());
}

TEST_F(WindowTest, ControlsSitWhereTheWindowPutsThem)
{
    // QWidget::geometry() is relative to the parent widget, so the rectangles of controls inside a
    // group box count from that box and not from the window.
    struct Place {
        QWidget* w;
        QRect r;
    } places[] = {
        {form->RadioGroup1, {8, 0, 185, 81}},   {form->GroupBox1, {8, 88, 185, 321}},
        {form->GroupBox2, {208, 0, 265, 153}},  {form->Button3, {664, 382, 73, 25}},
        {form->GroupBox3, {488, 0, 255, 369}},  {form->GroupBox5, {208, 160, 265, 145}},
        {form->GroupBox4, {208, 312, 265, 97}}, {form->FileListBox1, {8, 16, 169, 297}},
        {form->memo, {8, 16, 249, 47}},         {form->SpinEdit1, {216, 93, 41, 22}},
        {form->ComboBox1, {80, 93, 81, 21}},    {form->Panel2, {216, 123, 33, 25}},
        {form->Image1, {5, 16, 246, 347}},      {form->ProgressBar1, {8, 184, 241, 16}},
        {form->ScrollBar2, {56, 21, 161, 16}},  {form->Button5, {8, 72, 65, 17}},
        {form->Button6, {8, 96, 65, 17}},       {form->Button7, {8, 120, 65, 17}},
        {form->SpinEdit2, {48, 14, 57, 22}},    {form->SpinEdit3, {48, 44, 57, 22}},
        {form->SpinEdit4, {176, 44, 57, 22}},   {form->ComboBox2, {176, 14, 57, 21}},
        {form->Button2, {8, 72, 65, 17}},       {form->Button8, {80, 72, 65, 17}},
    };
    for (const Place& p : places)
        EXPECT_EQ(p.w->geometry(), p.r) << p.w->metaObject()->className();
}

TEST_F(WindowTest, TabOrderFollowsTheLayout)
{
    QWidget* expected[] = {form->memo,      form->FitCheckBox, form->SpinEdit1,
                           form->ComboBox1, form->CheckBox2,   form->Panel2};
    // Each step starts again from the expected predecessor, not from the widget just found, so one
    // misplaced control does not make all later pairs fail.
    for (size_t i = 1; i < std::size(expected); ++i) {
        QWidget* next = expected[i - 1]->nextInFocusChain();
        // Labels, group boxes and the like are also in Qt's focus chain. Those with NoFocus are
        // passed over because the Tab key does not stop there.
        while (next && next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        // Composite widgets (the number field's editor) sit between; the order still holds.
        while (next && next != expected[i] && next->parentWidget() == expected[i - 1])
            next = next->nextInFocusChain();
        EXPECT_EQ(next, expected[i]) << i;
    }
}

TEST_F(WindowTest, TypingOneCharacterEnablesTheButtonsAndDrawsTheBand)
{
    typeInto(form->memo, QStringLiteral("A"));
    for (QPushButton* b : {form->Button2, form->Button5, form->Button6, form->Button7})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    // Typing is the first event, so the surface must exist by now; the pixel checks below depend
    // on it.
    ASSERT_TRUE(form->Image1->hasSurface());
    EXPECT_EQ(form->Label5->text(), QStringLiteral("100 %"));
    // White base, the band from y = 256 in the background colour, the frame square outlined.
    EXPECT_EQ(previewPixel(100, 250), kWhite);
    EXPECT_EQ(previewPixel(2, 300), Color{0x408040u});
    EXPECT_EQ(previewPixel(243, 346), Color{0x408040u});
    EXPECT_EQ(previewPixel(0, 0), Color{0x408040u});
    // The white square of the not yet chosen picture at (9, 9, 237, 237).
    EXPECT_EQ(previewPixel(9, 9), kWhite);
    // Together with (9, 9) this pins the square's top left corner: one pixel further out is
    // already background.
    EXPECT_EQ(previewPixel(8, 8), Color{0x408040u});
    // The letter is black, somewhere in the middle of the band.
    bool ink = false;
    // Columns 100 to 145 straddle the middle of the 246-pixel preview, and rows 260 to 346 lie
    // inside the band. A pixel of exact black is required, so a blended edge pixel does not count
    // as ink.
    for (int y = 260; y < 347 && !ink; ++y)
        for (int x = 100; x < 146 && !ink; ++x)
            ink = previewPixel(x, y) == kBlack;
    EXPECT_TRUE(ink);
}

TEST_F(WindowTest, NumberFieldsReadTheirText)
{
    // The quality field: no handler rewrites its text.
    SpinEdit* s = form->SpinEdit4;
    // The field starts disabled because the starting format is BMP, and a disabled widget does not
    // take key presses.
    s->setEnabled(true);
    // A decimal number, with the locale's separator, is no integer and reads as the minimum.
    const QString decimal = QStringLiteral("1") + QLocale().decimalPoint() + QStringLiteral("5");
    // The value is read from the text as it stands, without clamping: 9999 and -5 come back
    // unchanged, although a written value is limited to 100. Text that is no integer gives 1, and
    // a number too large for an int gives the largest int.
    struct Case {
        QString text;
        int value;
    } cases[] = {{"", 1},      {"-", 1},       {"+", 1},
                 {decimal, 1}, {"9999", 9999}, {"7", 7},
                 {"-5", -5},   {"+12", 12},    {"99999999999999", 2147483647}};
    for (const Case& c : cases) {
        s->setFocus();
        s->selectAll();
        // The explicit Backspace is needed for the empty case: typing an empty string over a
        // selection would leave the old text in place.
        QTest::keyClick(s, Qt::Key_Backspace);
        QTest::keyClicks(s, c.text);
        EXPECT_EQ(s->text(), c.text);
        EXPECT_EQ(s->value(), c.value) << c.text.toStdString();
    }
}

TEST_F(WindowTest, LeavingTheTextSizeFieldRunsItsExitThenClamps)
{
    SpinEdit* s = form->SpinEdit1;
    // Text in the box brings up the preview, whose canvas is asked for its font size further down.
    typeInto(form->memo, QStringLiteral("Text"));
    s->setFocus();
    s->selectAll();
    QTest::keyClicks(s, QStringLiteral("60"));
    // While the field has focus an excessive number is kept as typed; the limit of 40 is applied
    // on leaving.
    EXPECT_EQ(s->value(), 60);
    form->memo->setFocus();
    EXPECT_EQ(s->text(), QStringLiteral("40"));

    // Emptied, the field redraws with the previous font size; left empty, it becomes 10.
    s->setFocus();
    s->selectAll();
    QTest::keyClick(s, Qt::Key_Backspace);
    EXPECT_TRUE(s->text().isEmpty());
    // The 40 comes from the clamp above. An empty field therefore does not disturb the drawn size
    // until the focus moves away.
    EXPECT_EQ(form->Image1->surface().canvas().fontSize(), 40);
    form->memo->setFocus();
    EXPECT_EQ(s->text(), QStringLiteral("10"));
    // Leaving the field must also redraw: the canvas has to follow the text from 40 to 10.
    EXPECT_EQ(form->Image1->surface().canvas().fontSize(), 10);
}

TEST_F(WindowTest, NumberFieldsRefuseOtherCharactersWithABeep)
{
    SpinEdit* s = form->SpinEdit2;
    QSignalSpy beeps(s, &SpinEdit::beeped);
    QSignalSpy changes(s, &SpinEdit::changed);
    s->setFocus();
    QTest::keyClicks(s, QStringLiteral("a"));
    QTest::keyClicks(s, QStringLiteral("%"));
    // One beep for each refused character. The text stays as it was, so no change may be signalled
    // either.
    EXPECT_EQ(beeps.count(), 2);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(s->text(), QStringLiteral("500"));
}

TEST_F(WindowTest, WrittenValueRaisesChangeOnlyWhenTheTextChanges)
{
    QSignalSpy changes(form->SpinEdit4, &SpinEdit::changed);
    // 90 is the starting value, so writing it leaves the text the same and must stay silent.
    form->SpinEdit4->setValue(90);
    EXPECT_EQ(changes.count(), 0);
    form->SpinEdit4->setValue(500);
    // 500 is clamped to 100 before the text is written, so there is one change from 90 to 100 and
    // none for the intermediate 500.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(form->SpinEdit4->text(), QStringLiteral("100"));
}

TEST_F(WindowTest, ArrowsStepByOne)
{
    form->SpinEdit1->setFocus();
    QTest::keyClick(form->SpinEdit1, Qt::Key_Up);
    EXPECT_EQ(form->SpinEdit1->value(), 16);
    form->SpinEdit1->setValue(40);
    QTest::keyClick(form->SpinEdit1, Qt::Key_Up);
    // 40 is the field's maximum; a further step up stops there and does not wrap round.
    EXPECT_EQ(form->SpinEdit1->value(), 40);
}

TEST_F(WindowTest, AngleAndAxisAreOneChoice)
{
    QTest::mouseClick(form->RadioButton4, Qt::LeftButton);
    EXPECT_TRUE(form->RadioButton4->isChecked());
    EXPECT_FALSE(form->RadioButton1->isChecked());
    // Going on to a second button checks that the choice clears in both directions, whichever
    // button was checked before.
    QTest::mouseClick(form->RadioButton2, Qt::LeftButton);
    EXPECT_TRUE(form->RadioButton2->isChecked());
    EXPECT_FALSE(form->RadioButton4->isChecked());
}

TEST_F(WindowTest, FormatChoiceEnablesTheQualityForJpegOnly)
{
    form->ComboBox2->setFocus();
    chooseItem(form->ComboBox2, 1);
    EXPECT_TRUE(form->SpinEdit4->isEnabled());
    EXPECT_TRUE(form->Label3->isEnabled());
    EXPECT_EQ(form->SaveDialog1Filter, QStringLiteral("Tabelka JPG|*.jpg"));
    form->SpinEdit4->setValue(75);
    chooseItem(form->ComboBox2, 3);
    EXPECT_FALSE(form->SpinEdit4->isEnabled());
    EXPECT_FALSE(form->Label3->isEnabled());
    EXPECT_EQ(form->SaveDialog1Filter, QStringLiteral("Tabelka PNG|*.png"));
    // Switching to a format without quality only disables the field; the 75 stays for when JPEG is
    // chosen again.
    EXPECT_EQ(form->SpinEdit4->value(), 75);

    // A typed format that names no item changes nothing.
    form->ComboBox2->lineEdit()->selectAll();
    // The selection makes the typing replace the current item's text. Neither the partial texts on
    // the way nor the full word may alter the filter.
    QTest::keyClicks(form->ComboBox2->lineEdit(), QStringLiteral("TIFF"));
    EXPECT_EQ(form->SaveDialog1Filter, QStringLiteral("Tabelka PNG|*.png"));
}

TEST_F(WindowTest, FrameChoiceRendersTwiceAndEndsAtFullSize)
{
    typeInto(form->memo, QStringLiteral("X"));
    // The size must differ from 100 beforehand: QScrollBar emits valueChanged only on a real
    // change, so a reset from 100 to 100 would go uncounted.
    form->ScrollBar2->setValue(120);
    EXPECT_EQ(form->Label5->text(), QStringLiteral("120 %"));
    int renders = 0;
    // Connected after the move to 120, so that the count covers just the reset caused by the frame
    // click.
    QObject::connect(form->ScrollBar2, &QScrollBar::valueChanged, [&] { ++renders; });
    clickButton(form->RadioGroup1->button(1));
    EXPECT_EQ(renders, 1) << "the scroll bar's own render, nested in the frame's";
    EXPECT_EQ(form->ScrollBar2->value(), 100);
    EXPECT_EQ(form->Label5->text(), QStringLiteral("100 %"));
    // Red is in the lowest byte of a Color, so 0x0000F2 is a strong red. Choosing the frame sets
    // the background and also moves the colour list to match.
    EXPECT_EQ(form->SignBackColor, Color{0x0000F2u});
    EXPECT_EQ(form->ComboBox1->currentText(), QStringLiteral("Červená"));
    // The outer ring in red, the inner disc white, the white picture square at (54, 54, 192, 192).
    EXPECT_EQ(previewPixel(123, 5), Color{0x0000F2u});
    EXPECT_EQ(previewPixel(123, 30), kWhite);
    EXPECT_EQ(previewPixel(60, 60), kWhite);
    // The bar, where the picture square does not cover it.
    EXPECT_EQ(previewPixel(50, 50), Color{0x0000F2u});
}

TEST_F(WindowTest, TextAndColourChangesKeepThePictureSize)
{
    form->ScrollBar2->setValue(70);
    typeInto(form->memo, QStringLiteral("abc"));
    EXPECT_EQ(form->ScrollBar2->value(), 70);
    // The answer has to be queued before the click, because the click on the panel asks for a
    // colour straight away.
    dialogs->colors.push_back(Color{0x00FF00});
    QTest::mouseClick(form->Panel2, Qt::LeftButton);
    EXPECT_EQ(form->ScrollBar2->value(), 70);
    EXPECT_EQ(form->Panel2->color(), Color{0x00FF00u});
    // The square at 70 %: L = 347.9 x 0.7 - 25 = 218.5.
    const FrameGeometry g = frameGeometry(FrameNone, 246, 246, 246, 70);
    EXPECT_EQ(previewPixel(g.picture->left, g.picture->top), kWhite);
    EXPECT_EQ(previewPixel(g.picture->left - 1, g.picture->top - 1), Color{0x408040u});
}

TEST_F(WindowTest, PreviewLinesAreTheLinesTheBoxShows)
{
    // A long line wraps in the box; each displayed line is drawn on its own.
    typeInto(form->memo, QStringLiteral("Nepovolaným vstup přísně zakázán a vstup jen v ochranné přilbě"));
    const QStringList lines = form->memo->displayedLines();
    // Without a real wrap the comparison of line counts below would prove nothing.
    ASSERT_GE(lines.size(), 2);
    int blockLines = 0;
    for (QTextBlock b = form->memo->document()->begin(); b.isValid(); b = b.next())
        blockLines += b.layout()->lineCount();
    EXPECT_EQ(lines.size(), blockLines) << "the same wraps as the box itself";
    // The tools wrap without the window, at the same width.
    EXPECT_EQ(form->memo->wrapWidth(), kTextBoxWrapWidth);
    EXPECT_EQ(wrapTextLines(form->memo->toPlainText(), textBoxFont(), kTextBoxWrapWidth), lines);

    form->memo->clear();
    typeInto(form->memo, QStringLiteral("a"));
    QTest::keyClick(form->memo, Qt::Key_Return);
    // Return leaves an empty second paragraph at the end, which is dropped. The case below shows
    // that an empty line between two others is kept.
    EXPECT_EQ(form->memo->displayedLines(), QStringList{QStringLiteral("a")}) << "an empty last line does not count";
    QTest::keyClick(form->memo, Qt::Key_Return);
    QTest::keyClicks(form->memo, QStringLiteral("b"));
    EXPECT_EQ(form->memo->displayedLines(), (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
}

TEST_F(WindowTest, ClosesWithKonec)
{
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
}

TEST(WindowStart, MissingPictureFolderIsReportedAndTheWindowStillOpens)
{
    // The raw pointer is taken before ownership moves into the form, so that the errors can still
    // be read; it must not be used after the form is gone.
    auto d = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs* dialogs = d.get();
    TForm1 form(std::move(d), QStringLiteral("/nonexistent/tabelky"));
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_TRUE(dialogs->errors.front().contains(QDir::toNativeSeparators(QStringLiteral("/nonexistent/tabelky"))));
    // With the folder missing, the file list falls back to the current directory while the picture
    // and the background start as usual.
    EXPECT_EQ(form.FileListBox1->directory(), QDir::currentPath());
    EXPECT_EQ(form.PictureBitmap->width(), 246);
    EXPECT_EQ(form.SignBackColor, Color{0x408040u});
}

} // namespace

// The dialogs Qt draws itself speak Czech with the window.
TEST(CzechTranslation, QtsOwnDialogsSpeakCzech)
{
    QTranslator* translator = installCzechTranslation(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr) << "Qt's Czech translation is missing (qt6-translations-l10n)";
    // The button box must be built after the translator is installed, since it takes its standard
    // texts when the buttons are created.
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    // The ampersand marking the keyboard shortcut is removed, as its position is not what is being
    // compared.
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Zrušit"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text().remove(QLatin1Char('&')), QStringLiteral("Uložit"));
    // The translator applies to the whole application, so it is taken off again to keep Czech
    // texts out of other tests in the same process.
    QCoreApplication::removeTranslator(translator);
    delete translator;
}
