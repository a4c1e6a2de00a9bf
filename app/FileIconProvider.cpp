#include "app/FileIconProvider.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIcon>

namespace {

bool isRoot(const QFileInfo& info) { return info.isDir() && QDir(info.absoluteFilePath()).isRoot(); }

} // namespace

NameOnlyIconProvider::NameOnlyIconProvider() { setOptions(DontUseCustomDirectoryIcons); }

QMimeType NameOnlyIconProvider::mimeType(const QFileInfo& info) const
{
    // By the extension; a pipe, a device or a socket is told by what stat() says it is.
    return mimeTypes_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
}

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const
{
    if (isRoot(info))
        return icon(Drive);
    if (info.isDir())
        return icon(Folder);
    const QIcon generic = icon(File);
    if (!info.exists())
        return generic;
    const QMimeType mime = mimeType(info);
    return QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName(), generic));
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const
{
    // In Czech, as the rest of the dialog: Qt's translation has no words for these.
    if (isRoot(info))
        return QStringLiteral("Disk");
    if (info.isDir())
        return QStringLiteral("Složka");
    if (!info.exists())
        return QStringLiteral("Neznámý");
    const QMimeType mime = mimeType(info);
    return mime.comment().isEmpty() ? mime.name() : mime.comment();
}

NameOnlyFileLists::NameOnlyFileLists() { qApp->installEventFilter(this); }

NameOnlyFileLists::~NameOnlyFileLists() { qApp->removeEventFilter(this); }

bool NameOnlyFileLists::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow())
        return false;
    // A file dialog is told itself, so that its side bar takes the icons too.
    if (auto* dialog = qobject_cast<QFileDialog*>(window); dialog && dialog->iconProvider() != &icons_)
        dialog->setIconProvider(&icons_);
    for (QFileSystemModel* model : window->findChildren<QFileSystemModel*>())
        if (model->iconProvider() != &icons_)
            model->setIconProvider(&icons_);
    return false;
}
