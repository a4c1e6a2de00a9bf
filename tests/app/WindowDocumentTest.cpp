// The window keeps one sign: after every control the user drives, the controls show the window's
// document, and a fresh window given that document shows the same controls and the same preview.
#include "WindowFixture.h"
#include "app/PageDialog.h"
#include "support/ImageCompare.h"
#include "support/TestPictures.h"

#include "document/ExportFormats.h"
#include "document/SignFile.h"
#include "sign/SignLayout.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <functional>

namespace {

// Gives the field the focus, selects what it holds and types `text` in its place.
void retype(SpinEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    typeText(field, text);
}

// What the controls show, read from the controls themselves, beside the window's document.
void expectControlsShow(const TForm1& form, const std::string& step)
{
    const SignDocument& d = form.document();
    const SignExportSettings& s = d.settings;
    SCOPED_TRACE(step);
    EXPECT_EQ(form.memo->toPlainText(), d.text);
    EXPECT_EQ(form.SpinEdit1->value(), s.textSize);
    EXPECT_EQ(frameStyleOfItem(form.RadioGroup1->itemIndex()), s.frame);
    EXPECT_EQ(form.Panel2->color(), s.textColor);
    EXPECT_EQ(form.Panel1->color(), s.transparentColor);
    EXPECT_EQ(form.CheckBox2->isChecked(), d.capitals);
    EXPECT_EQ(form.FitCheckBox->isChecked(), s.fitText);
    EXPECT_EQ(form.StandardCheckBox->isChecked(), s.standardLook);
    EXPECT_TRUE(form.LayoutActions.at(signLayoutRow(s.layout))->isChecked());
    EXPECT_TRUE(form.ArrowActions.at(static_cast<size_t>(s.arrow))->isChecked());
    EXPECT_EQ(form.ArrowMenu->menuAction()->isEnabled(), s.layout == SignLayoutKind::Escape);
    EXPECT_TRUE(form.TextPanelActions.at(static_cast<size_t>(s.textPanel))->isChecked());
    EXPECT_EQ(form.HeadingAction->isChecked(), s.textStyles.heading);
    EXPECT_EQ(form.SecondLanguageAction->isChecked(), s.textStyles.secondLanguage);
    EXPECT_EQ(form.ScrollBar2->value(), s.pictureSizePercent);
    EXPECT_EQ(exportFormatOfItem(form.ComboBox2->itemIndex()), std::optional<ExportFormat>(d.format));
    EXPECT_EQ(form.SpinEdit4->value(), d.quality);
    if (isVectorFormat(d.format)) {
        EXPECT_EQ(form.SpinEdit2->value(), d.page.width);
        EXPECT_EQ(form.SpinEdit3->value(), d.page.height);
    } else {
        EXPECT_EQ(form.SpinEdit2->value(), s.width);
        EXPECT_EQ(form.SpinEdit3->value(), s.height);
    }
}

class WindowDocumentTest : public WindowTest {
protected:
    void SetUp() override
    {
        savePicture(pictures.filePath(QStringLiteral("wide.png")), 200, 100, QColor(200, 30, 30));
        openWindow();
    }

    // A window of its own, on the same pictures, given the document of the window under test.
    std::unique_ptr<TForm1> freshWindowShowing(const SignDocument& document)
    {
        auto fresh = std::make_unique<TForm1>(std::make_unique<ScriptedDialogs>(), pictures.path());
        fresh->setEventSlice(0);
        fresh->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(fresh.get(), kWindowDeadlineMs));
        fresh->applySignDocument(document);
        return fresh;
    }
};

TEST_F(WindowDocumentTest, EveryControlChangesTheOneDocumentThatAFreshWindowShowsTheSame)
{
    struct Step {
        const char* what;
        std::function<void()> drive;
        bool redraws = true;   // the export and controls set from code leave the preview as it was
        bool fromCode = false; // no handler runs, so the size on paper is not shown again
    };
    const QString exported = pictures.filePath(QStringLiteral("export.png"));
    const Step steps[] = {
        {"typed text", [&] { typeInto(form->memo, QStringLiteral("Pozor\nvysoké napětí")); }},
        {"text size", [&] { retype(form->SpinEdit1, QStringLiteral("22")); }},
        {"frame", [&] { clickButton(form->RadioGroup1->button(FrameProhibition)); }},
        {"named background", [&] { chooseItem(form->ComboBox1, 4); }},
        {"background from the dialog",
         [&] {
             dialogs->colors.push_back(makeColor(20, 30, 40));
             chooseItem(form->ComboBox1, 6);
         }},
        {"text colour",
         [&] {
             dialogs->colors.push_back(makeColor(250, 200, 0));
             QTest::mouseClick(form->Panel2, Qt::LeftButton);
         }},
        {"capitals", [&] { clickButton(form->CheckBox2); }},
        {"text typed with capitals on", [&] { typeInto(form->memo, QStringLiteral(" malé")); }},
        {"fitting", [&] { clickButton(form->FitCheckBox); }},
        {"heading", [&] { form->HeadingAction->trigger(); }},
        {"second language", [&] { form->SecondLanguageAction->trigger(); }},
        {"standard look", [&] { clickButton(form->StandardCheckBox); }},
        {"standard look off", [&] { clickButton(form->StandardCheckBox); }},
        {"combination sign", [&] { form->LayoutActions.at(1)->trigger(); }},
        {"white text panel", [&] { form->TextPanelActions.at(1)->trigger(); }},
        {"picture", [&] { choose(QStringLiteral("wide.png")); }},
        {"picture size", [&] { form->ScrollBar2->setValue(70); }},
        {"transparent colour",
         [&] {
             dialogs->colors.push_back(makeColor(200, 30, 30));
             QTest::mouseClick(form->Panel1, Qt::LeftButton);
         }},
        {"mask",
         [&] {
             dialogs->colors.push_back(makeColor(0, 0, 200));
             QTest::mouseClick(form->Panel3, Qt::LeftButton);
         }},
        {"turn",
         [&] {
             clickButton(form->RadioButton3);
             clickButton(form->Button5);
         }},
        {"mirror",
         [&] {
             clickButton(form->RadioButton1);
             clickButton(form->Button6);
         }},
        {"negative", [&] { clickButton(form->Button7); }},
        {"escape sign", [&] { form->LayoutActions.at(signLayoutRow(SignLayoutKind::Escape))->trigger(); }},
        {"its arrow by the keypad's key",
         [&] { QTest::keyClick(form->memo, Qt::Key_9, Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier); }},
        {"three symbols", [&] { form->SymbolCountActions.at(1)->trigger(); }},
        {"the third symbol", [&] { form->SymbolActions.at(2)->trigger(); }},
        {"its picture", [&] { choose(QStringLiteral("wide.png")); }},
        {"its size", [&] { form->ScrollBar2->setValue(120); }},
        {"text plate", [&] { form->LayoutActions.at(2)->trigger(); }},
        {"undo", [&] { form->UndoAction->trigger(); }},
        {"redo", [&] { form->RedoAction->trigger(); }},
        {"frame again, which brings the size back", [&] { clickButton(form->RadioGroup1->button(FrameWarning)); }},
        {"export width", [&] { retype(form->SpinEdit2, QStringLiteral("800")); }},
        {"export height", [&] { retype(form->SpinEdit3, QStringLiteral("1000")); }},
        {"format", [&] { chooseItem(form->ComboBox2, static_cast<int>(ExportFormat::Jpg)); }},
        {"quality", [&] { retype(form->SpinEdit4, QStringLiteral("75")); }},
        {"a vector format", [&] { chooseItem(form->ComboBox2, static_cast<int>(ExportFormat::Pdf)); }},
        {"millimetres", [&] { retype(form->SpinEdit2, QStringLiteral("150")); }},
        {"back to pixels", [&] { chooseItem(form->ComboBox2, static_cast<int>(ExportFormat::Png)); }},
        {"page",
         [&] {
             dialogs->dialogScript = [](QDialog& dialog) {
                 auto* page = dynamic_cast<PageDialog*>(&dialog);
                 if (page)
                     page->DpiEdit->setValue(150);
                 return page != nullptr;
             };
             QTest::mouseClick(form->PageButton, Qt::LeftButton);
             dialogs->dialogScript = nullptr;
         },
         false},
        {"export",
         [&] {
             dialogs->saveNames.push_back(exported);
             clickButton(form->Button2);
         },
         false},
        {"size field left", [&] { form->memo->setFocus(); }, false},
        // Controls set from code, as other handlers set them, are the sign too.
        {"text colour set from code", [&] { form->Panel2->setColor(makeColor(1, 2, 3)); }, false, true},
        {"format set from code", [&] { form->ComboBox2->setCurrentIndex(static_cast<int>(ExportFormat::Gif)); }, false,
         true},
        {"new sign",
         [&] {
             // The picture was rebuilt at the export's width, linked from the height typed last.
             EXPECT_TRUE(QFileInfo::exists(exported));
             EXPECT_EQ(form->document().pictureRebuiltWidth, linkedWidth(1000, SignLayoutKind::TextOnly));
             ASSERT_EQ(form->document().print.dpi, 150);
             dialogs->saveChangesAnswers.push_back(SaveChanges::Discard);
             form->SignNewAction->trigger();
             // A new sign keeps the export's choices; the page starts afresh.
             EXPECT_EQ(form->document().print.dpi, kDpiStart);
             EXPECT_EQ(form->document().format, ExportFormat::Gif);
             EXPECT_TRUE(form->document().text.isEmpty());
         }},
    };
    for (const Step& step : steps) {
        step.drive();
        // Whatever the control left behind is the document, and the document is the sign.
        expectControlsShow(*form, step.what);
        const std::unique_ptr<TForm1> fresh = freshWindowShowing(form->signDocument());
        SCOPED_TRACE(step.what);
        EXPECT_TRUE(fresh->document() == form->document());
        expectControlsShow(*fresh, std::string(step.what) + ", fresh window");
        if (!step.fromCode) {
            EXPECT_EQ(fresh->PhysicalSizeLabel->text(), form->PhysicalSizeLabel->text());
        }
        // The preview is drawn from the document: the next render shows the change.
        if (!step.redraws)
            form->Button1Click(nullptr);
        EXPECT_TRUE(imagesEqual(fresh->Image1->surface().image(), form->Image1->surface().image(),
                                QStringLiteral("document-%1").arg(QString::fromUtf8(step.what).replace(' ', '-'))));
        EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace

namespace {

// A sign file may hold an export size of any proportion (the tool exports it as it is): the window
// opens it with that size, and switching the format to PDF and back keeps both sizes as they were.
TEST_F(WindowDocumentTest, ASignKeepsItsOwnExportSize)
{
    SignDocument sign = form->document();
    sign.settings.width = 500;
    sign.settings.height = 500;
    sign.page = {210, 210};
    const QString file = pictures.filePath(QStringLiteral("ctverec.tabelka"));
    writeSignFile(sign, file);
    ASSERT_TRUE(form->openSignFile(file));
    const auto expectSize = [&](int width, int height, PageSizeMm page, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(form->document().settings.width, width);
        EXPECT_EQ(form->document().settings.height, height);
        EXPECT_EQ(form->document().page, page);
    };
    expectSize(500, 500, {210, 210}, "opened");
    EXPECT_EQ(form->SpinEdit2->value(), 500);
    EXPECT_EQ(form->SpinEdit3->value(), 500);
    chooseItem(form->ComboBox2, static_cast<int>(ExportFormat::Pdf));
    EXPECT_EQ(form->SpinEdit2->value(), 210);
    EXPECT_EQ(form->SpinEdit3->value(), 210);
    chooseItem(form->ComboBox2, static_cast<int>(ExportFormat::Bmp));
    expectSize(500, 500, {210, 210}, "after PDF and back");
    EXPECT_FALSE(form->isSignModified()) << "the format came back; nothing else changed";
    // Typing links the two again, as it always does.
    retype(form->SpinEdit2, QStringLiteral("400"));
    expectSize(400, linkedHeight(400), {210, 210}, "typed");
}

} // namespace
