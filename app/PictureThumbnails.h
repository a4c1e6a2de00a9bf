#pragma once
// The picture list's thumbnails and its search. Each file of the list is read by the program's
// own readers, with their limits, on threads of their own, and drawn small; the thumbnail is kept
// for as long as the file is unchanged, so a folder of hundreds of pictures is read once and
// scrolls and filters without waiting. A file the readers refuse simply has no thumbnail.

#include <QDateTime>
#include <QHash>
#include <QIcon>
#include <QObject>
#include <QString>
#include <QThreadPool>

class QListWidget;

class PictureThumbnails : public QObject {
public:
    static constexpr int kSide = 20;

    explicit PictureThumbnails(QObject* parent = nullptr);
    ~PictureThumbnails() override;

    // Gives every item of `list` (file names in `folder`) its thumbnail: at once where it is
    // known, else when it has been made.
    void show(QListWidget* list, const QString& folder);
    // Waits for the thumbnails being made; they are set on the list as the window's events run.
    void settle();

private:
    struct Key {
        QString path;
        QDateTime modified;
        qint64 size = 0;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed) { return qHash(key.path, seed) ^ qHash(key.size, seed); }

    QHash<Key, QIcon> made_;
    QThreadPool workers_;
    int generation_ = 0;
};
