// The window on its screen: centred at start, fitted to a screen too small for it, and fitted
// again when it is taken to another screen.
#include "app/Unit1.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWindow>
#include <algorithm>
#include <cmath>

QPoint centredWindowPosition(QSize screen, QSize window)
{
    const auto half = [](int difference) { return static_cast<int>(std::nearbyint(difference / 2.0)); };
    return {half(screen.width() - window.width()), half(screen.height() - window.height())};
}

QSize fittedWindowSize(QSize room, QSize designed, int barExtent)
{
    if (room.width() >= designed.width() && room.height() >= designed.height())
        return designed;
    bool across = designed.width() > room.width(); // a horizontal scroll bar
    bool down = designed.height() > room.height(); // a vertical one
    if (across && !down)
        down = designed.height() + barExtent > room.height();
    if (down && !across)
        across = designed.width() + barExtent > room.width();
    return {std::max(1, std::min(designed.width() + (down ? barExtent : 0), room.width())),
            std::max(1, std::min(designed.height() + (across ? barExtent : 0), room.height()))};
}

void TForm1::centreOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize outer = frameGeometry().size();
    // A size the user gave the shrunk window is not a new frame: the window stays where it is.
    if (!centring_ || !screen || outer == centredOuterSize_ || size() != fittedSize_)
        return;
    centredOuterSize_ = outer;
    if (!shrunk_) {
        move(centredWindowPosition(screen->geometry().size(), outer));
        return;
    }
    // A window shrunk to the free area is centred in it, clear of the panels.
    const QRect area = screenSpace();
    move(area.topLeft() + centredWindowPosition(area.size(), outer));
}

QRect TForm1::screenSpace() const
{
    if (!screenSpaceOverride_.isEmpty())
        return screenSpaceOverride_;
    const QScreen* on = screen();
    return on ? on->availableGeometry() : QRect();
}

void TForm1::setScreenSpace(const QRect& area)
{
    screenSpaceOverride_ = area;
    screenSpaceChanged();
}

void TForm1::fitToScreen()
{
    const QRect area = screenSpace();
    const QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                         frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
    if (area.isEmpty() || (area == fittedArea_ && frame == fittedFrame_))
        return;
    fittedArea_ = area;
    fittedFrame_ = frame;
    const QStyle* look = ContentScrollArea->style();
    int bar = look->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ContentScrollArea);
    if (look->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, nullptr, ContentScrollArea))
        bar += look->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, nullptr, ContentScrollArea);
    const QSize fitted = fittedWindowSize(area.size().shrunkBy(frame), kDesignedSize, bar);
    shrunk_ = fitted != kDesignedSize;
    if (shrunk_) {
        // Smaller than designed: the user may make it smaller still, or larger up to the size
        // that shows every control.
        setMinimumSize(fitted.boundedTo(kSmallestShrunkSize));
        setMaximumSize(kDesignedSize + QSize(bar, bar));
    } else {
        setFixedSize(kDesignedSize);
    }
    resize(fitted);
    fittedSize_ = fitted;
    ContentScrollArea->setGeometry(rect());
}

void TForm1::screenSpaceChanged()
{
    fitToScreen();
    if (!isVisible())
        return;
    // Kept on the free area, where it was as far as it fits.
    const QRect area = screenSpace();
    const QSize outer = fittedSize_.grownBy(fittedFrame_);
    QPoint at = frameGeometry().topLeft();
    at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - outer.width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - outer.height())));
    if (at != frameGeometry().topLeft())
        move(at);
}

void TForm1::watchScreen(QScreen* screen)
{
    disconnect(screenAreaConnection_);
    if (screen)
        screenAreaConnection_ =
            connect(screen, &QScreen::availableGeometryChanged, this, [this] { screenSpaceChanged(); });
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!watchingScreens_ && windowHandle()) {
        // Moved to another screen, or the screen's panels changed: the window fits itself again.
        watchingScreens_ = true;
        connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* screen) {
            // The user took it there: it stays where it was put.
            centring_ = false;
            watchScreen(screen);
            screenSpaceChanged();
            // The preview is drawn again at the new screen's pixel ratio.
            if (Image1->hasSurface() && !pictureBusy_)
                guarded([&] { Button1Click(nullptr); });
        });
        watchScreen(windowHandle()->screen());
    }
    fitToScreen();
    centreOnScreen();
}

void TForm1::moveEvent(QMoveEvent* event)
{
    // The window manager moves the window when it puts the frame around it. A move by the user
    // keeps the outer size, so it is left alone.
    QWidget::moveEvent(event);
    fitToScreen(); // the frame may have come: the window fits with it
    centreOnScreen();
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ContentScrollArea->setGeometry(rect());
    centreOnScreen(); // the size given by fitting can come after the move
}
