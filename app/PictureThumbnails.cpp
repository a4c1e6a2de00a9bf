#include "app/PictureThumbnails.h"

#include "export/SignTemplates.h"
#include "pictures/PictureLoader.h"
#include "pixels/Bitmap.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QStringList>

namespace {

// The picture drawn into a square of `side`, its proportion kept, on the list's white.
QImage thumbnailOf(const QString& path, int side)
{
    Bitmap loaded;
    LoadPicture(loaded, path, side * 2);
    const QImage picture = loaded.image();
    QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    const QSize fitted = picture.size().scaled(side, side, Qt::KeepAspectRatio);
    QPainter p(&square);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint((side - fitted.width()) / 2, (side - fitted.height()) / 2), fitted), picture);
    return square;
}

} // namespace

PictureThumbnails::PictureThumbnails(QObject* parent) : QObject(parent)
{
    // One thread: the list stays fluid, and a hostile file ties up one worker at most.
    workers_.setMaxThreadCount(1);
}

PictureThumbnails::~PictureThumbnails()
{
    workers_.clear();
    workers_.waitForDone();
}

void PictureThumbnails::show(QListWidget* list, const QString& folder)
{
    // Whatever was asked for an earlier listing is not wanted any more.
    ++generation_;
    workers_.clear();
    list->setIconSize(QSize(kSide, kSide));
    const QPointer<QListWidget> target(list);
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        const QString path = QDir(folder).filePath(item->text());
        const QFileInfo info(path);
        const Key key{path, info.lastModified(), info.size()};
        if (const auto known = made_.constFind(key); known != made_.constEnd()) {
            item->setIcon(*known);
            continue;
        }
        const int generation = generation_;
        const QString name = item->text();
        workers_.start([this, target, key, name, generation] {
            QImage image;
            try {
                image = thumbnailOf(key.path, kSide);
            } catch (const std::exception&) {
                // No thumbnail: the list still shows the name, and choosing it says what is wrong.
            }
            QMetaObject::invokeMethod(
                this,
                [this, target, key, name, generation, image] {
                    const QIcon icon = image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
                    made_.insert(key, icon);
                    if (generation != generation_ || !target)
                        return;
                    const QList<QListWidgetItem*> items = target->findItems(name, Qt::MatchExactly);
                    for (QListWidgetItem* item : items)
                        item->setIcon(icon);
                },
                Qt::QueuedConnection);
        });
    }
}

void PictureThumbnails::settle() { workers_.waitForDone(); }
