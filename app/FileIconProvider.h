#pragma once
// Icons and type names for the file dialogs, judged by a file's name and kind only.

#include <QFileIconProvider>
#include <QMimeDatabase>
#include <QObject>

// Qt's own provider guesses a file's type from its first bytes, in the window's thread. Opening
// and reading /proc/kmsg, a pipe or a device can wait forever, and a slow disk holds the window
// too: this one never opens what it describes.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    NameOnlyIconProvider();
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

private:
    QMimeType mimeType(const QFileInfo& info) const;

    QMimeDatabase mimeTypes_;
};

// While it lives, every file list in a window shown (the print dialog's completer of the output
// file, a file dialog Qt opens by itself) describes files by name only. Qt makes those dialogs
// itself, so their lists get the provider when they are shown, before they list anything.
class NameOnlyFileLists : public QObject {
public:
    NameOnlyFileLists();
    ~NameOnlyFileLists() override;
    NameOnlyFileLists(const NameOnlyFileLists&) = delete;
    NameOnlyFileLists& operator=(const NameOnlyFileLists&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NameOnlyIconProvider icons_;
};
