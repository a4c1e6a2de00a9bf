// The window on a screen too small for it (a 1280 x 800 screen at 200 % has 640 x 400 points):
// it shrinks to the free area and scrolls its controls; on a screen with room it is as designed.
#include "WindowFixture.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

TEST(FittedWindowSize, ShrinksOnlyWhereTheRoomIsShort)
{
    const QSize designed(747, 416);
    const int bar = 15;
    const struct {
        QSize room;
        QSize expected;
    } cases[] = {
        {{1280, 800}, {747, 416}}, // room enough
        {{747, 416}, {747, 416}},  // exactly enough
        {{640, 372}, {640, 372}},  // 1280 x 800 at 200 %, less a panel: short both ways
        {{683, 512}, {683, 431}},  // only too narrow: as high as the page and its scroll bar
        {{1000, 400}, {762, 400}}, // only too low: as wide as the page and its scroll bar
        {{750, 400}, {750, 400}},  // too low, and the scroll bar makes it too narrow as well
        {{746, 420}, {746, 420}},  // one point too narrow, the scroll bar makes it too low
    };
    for (const auto& c : cases)
        EXPECT_EQ(fittedWindowSize(c.room, designed, bar), c.expected) << c.room.width() << " x " << c.room.height();
}

// The widget's rectangle in the window's own coordinates, cut to what the window shows of it.
QRect shownPart(TForm1& form, QWidget* w)
{
    const QRect inWindow(w->mapTo(&form, QPoint(0, 0)), w->size());
    const QWidget* viewport = form.ContentScrollArea->viewport();
    const QRect shown(viewport->mapTo(&form, QPoint(0, 0)), viewport->size());
    return inWindow.intersected(shown);
}

TEST_F(WindowTest, OnASmallScreenTheWindowShrinksAndScrolls)
{
    QScrollArea* area = form->ContentScrollArea;
    // A 1280 x 800 screen at 200 %, a panel of 28 points at the top.
    const QRect free(0, 28, 640, 372);
    form->setScreenSpace(free);
    QApplication::processEvents();
    EXPECT_TRUE(form->isShrunkToScreen());
    EXPECT_LE(form->frameGeometry().width(), free.width());
    EXPECT_LE(form->frameGeometry().height(), free.height());
    EXPECT_TRUE(free.contains(form->frameGeometry())) << "on the free area, clear of the panel";
    EXPECT_LT(form->minimumSize().width(), form->maximumSize().width()) << "resizable while shrunk";
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());

    // "Konec" sits below and right of what the window shows; scrolled there, a click ends the
    // program as ever. The click goes to the window where the button shows, not to the button.
    EXPECT_NE(shownPart(*form, form->Button3),
              QRect(form->Button3->mapTo(form.get(), QPoint(0, 0)), form->Button3->size()));
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    const QRect konec = shownPart(*form, form->Button3);
    ASSERT_EQ(konec.size(), form->Button3->size()) << "the whole button shows";
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, konec.center());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(WindowTest, TabbingToAControlOutOfSightScrollsItIntoView)
{
    form->setScreenSpace(QRect(0, 0, 640, 372));
    QApplication::processEvents();
    typeInto(form->memo, QStringLiteral("Pozor")); // the export buttons work from now on
    ASSERT_TRUE(shownPart(*form, form->Button8).isEmpty()) << "\"Tisk…\" out of sight at first";
    form->Button2->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form->Button8);
    EXPECT_EQ(shownPart(*form, form->Button8).size(), form->Button8->size());
}

TEST_F(WindowTest, WithRoomTheWindowIsAsDesignedAndDoesNotScroll)
{
    const auto expectDesigned = [&](const char* when) {
        EXPECT_FALSE(form->isShrunkToScreen()) << when;
        EXPECT_EQ(form->size(), QSize(747, 416)) << when;
        EXPECT_EQ(form->minimumSize(), form->maximumSize()) << when << ": not resizable";
        EXPECT_FALSE(form->ContentScrollArea->horizontalScrollBar()->isVisible()) << when;
        EXPECT_FALSE(form->ContentScrollArea->verticalScrollBar()->isVisible()) << when;
        // Every control where it always was in the window, "Konec" among them.
        EXPECT_EQ(form->Button3->mapTo(form.get(), QPoint(0, 0)), QPoint(664, 382)) << when;
        EXPECT_EQ(form->Image1->mapTo(form.get(), QPoint(0, 0)), QPoint(488 + 5, 16)) << when;
    };
    expectDesigned("at start");
    // Every control is on the page that scrolls: nothing stays behind when it does.
    EXPECT_EQ(form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly), QList<QWidget*>{form->ContentScrollArea});

    // Shrunk on a small screen, then taken back to a big one: as designed again.
    form->setScreenSpace(QRect(0, 0, 640, 372));
    QApplication::processEvents();
    ASSERT_TRUE(form->isShrunkToScreen());
    form->setScreenSpace(QRect(0, 0, 1920, 1050));
    QApplication::processEvents();
    expectDesigned("on a big screen again");
}

} // namespace
