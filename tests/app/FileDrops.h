#pragma once
// Files dragged from another program and dropped on a widget, as Qt delivers such a drag.

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

inline std::unique_ptr<QMimeData> filesData(const QStringList& paths)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls.append(QUrl::fromLocalFile(p));
    data->setUrls(urls);
    return data;
}

// The widget Qt hands a drag over `w` to: the nearest one, `w` or above it, that takes drops.
inline QWidget* dropTarget(QWidget* w)
{
    while (w && !w->acceptDrops() && !w->isWindow())
        w = w->parentWidget();
    return w;
}

struct DropResult {
    bool entered = false; // the drag was taken when it came over the widget
    bool dropped = false; // the drop was taken
};

// Drags `data` over `over` and drops it there, as Qt delivers a drag from another program.
inline DropResult dragAndDrop(QWidget* over, const QMimeData* data,
                              Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction)
{
    QWidget* target = dropTarget(over);
    const QPoint at = target->rect().center();
    DropResult result;
    QDragEnterEvent enter(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    result.entered = enter.isAccepted();
    if (!result.entered)
        return result;
    QDropEvent drop(QPointF(at), actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    result.dropped = drop.isAccepted();
    EXPECT_FALSE(result.dropped && drop.dropAction() != Qt::CopyAction)
        << "a dropped file is only read, never taken away from where it lies";
    return result;
}
