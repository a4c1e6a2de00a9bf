// A picture file dropped on the window is loaded as if chosen from the list; a sign file opens.
#include "app/Unit1.h"

#include "document/SignFile.h"
#include "pictures/DecodeProgress.h"
#include "pictures/PictureLoader.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace {

// The local files a drag carries; empty when it carries none.
QStringList localFiles(const QMimeData* data)
{
    QStringList paths;
    if (data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                paths.append(url.toLocalFile());
    return paths;
}

// Watches the window and every control for drags of files and links. A file is never pasted into
// a text field as its path: the window takes one picture file and refuses everything else. Plain
// text from another program goes on to the control under the pointer.
class PictureDropFilter : public QObject {
public:
    explicit PictureDropFilter(TForm1& form) : QObject(&form), form_(form) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return false;
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData() || !drop->mimeData()->hasUrls())
            return false;
        const QStringList files = localFiles(drop->mimeData());
        // The file is only read: a drag that offers only to move it away is refused.
        if (!form_.acceptsDroppedFiles(files) || !(drop->possibleActions() & Qt::CopyAction)) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (type == QEvent::Drop)
            form_.dropFile(files.front());
        return true;
    }

private:
    TForm1& form_;
};

} // namespace

void TForm1::installPictureDrop()
{
    auto* filter = new PictureDropFilter(*this);
    setAcceptDrops(true);
    installEventFilter(filter);
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(filter);
}

bool TForm1::acceptsDroppedFiles(const QStringList& paths) const
{
    if (paths.size() != 1 || pictureBusy_)
        return false;
    const QFileInfo file(paths.front());
    if (isSignFileName(file.fileName()))
        return file.isFile();
    // A picture whose extension is in capitals is taken too, so that loading it can say why it is
    // refused and how to rename it, rather than the drop being turned away without a word.
    return file.isFile() && isLoadableExtension(FileExtension(file.fileName()).toLower());
}

void TForm1::dropFile(const QString& path)
{
    if (!isSignFileName(QFileInfo(path).fileName())) {
        dropPicture(path);
        return;
    }
    QTimer::singleShot(0, this, [this, path] {
        if (acceptsDroppedFiles({path}))
            openSignFile(path);
    });
}

void TForm1::dropPicture(const QString& path)
{
    guarded([&] {
        if (!acceptsDroppedFiles({path}))
            return;
        try {
            loadPictureFile(path);
        } catch (const DecodeCancelled&) {
            return; // stopped by the user: the picture in use stays
        }
        FileListBox1->selectFile(path);
        // The rest of a choice in the list: the picture's transparency, and the render with the
        // list as sender, which brings the picture size back to 100 %.
        keyPicture();
        Button1Click(FileListBox1);
    });
}
