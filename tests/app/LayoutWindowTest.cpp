// The layout chosen in the "Tabelka" menu: the preview shows the whole sign in its proportion
// inside the unchanged preview, the export's size takes that proportion, and undo, a saved file
// and a new sign bring the layout back as it was.

#include "WindowFixture.h"
#include "document/SignFile.h"
#include "document/SignLayouts.h"

#include <QMenu>
#include <QToolButton>

namespace {

class LayoutWindowTest : public WindowTest {
protected:
    void SetUp() override { openWindow(); }

    QAction* layoutAction(SignLayoutKind kind) { return form->LayoutActions.at(static_cast<size_t>(kind)); }
    // Whether the preview's row is white across.
    bool rowWhite(int y)
    {
        for (int x = 0; x < kPreviewWidth; ++x)
            if (previewPixel(x, y) != kWhite)
                return false;
        return true;
    }
};

TEST_F(LayoutWindowTest, TheMenuListsEveryLayoutWithItsKeyAndOneChecked)
{
    const QList<QAction*> actions = form->LayoutMenu->actions();
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(kSignLayouts.size()));
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Na &výšku"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Na &šířku"));
    EXPECT_EQ(actions[2]->text(), QStringLiteral("Jen &text"));
    EXPECT_EQ(actions[3]->text(), QStringLiteral("Jen &symbol"));
    EXPECT_TRUE(actions[0]->isChecked()) << "a new sign is the portrait one";
    EXPECT_TRUE(form->SignButton->menu()->actions().contains(form->LayoutMenu->menuAction()));
}

TEST_F(LayoutWindowTest, ACombinationSignIsShownWholeAndExportedAtItsProportion)
{
    typeInto(form->memo, QStringLiteral("Zákaz"));
    const QRect preview = form->Image1->geometry();
    ASSERT_EQ(form->SpinEdit2->value(), 500);
    ASSERT_EQ(form->SpinEdit3->value(), 705);
    EXPECT_FALSE(rowWhite(50));
    const Color band = previewPixel(3, 300);

    layoutAction(SignLayoutKind::Landscape)->trigger();
    EXPECT_EQ(form->document().settings.layout, SignLayoutKind::Landscape);
    EXPECT_TRUE(layoutAction(SignLayoutKind::Landscape)->isChecked());
    // The preview keeps its place and size; the sign of 246 x 123 lies in its middle, outlined.
    EXPECT_EQ(form->Image1->geometry(), preview);
    EXPECT_TRUE(rowWhite(50));
    EXPECT_TRUE(rowWhite(kPreviewHeight - 50));
    EXPECT_EQ(previewPixel(128, 112), kBlack) << "the carrier outlined above the white strip";
    EXPECT_EQ(previewPixel(128, 234), kBlack);
    EXPECT_EQ(previewPixel(200, 120), band) << "the text panel at the right";
    EXPECT_EQ(form->SpinEdit3->value(), 250) << "the width kept, the height at 2 : 1";

    // Undo brings back the portrait sign and its size together.
    form->UndoAction->trigger();
    EXPECT_EQ(form->document().settings.layout, SignLayoutKind::Portrait);
    EXPECT_TRUE(layoutAction(SignLayoutKind::Portrait)->isChecked());
    EXPECT_EQ(form->SpinEdit3->value(), 705);
    EXPECT_FALSE(rowWhite(50));
    form->RedoAction->trigger();
    EXPECT_EQ(form->document().settings.layout, SignLayoutKind::Landscape);
    EXPECT_EQ(form->SpinEdit3->value(), 250);
}

TEST_F(LayoutWindowTest, ATextPlateIsSavedAndOpenedAsOneAndANewSignIsPortraitAgain)
{
    typeInto(form->memo, QStringLiteral("Kancelář 101"));
    layoutAction(SignLayoutKind::TextOnly)->trigger();
    const QString file = pictures.filePath(QStringLiteral("dvere.tabelka"));
    dialogs->saveNames.push_back(file);
    form->SignSaveAsAction->trigger();
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(readSignFile(file).settings.layout, SignLayoutKind::TextOnly);
    const Color plate = previewPixel(5, 120);

    form->SignNewAction->trigger();
    EXPECT_EQ(form->document().settings.layout, SignLayoutKind::Portrait);
    EXPECT_TRUE(layoutAction(SignLayoutKind::Portrait)->isChecked());

    dialogs->openNames.push_back(file);
    form->SignOpenAction->trigger();
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(form->document().settings.layout, SignLayoutKind::TextOnly);
    EXPECT_TRUE(layoutAction(SignLayoutKind::TextOnly)->isChecked());
    EXPECT_EQ(previewPixel(5, 120), plate);
    EXPECT_TRUE(rowWhite(50));
    EXPECT_EQ(form->memo->toPlainText(), QStringLiteral("Kancelář 101"));
}

TEST_F(LayoutWindowTest, TheTextPanelWhiteWithBlackTextIsAChoiceUndoneSavedAndNewAgain)
{
    typeInto(form->memo, QStringLiteral("Zákaz"));
    const QList<QAction*> actions = form->TextPanelMenu->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("&V barvě tabulky"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("&Bílé, černý text"));
    EXPECT_TRUE(actions[0]->isChecked()) << "a new sign's panel is in its colour";
    EXPECT_TRUE(form->SignButton->menu()->actions().contains(form->TextPanelMenu->menuAction()));
    const QRect preview = form->Image1->geometry();
    const QRect memo = form->memo->geometry();

    layoutAction(SignLayoutKind::Landscape)->trigger();
    const Color panel = previewPixel(200, 228);
    ASSERT_NE(panel, kWhite);
    const auto blackIn = [&](int x0, int y0, int x1, int y1) {
        int black = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                black += previewPixel(x, y) == kBlack;
        return black;
    };
    actions[1]->trigger();
    EXPECT_EQ(form->document().settings.textPanel, TextPanel::White);
    EXPECT_TRUE(actions[1]->isChecked());
    EXPECT_EQ(form->Image1->geometry(), preview) << "no field of the window moves";
    EXPECT_EQ(form->memo->geometry(), memo);
    EXPECT_EQ(previewPixel(200, 228), kWhite) << "the panel white";
    EXPECT_GT(blackIn(135, 150, 240, 200), 20) << "its text black";
    EXPECT_NE(previewPixel(3, 173), kWhite) << "the ring keeps the sign's colour";

    form->UndoAction->trigger();
    EXPECT_EQ(form->document().settings.textPanel, TextPanel::SignColour);
    EXPECT_TRUE(actions[0]->isChecked());
    EXPECT_EQ(previewPixel(200, 228), panel);
    form->RedoAction->trigger();
    EXPECT_EQ(form->document().settings.textPanel, TextPanel::White);
    EXPECT_TRUE(actions[1]->isChecked());

    const QString file = pictures.filePath(QStringLiteral("bile.tabelka"));
    dialogs->saveNames.push_back(file);
    form->SignSaveAsAction->trigger();
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(readSignFile(file).settings.textPanel, TextPanel::White);
    form->SignNewAction->trigger();
    EXPECT_EQ(form->document().settings.textPanel, TextPanel::SignColour);
    EXPECT_TRUE(actions[0]->isChecked());
    dialogs->openNames.push_back(file);
    form->SignOpenAction->trigger();
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(form->document().settings.textPanel, TextPanel::White);
    EXPECT_TRUE(actions[1]->isChecked());
    EXPECT_EQ(previewPixel(200, 228), kWhite);

    // The portrait sign's band is its text panel too.
    layoutAction(SignLayoutKind::Portrait)->trigger();
    EXPECT_EQ(previewPixel(3, 330), kWhite);
    actions[0]->trigger();
    EXPECT_NE(previewPixel(3, 330), kWhite);
}

} // namespace
