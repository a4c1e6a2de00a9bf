// The text's styles in the "Tabelka" menu's "Styl textu": chosen by their keys from the text box
// as by the menu, shown live in the preview (a larger heading, a lighter second language without
// its "/" line), and brought back by undo, a saved file and a new sign.

#include "WindowFixture.h"
#include "document/SignFile.h"
#include "sign/SignLayout.h"
#include "support/ImageCompare.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace {

const QString kSmoking = QStringLiteral("POZOR\nZákaz kouření\n/\nNo smoking");

class TextStyleWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        openWindow();
        typeInto(form->memo, kSmoking);
    }

    // The pixels of the preview's text band (below the square and the strip) in `colour`.
    int bandPixels(Color colour)
    {
        int n = 0;
        for (int y = kPreviewWidth + kStripHeight; y < kPreviewHeight; ++y)
            for (int x = 0; x < kPreviewWidth; ++x)
                n += previewPixel(x, y) == colour;
        return n;
    }
    // The first and last rows of the band holding a pixel of the text's colour.
    std::pair<int, int> inkedRows(Color colour)
    {
        int first = -1;
        int last = -1;
        for (int y = kPreviewWidth + kStripHeight; y < kPreviewHeight; ++y)
            for (int x = 0; x < kPreviewWidth; ++x)
                if (previewPixel(x, y) == colour) {
                    first = first < 0 ? y : first;
                    last = y;
                    break;
                }
        return {first, last};
    }
    void pressInTextBox(Qt::Key key)
    {
        form->memo->setFocus();
        QTest::keyClick(form->memo, key, Qt::ControlModifier | Qt::ShiftModifier);
    }
};

TEST_F(TextStyleWindowTest, TheMenuOffersBothStylesWithTheirKeysAndTheSeparatorInTheTip)
{
    ASSERT_NE(form->TextStyleMenu, nullptr);
    EXPECT_TRUE(form->SignButton->menu()->actions().contains(form->TextStyleMenu->menuAction()));
    EXPECT_EQ(form->TextStyleMenu->title(), QStringLiteral("Styl te&xtu"));
    const QList<QAction*> actions = form->TextStyleMenu->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0], form->HeadingAction);
    EXPECT_EQ(actions[1], form->SecondLanguageAction);
    EXPECT_EQ(form->HeadingAction->text(), QStringLiteral("&Nadpis (první řádek)"));
    EXPECT_EQ(form->SecondLanguageAction->text(), QStringLiteral("&Druhý jazyk (za oddělovačem)"));
    EXPECT_EQ(form->HeadingAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+H")));
    EXPECT_EQ(form->SecondLanguageAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+D")));
    EXPECT_TRUE(form->SecondLanguageAction->toolTip().contains(QStringLiteral("„/“")));
    for (QAction* a : actions) {
        EXPECT_TRUE(a->isCheckable());
        EXPECT_FALSE(a->isChecked()) << "a new sign has neither";
    }
}

TEST_F(TextStyleWindowTest, TheKeysInTheTextBoxStyleThePreviewAndUndoTakesItBack)
{
    const QImage plain = form->Image1->surface().image();
    const Color text = form->document().settings.textColor;
    const Color band = form->document().settings.background;
    const Color lighter = secondLanguageColour(text, band);
    ASSERT_NE(lighter, text);
    const int plainInk = bandPixels(text);
    ASSERT_GT(plainInk, 0);
    // The edges of the text, antialiased into the band, pass through the lighter colour at a few
    // pixels; the second language's letters are in it whole.
    const int stray = bandPixels(lighter);
    EXPECT_LT(stray, plainInk / 100);

    pressInTextBox(Qt::Key_H);
    EXPECT_TRUE(form->document().settings.textStyles.heading);
    EXPECT_TRUE(form->HeadingAction->isChecked());
    EXPECT_EQ(form->memo->toPlainText(), kSmoking) << "the key styles the text, it types nothing";
    const int headingInk = bandPixels(text);
    EXPECT_GT(headingInk, plainInk) << "POZOR drawn larger";

    pressInTextBox(Qt::Key_D);
    EXPECT_TRUE(form->document().settings.textStyles.secondLanguage);
    EXPECT_TRUE(form->SecondLanguageAction->isChecked());
    // "No smoking" lighter, smaller, and the "/" line gone: fewer pixels in the text's own colour.
    EXPECT_GT(bandPixels(lighter), 10 * std::max(stray, 1));
    EXPECT_LT(bandPixels(text), headingInk);
    const std::pair<int, int> styledRows = inkedRows(text);

    // Each key is a step: undo takes the second language back, then the heading.
    form->UndoAction->trigger();
    EXPECT_FALSE(form->document().settings.textStyles.secondLanguage);
    EXPECT_FALSE(form->SecondLanguageAction->isChecked());
    EXPECT_EQ(bandPixels(text), headingInk);
    form->UndoAction->trigger();
    EXPECT_FALSE(form->HeadingAction->isChecked());
    EXPECT_TRUE(imagesEqual(form->Image1->surface().image(), plain, QStringLiteral("styles-undone")));
    form->RedoAction->trigger();
    form->RedoAction->trigger();
    EXPECT_TRUE(form->HeadingAction->isChecked());
    EXPECT_TRUE(form->SecondLanguageAction->isChecked());
    EXPECT_EQ(inkedRows(text), styledRows);
}

TEST_F(TextStyleWindowTest, TheMenuIsWorkedByItsLettersAsByTheMouse)
{
    // The Tabelka menu opened from its button by the keyboard, "Styl textu" by its x, "Nadpis" by
    // its n; each popup answers the next key once it is open.
    bool reachedSubmenu = false;
    const auto pressInPopup = [](Qt::Key key) {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            QTest::keyClick(popup, key);
    };
    QTimer::singleShot(0, form.get(), [&] {
        pressInPopup(Qt::Key_X);
        QTimer::singleShot(0, form.get(), [&] {
            reachedSubmenu = QApplication::activePopupWidget() == form->TextStyleMenu;
            pressInPopup(Qt::Key_N);
        });
    });
    form->SignButton->setFocus();
    QTest::keyClick(form->SignButton, Qt::Key_Space);
    EXPECT_TRUE(reachedSubmenu);
    EXPECT_TRUE(form->document().settings.textStyles.heading);
    EXPECT_FALSE(form->document().settings.textStyles.secondLanguage);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu closes on the choice";
}

TEST_F(TextStyleWindowTest, ASavedSignKeepsItsStylesAndANewSignHasNone)
{
    form->HeadingAction->trigger();
    form->SecondLanguageAction->trigger();
    const QImage styled = form->Image1->surface().image();
    const QString file = pictures.filePath(QStringLiteral("koureni.tabelka"));
    dialogs->saveNames.push_back(file);
    form->SignSaveAsAction->trigger();
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(readSignFile(file).settings.textStyles, (TextStyles{true, true}));

    form->SignNewAction->trigger();
    EXPECT_EQ(form->document().settings.textStyles, TextStyles{});
    EXPECT_FALSE(form->HeadingAction->isChecked());
    EXPECT_FALSE(form->SecondLanguageAction->isChecked());

    dialogs->openNames.push_back(file);
    form->SignOpenAction->trigger();
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(form->HeadingAction->isChecked());
    EXPECT_TRUE(form->SecondLanguageAction->isChecked());
    EXPECT_TRUE(imagesEqual(form->Image1->surface().image(), styled, QStringLiteral("styles-reopened")));
}

} // namespace
