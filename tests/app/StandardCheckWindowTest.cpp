// Signs by the standard in the window: "Kontrola podle normy" finds a sign's mistakes and mends
// each from its button as the user's own change, "Stránka…" sizes the sign for a distance, the
// size line says how far it reads, and the registered meaning's code finds a pictogram.

#include "WindowFixture.h"

#include "app/CheckDialog.h"
#include "app/PageDialog.h"
#include "app/TemplateGallery.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

const QString kShipped = QStringLiteral(TABELKY_SOURCE_DIR "/tabelky");

class StandardCheckWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        openWindow(kShipped);
        choose(QStringLiteral("ochrana-sluchu.svg"));
        typeInto(form->memo, QStringLiteral("Používejte ochranu sluchu"));
        clickButton(form->FitCheckBox);
    }

    // Runs the check from the Tabelka menu; `drive` sees each report the window shows and says
    // which mend to press (none: the report is closed).
    void runCheck(const std::function<std::optional<int>(CheckDialog&)>& drive)
    {
        dialogs->dialogScript = [&](QDialog& dialog) {
            auto* check = dynamic_cast<CheckDialog*>(&dialog);
            EXPECT_NE(check, nullptr);
            if (!check)
                return false;
            const std::optional<int> mend = drive(*check);
            if (!mend)
                return false;
            EXPECT_NE(check->MendButtons.at(static_cast<std::size_t>(*mend)), nullptr);
            QTest::mouseClick(check->MendButtons[static_cast<std::size_t>(*mend)], Qt::LeftButton);
            return check->result() == QDialog::Accepted;
        };
        form->CheckAction->trigger();
        dialogs->dialogScript = nullptr;
    }

    static QStringList texts(const CheckDialog& dialog)
    {
        QStringList all;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            all << label->text();
        return all;
    }

    static int findingWith(const CheckDialog& dialog, const QString& words)
    {
        for (std::size_t i = 0; i < dialog.MendButtons.size(); ++i) {
            const QPushButton* button = dialog.MendButtons[i];
            if (button && button->text().contains(words))
                return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(StandardCheckWindowTest, TheCheckFindsTheMistakesAndEachMendIsTheUsersOwnChange)
{
    // A mandatory pictogram in a warning triangle, without the standard's colours.
    clickButton(form->RadioGroup1->button(FrameWarning));
    ASSERT_FALSE(form->StandardCheckBox->isChecked());
    int reports = 0;
    runCheck([&](CheckDialog& check) -> std::optional<int> {
        const QString shown = texts(check).join(QLatin1Char('\n'));
        switch (++reports) {
        case 1:
            EXPECT_TRUE(shown.contains(QStringLiteral("Chyba: Piktogram patří na tabulku druhu „značka příkazu“")))
                << shown.toStdString();
            EXPECT_TRUE(shown.contains(QStringLiteral("Barvy podle normy jsou vypnuté")));
            EXPECT_TRUE(shown.contains(QStringLiteral("ČSN EN ISO 7010")));
            return findingWith(check, QStringLiteral("rámeček a pozadí"));
        case 2:
            // The report again, on the mended sign: the family is right, the colours are still off.
            EXPECT_FALSE(shown.contains(QStringLiteral("Piktogram patří"))) << shown.toStdString();
            return findingWith(check, QStringLiteral("Zapnout barvy podle normy"));
        default:
            EXPECT_TRUE(shown.contains(QStringLiteral("Tabulka odpovídá pravidlům normy."))) << shown.toStdString();
            EXPECT_TRUE(std::all_of(check.MendButtons.begin(), check.MendButtons.end(),
                                    [](QPushButton* b) { return b == nullptr; }));
            return std::nullopt;
        }
    });
    EXPECT_EQ(reports, 3);
    // The controls show the mended sign, which the preview draws: a blue disc.
    EXPECT_EQ(form->RadioGroup1->itemIndex(), static_cast<int>(FrameMandatory));
    EXPECT_EQ(form->ComboBox1->currentText(), QStringLiteral("Modrá"));
    EXPECT_TRUE(form->StandardCheckBox->isChecked());
    EXPECT_EQ(form->signDocument().settings.frame, FrameMandatory);
    // Each mend is a step of the sign's history.
    form->UndoAction->trigger();
    EXPECT_FALSE(form->StandardCheckBox->isChecked());
    form->UndoAction->trigger();
    EXPECT_EQ(form->RadioGroup1->itemIndex(), static_cast<int>(FrameWarning));
}

TEST_F(StandardCheckWindowTest, AChosenPictureWhoseFileIsGoneIsCheckedAsItWasChosen)
{
    for (const char* name : {"ochrana-sluchu.svg", "katalog.tsv"})
        ASSERT_TRUE(QFile::copy(QDir(kShipped).filePath(QLatin1String(name)), pictures.filePath(QLatin1String(name))));
    openWindow(pictures.path());
    choose(QStringLiteral("ochrana-sluchu.svg"));
    clickButton(form->RadioGroup1->button(FrameMandatory));
    ASSERT_TRUE(QFile::remove(pictures.filePath(QStringLiteral("ochrana-sluchu.svg"))));
    QString shown;
    runCheck([&](CheckDialog& check) -> std::optional<int> {
        shown = texts(check).join(QLatin1Char('\n'));
        return std::nullopt;
    });
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Značka příkazu"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("nemá piktogram"))) << shown.toStdString();
}

TEST_F(StandardCheckWindowTest, StrankaSizesTheSignForTheDistanceAndTheSizeLineSaysHowFarItReads)
{
    clickButton(form->RadioGroup1->button(FrameMandatory));
    chooseItem(form->ComboBox2, 4); // PDF: the size in millimetres
    dialogs->dialogScript = [&](QDialog& dialog) {
        auto* page = dynamic_cast<PageDialog*>(&dialog);
        EXPECT_NE(page, nullptr);
        if (!page)
            return false;
        EXPECT_FALSE(page->SizeForDistanceButton->isEnabled()) << "no distance yet";
        page->DistanceEdit->setValue(20);
        EXPECT_TRUE(page->DistanceLabel->text().contains(QStringLiteral("značka příkazu pro 20 m: 500 × 705 mm")))
            << page->DistanceLabel->text().toStdString();
        QTest::mouseClick(page->SizeForDistanceButton, Qt::LeftButton);
        return true;
    };
    QTest::mouseClick(form->PageButton, Qt::LeftButton);
    dialogs->dialogScript = nullptr;
    EXPECT_EQ(form->SpinEdit2->value(), 500);
    EXPECT_EQ(form->SpinEdit3->value(), 705);
    EXPECT_EQ(form->signDocument().print.distanceM, 20);
    EXPECT_TRUE(form->PhysicalSizeLabel->toolTip().contains(QStringLiteral("čitelné z 20 m")))
        << form->PhysicalSizeLabel->toolTip().toStdString();

    // A bitmap of that size has more pixels at 300 dpi than an export may: the resolution is
    // lowered to fit, and the user is told.
    chooseItem(form->ComboBox2, 3); // PNG
    dialogs->dialogScript = [&](QDialog& dialog) {
        auto& page = dynamic_cast<PageDialog&>(dialog);
        QTest::mouseClick(page.SizeForDistanceButton, Qt::LeftButton);
        return true;
    };
    QTest::mouseClick(form->PageButton, Qt::LeftButton);
    dialogs->dialogScript = nullptr;
    ASSERT_EQ(dialogs->warnings.size(), 1);
    EXPECT_TRUE(dialogs->warnings.front().contains(QStringLiteral("254 dpi")))
        << dialogs->warnings.front().toStdString();
    EXPECT_EQ(form->signDocument().print.dpi, 254);
    EXPECT_LE(form->SpinEdit2->value(), kExportMaxWidth);
    EXPECT_TRUE(form->PhysicalSizeLabel->text().contains(QStringLiteral("čitelné z 20 m")))
        << form->PhysicalSizeLabel->text().toStdString();
}

// In another layout the check and the size for a distance ask what it is made of: a combination
// sign's symbol is its square beside the text, half the sign's width; a text plate has no symbol
// or pictogram to miss and reads as far as its letters.
TEST_F(StandardCheckWindowTest, TheCheckAndTheSizeForADistanceFollowTheLayout)
{
    clickButton(form->RadioGroup1->button(FrameMandatory));
    clickButton(form->StandardCheckBox);
    chooseItem(form->ComboBox2, 4); // PDF: the size in millimetres
    form->LayoutActions.at(static_cast<size_t>(SignLayoutKind::Landscape))->trigger();
    dialogs->dialogScript = [&](QDialog& dialog) {
        auto* page = dynamic_cast<PageDialog*>(&dialog);
        EXPECT_NE(page, nullptr);
        if (!page)
            return false;
        page->DistanceEdit->setValue(10);
        // A disc of 250 mm for 10 m, beside the text: 500 x 250 mm.
        EXPECT_TRUE(page->DistanceLabel->text().contains(QStringLiteral("značka příkazu pro 10 m: 500 × 250 mm")))
            << page->DistanceLabel->text().toStdString();
        QTest::mouseClick(page->SizeForDistanceButton, Qt::LeftButton);
        return true;
    };
    QTest::mouseClick(form->PageButton, Qt::LeftButton);
    dialogs->dialogScript = nullptr;
    EXPECT_EQ(form->SpinEdit2->value(), 500);
    EXPECT_EQ(form->SpinEdit3->value(), 250);
    QString shown;
    runCheck([&](CheckDialog& check) -> std::optional<int> {
        shown = texts(check).join(QLatin1Char('\n'));
        return std::nullopt;
    });
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Značka příkazu, 500 × 250 mm: značka čitelná z 10 m")))
        << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Značka je čitelná jen"))) << shown.toStdString();

    form->LayoutActions.at(static_cast<size_t>(SignLayoutKind::TextOnly))->trigger();
    runCheck([&](CheckDialog& check) -> std::optional<int> {
        shown = texts(check).join(QLatin1Char('\n'));
        return std::nullopt;
    });
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Tabulka s textem, 500 × 250 mm: text z "))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("piktogram"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Značka"))) << shown.toStdString();
    // The size line says how far the plate's letters read, with no symbol's distance beside it.
    const QString tip = form->PhysicalSizeLabel->toolTip();
    EXPECT_TRUE(tip.contains(QStringLiteral("; čitelné z "))) << tip.toStdString();
    EXPECT_FALSE(tip.contains(QStringLiteral("(text"))) << tip.toStdString();
}

TEST_F(StandardCheckWindowTest, TheCodeOfTheRegisteredMeaningFindsThePictogramAndTheReadyMadeSign)
{
    form->PictureSearchEdit->clear();
    typeInto(form->PictureSearchEdit, QStringLiteral("m003"));
    QStringList shown;
    for (int row = 0; row < form->FileListBox1->count(); ++row)
        if (!form->FileListBox1->item(row)->isHidden())
            shown << form->FileListBox1->item(row)->text();
    EXPECT_EQ(shown, QStringList{QStringLiteral("ochrana-sluchu.svg")});

    form->TemplateFolders = {QStringLiteral(TABELKY_SOURCE_DIR "/vzory")};
    bool opened = false;
    dialogs->dialogScript = [&](QDialog& dialog) {
        auto& gallery = dynamic_cast<TemplateGallery&>(dialog);
        opened = true;
        typeText(gallery.SearchEdit, QStringLiteral("M003"));
        EXPECT_EQ(gallery.shownTitles(),
                  (QStringList{QStringLiteral("Používejte ochranu sluchu"),
                               QStringLiteral("Používejte ochranu sluchu (na šířku)"),
                               QStringLiteral("Používejte ochranu sluchu / Wear ear protection")}));
        return false;
    };
    form->SignFromTemplateAction->trigger();
    EXPECT_TRUE(opened);
}

} // namespace
