// The layout chosen in the "Tabelka" menu: the preview shows the whole sign in its proportion
// inside the unchanged preview, the export's size takes that proportion, and undo, a saved file
// and a new sign bring the layout back as it was.

#include "WindowFixture.h"
#include "document/ArrowDirections.h"
#include "document/SignFile.h"
#include "document/SignLayouts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>

namespace {

class LayoutWindowTest : public WindowTest {
protected:
    void SetUp() override { openWindow(); }

    QAction* layoutAction(SignLayoutKind kind) { return form->LayoutActions.at(signLayoutRow(kind)); }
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
    // Its last word's key taken, the layout of several symbols has its first word's.
    EXPECT_EQ(actions[static_cast<qsizetype>(signLayoutRow(SignLayoutKind::MultiSymbol))]->text(),
              QStringLiteral("&Více symbolů"));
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

// The escape sign's arrow: offered in the "Tabelka" menu's "Šipka" while the layout draws one,
// chosen by its key from any control, drawn in its square at the side it points to.
TEST_F(LayoutWindowTest, AnEscapeSignsArrowIsChosenByItsKeyAndDrawnWhereItPoints)
{
    const auto press = [&](Qt::Key key) {
        QTest::keyClick(form->memo, key, Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier);
    };
    typeInto(form->memo, QStringLiteral("Východ"));
    ASSERT_EQ(form->ArrowMenu->actions().size(), static_cast<qsizetype>(kArrowDirections.size()));
    for (size_t i = 0; i < kArrowDirections.size(); ++i)
        EXPECT_EQ(form->ArrowActions[i]->text().remove(QLatin1Char('&')), QString::fromUtf8(kArrowDirections[i].label));
    // The portrait sign draws no arrow: its keys do nothing there.
    EXPECT_FALSE(form->ArrowMenu->menuAction()->isEnabled());
    press(Qt::Key_6);
    EXPECT_EQ(form->document().settings.arrow, ArrowDirection::Left);

    layoutAction(SignLayoutKind::Escape)->trigger();
    EXPECT_TRUE(form->ArrowMenu->menuAction()->isEnabled());
    EXPECT_TRUE(form->ArrowActions[0]->isChecked());
    EXPECT_EQ(form->SpinEdit3->value(), 375) << "the width kept, the height at 4 : 3";
    // The sign of 246 x 184 from row 81: the squares of 118 at x 0 and 128, the band from 209.
    // The arrow pointing left is in the left square, its shaft through the middle, green above
    // its head; the symbol's square at the right shows the blank picture, white there.
    const Color green = form->document().settings.background;
    EXPECT_TRUE(rowWhite(60));
    EXPECT_EQ(previewPixel(59, 140), kWhite);
    EXPECT_EQ(previewPixel(59, 93), green);
    EXPECT_EQ(previewPixel(187, 93), kWhite);
    EXPECT_EQ(previewPixel(3, 240), green) << "the band";

    // Every key of the keypad where its arrow points from the middle, with Num Lock on or off.
    const struct {
        Qt::Key key;
        ArrowDirection direction;
    } keys[] = {{Qt::Key_6, ArrowDirection::Right},    {Qt::Key_8, ArrowDirection::Up},
                {Qt::Key_2, ArrowDirection::Down},     {Qt::Key_7, ArrowDirection::UpLeft},
                {Qt::Key_1, ArrowDirection::DownLeft}, {Qt::Key_3, ArrowDirection::DownRight},
                {Qt::Key_4, ArrowDirection::Left},     {Qt::Key_PageUp, ArrowDirection::UpRight}};
    for (const auto& k : keys) {
        press(k.key);
        EXPECT_EQ(form->document().settings.arrow, k.direction) << arrowDirectionInfo(k.direction).key;
        EXPECT_TRUE(form->ArrowActions.at(static_cast<size_t>(k.direction))->isChecked());
    }
    // Up and to the right: in the right square, its tip towards the top right corner, green
    // beside the head; the symbol now at the left.
    EXPECT_EQ(previewPixel(187, 140), kWhite);
    EXPECT_EQ(previewPixel(212, 115), kWhite);
    EXPECT_EQ(previewPixel(187, 93), green);
    EXPECT_EQ(previewPixel(59, 93), kWhite);

    // Undo takes the arrow back to the left, redo brings it up again.
    form->UndoAction->trigger();
    EXPECT_EQ(form->document().settings.arrow, ArrowDirection::Left);
    EXPECT_TRUE(form->ArrowActions[0]->isChecked());
    EXPECT_EQ(previewPixel(59, 93), green);
    form->RedoAction->trigger();
    EXPECT_EQ(form->document().settings.arrow, ArrowDirection::UpRight);

    // The keypad's key sent to the control with the focus runs its command and types nothing.
    const QString text = form->memo->toPlainText();
    QKeyEvent keypad(QEvent::KeyPress, Qt::Key_3, Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier,
                     QStringLiteral("3"));
    QApplication::sendEvent(form->memo, &keypad);
    EXPECT_EQ(form->document().settings.arrow, ArrowDirection::DownRight);
    EXPECT_EQ(form->memo->toPlainText(), text);
    form->UndoAction->trigger();
    EXPECT_EQ(form->document().settings.arrow, ArrowDirection::UpRight);

    // Another layout keeps the direction without drawing it; the sign file keeps it, "Nová"
    // points left again, and the file opens as it was saved.
    layoutAction(SignLayoutKind::Landscape)->trigger();
    EXPECT_FALSE(form->ArrowMenu->menuAction()->isEnabled());
    EXPECT_TRUE(form->ArrowActions.at(static_cast<size_t>(ArrowDirection::UpRight))->isChecked());
    layoutAction(SignLayoutKind::Escape)->trigger();
    const QString file = pictures.filePath(QStringLiteral("vychod.tabelka"));
    dialogs->saveNames.push_back(file);
    form->SignSaveAsAction->trigger();
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(readSignFile(file).settings.arrow, ArrowDirection::UpRight);
    form->SignNewAction->trigger();
    EXPECT_EQ(form->document().settings.arrow, ArrowDirection::Left);
    EXPECT_TRUE(form->ArrowActions[0]->isChecked());
    EXPECT_FALSE(form->ArrowMenu->menuAction()->isEnabled());
    dialogs->openNames.push_back(file);
    form->SignOpenAction->trigger();
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(form->document().settings.arrow, ArrowDirection::UpRight);
    EXPECT_TRUE(form->ArrowMenu->menuAction()->isEnabled());
    EXPECT_EQ(previewPixel(212, 115), kWhite);
    EXPECT_EQ(previewPixel(187, 93), green);
}

TEST_F(LayoutWindowTest, BothExportSizesTakeTheLayoutsProportionWhicheverTheFieldsShow)
{
    typeInto(form->memo, QStringLiteral("Zákaz"));
    ASSERT_EQ(form->document().page, (PageSizeMm{210, 296}));
    // Chosen while the fields show pixels, the page of PDF and SVG follows as well.
    layoutAction(SignLayoutKind::Landscape)->trigger();
    EXPECT_EQ(form->document().page, (PageSizeMm{210, 105}));
    chooseItem(form->ComboBox2, static_cast<int>(ExportFormat::Pdf));
    EXPECT_EQ(form->SpinEdit2->value(), 210);
    EXPECT_EQ(form->SpinEdit3->value(), 105);
    // Chosen while they show millimetres, the pixels follow.
    layoutAction(SignLayoutKind::Portrait)->trigger();
    EXPECT_EQ(form->SpinEdit3->value(), 296);
    EXPECT_EQ(form->document().settings.width, 500);
    EXPECT_EQ(form->document().settings.height, 705);
    chooseItem(form->ComboBox2, static_cast<int>(ExportFormat::Png));
    EXPECT_EQ(form->SpinEdit2->value(), 500);
    EXPECT_EQ(form->SpinEdit3->value(), 705);
    // Undo of a layout relinks both as well.
    form->UndoAction->trigger();
    EXPECT_EQ(form->document().settings.layout, SignLayoutKind::Landscape);
    EXPECT_EQ(form->SpinEdit3->value(), 250);
    EXPECT_EQ(form->document().page, (PageSizeMm{210, 105}));

    // A width the proportion does not divide stays as it is: 210 mm at 4 : 3 is 157.5 high, 158
    // to the even, which linked back would be 211 wide; 502 pixels are 376.5 high, 376.
    layoutAction(SignLayoutKind::Escape)->trigger();
    EXPECT_EQ(form->document().page, (PageSizeMm{210, 158}));
    EXPECT_EQ(form->document().settings.height, 375);
    chooseItem(form->ComboBox2, static_cast<int>(ExportFormat::Pdf));
    EXPECT_EQ(form->SpinEdit2->value(), 210);
    EXPECT_EQ(form->SpinEdit3->value(), 158);
    chooseItem(form->ComboBox2, static_cast<int>(ExportFormat::Png));
    layoutAction(SignLayoutKind::Portrait)->trigger();
    form->SpinEdit2->setValue(502);
    layoutAction(SignLayoutKind::Escape)->trigger();
    EXPECT_EQ(form->SpinEdit2->value(), 502);
    EXPECT_EQ(form->SpinEdit3->value(), 376);
    EXPECT_EQ(form->document().settings.width, 502);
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
