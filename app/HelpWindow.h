#pragma once
// The user guide inside the program: the shipped HTML pages in a browser of the program's own, so
// help opens on every machine, with a web browser or without one. Web addresses in the guide, and
// the guide itself when the user asks for it, go to the desktop's browser.

#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>

class Dialogs;
class QPushButton;
class QTextBrowser;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // Hands an address to the desktop; false when it could not.
    using Opener = std::function<bool(const QUrl&)>;

    // `places`: where the guide may be, in the order they are tried. Messages go through `dialogs`.
    HelpWindow(const QStringList& places, Opener openExternally, Dialogs& dialogs, QWidget* parent = nullptr);

    // Shows the window, raised and active, with the guide loaded (tried again while it is missing).
    void showGuide();
    // The file the guide was read from; empty while it is missing.
    QString guideFile() const { return guideFile_; }

    QTextBrowser* browser() const { return browser_; }
    QPushButton* backButton() const { return back_; }
    QPushButton* forwardButton() const { return forward_; }
    QPushButton* contentsButton() const { return contents_; }
    QPushButton* openInBrowserButton() const { return openInBrowser_; }

private:
    void load();
    void showContents();
    void followLink(const QUrl& link);
    void openInBrowser();

    QStringList places_;
    Opener openExternally_;
    Dialogs& dialogs_;
    QString guideFile_;
    QTextBrowser* browser_;
    QPushButton* back_;
    QPushButton* forward_;
    QPushButton* contents_;
    QPushButton* openInBrowser_;
};
