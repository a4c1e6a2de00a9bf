/*
 * Shows the guide's pages in a text browser and decides where each address goes. load() takes the
 * first readable file among the given places, keeps it in guideFile_ and shows it, or shows a page
 * naming those places when there is none. Clicked links reach followLink(), which keeps guide
 * pages in the browser, hands web addresses to the opener and drops the rest. While guideFile_ is
 * empty, showContents() and openInBrowser() do nothing, and showGuide() looks for the guide again.
 */
#include "app/HelpWindow.h"

#include "app/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

// Files the help window shows itself; anything else a page links to is not the guide's to open.
bool isGuidePage(const QString& path)
{
    static const QStringList kSuffixes{QStringLiteral("html"), QStringLiteral("htm"), QStringLiteral("md"),
                                       QStringLiteral("txt")};
    // Only the part after the last dot counts, in either letter case: "Tisk.HTML" gives "html" and
    // passes, "vzor.pdf" does not.
    return kSuffixes.contains(QFileInfo(path).suffix().toLower());
}

// Addresses the desktop's browser or mail program may have; other schemes are not followed.
bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    // The whole scheme must match, so "ftp" or an address without a scheme gives false.
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

} // namespace

// `dialogs` is kept by reference and must outlive the window. `openExternally` is called without a
// test for an empty function, so it must hold something callable.
HelpWindow::HelpWindow(const QStringList& places, Opener openExternally, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), places_(places), openExternally_(std::move(openExternally)), dialogs_(dialogs)
{
    setWindowTitle(QStringLiteral("Nápověda – Tabelky"));
    setObjectName(QStringLiteral("HelpWindow"));

    browser_ = new QTextBrowser(this);
    // Every link goes through followLink: pages of the guide open here, web addresses outside.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { followLink(link); });

    const auto button = [this](const QString& text, QStyle::StandardPixmap icon, const QString& tip) {
        auto* b = new QPushButton(style()->standardIcon(icon), text, this);
        b->setToolTip(tip);
        b->setAutoDefault(false);
        return b;
    };
    back_ = button(QStringLiteral("Zpět"), QStyle::SP_ArrowBack, QStringLiteral("Předchozí místo v nápovědě (Alt+←)"));
    forward_ =
        button(QStringLiteral("Vpřed"), QStyle::SP_ArrowForward, QStringLiteral("Další místo v nápovědě (Alt+→)"));
    contents_ = button(QStringLiteral("Obsah"), QStyle::SP_DirHomeIcon,
                       QStringLiteral("Začátek nápovědy s obsahem (Alt+Home)"));
    openInBrowser_ = button(QStringLiteral("Otevřít v prohlížeči"), QStyle::SP_DesktopIcon,
                            QStringLiteral("Otevře tuto stránku nápovědy ve webovém prohlížeči"));
    // Both start disabled because there is no history yet; from then on the browser's two signals
    // switch them.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(contents_, &QPushButton::clicked, this, [this] { showContents(); });
    connect(openInBrowser_, &QPushButton::clicked, this, [this] { openInBrowser(); });

    // The keys of web browsers, wherever the focus is in this window.
    const auto key = [this](const QKeySequence& sequence, auto slot) {
        connect(new QShortcut(sequence, this), &QShortcut::activated, this, slot);
    };
    key(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { browser_->backward(); });
    key(QKeySequence(Qt::Key_Back), [this] { browser_->backward(); });
    key(QKeySequence(Qt::ALT | Qt::Key_Right), [this] { browser_->forward(); });
    key(QKeySequence(Qt::Key_Forward), [this] { browser_->forward(); });
    key(QKeySequence(Qt::ALT | Qt::Key_Home), [this] { showContents(); });
    key(QKeySequence(Qt::Key_Escape), [this] { close(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addWidget(contents_);
    buttons->addStretch(1);
    buttons->addWidget(openInBrowser_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_, 1);

    // Room for the guide's lines, within the screen on a small one.
    QSize size(760, 680);
    // With 1366 × 728 available, nine tenths are 1229 × 655, so the window becomes 760 × 655.
    // Without a screen the full size stays.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    resize(size);

    // Has to come last: load() fills the browser and switches two of the buttons made above.
    load();
}

void HelpWindow::load()
{
    // Cleared first, so that a search that finds nothing leaves it empty, which the other methods
    // take as "no guide".
    guideFile_.clear();
    for (const QString& place : places_) {
        // A folder of that name or an unreadable file is passed over and the next place is tried.
        // The path is stored absolute, so a later change of the working directory does not affect
        // it.
        if (QFileInfo(place).isFile() && QFileInfo(place).isReadable()) {
            guideFile_ = QFileInfo(place).absoluteFilePath();
            break;
        }
    }
    openInBrowser_->setEnabled(!guideFile_.isEmpty());
    contents_->setEnabled(!guideFile_.isEmpty());
    if (!guideFile_.isEmpty()) {
        // Back and forward steps gathered before a reload are dropped.
        browser_->clearHistory();
        browser_->setSource(QUrl::fromLocalFile(guideFile_));
        return;
    }
    // Without its file the window says where the guide was looked for, instead of staying blank.
    QString where;
    // The paths become part of an HTML page, so characters such as & and < in a folder name are
    // escaped to show as they are.
    for (const QString& place : places_)
        where += QStringLiteral("<li>%1</li>").arg(shown(place).toHtmlEscaped());
    browser_->setHtml(QStringLiteral("<h2>Nápověda nebyla nalezena</h2>"
                                     "<p>Soubor s nápovědou chybí nebo jej nelze přečíst. Program jej hledal zde:</p>"
                                     "<ul>%1</ul>"
                                     "<p>Nainstalujte program znovu, nebo jej spusťte ze složky, ve které vedle něj "
                                     "leží složka <code>doc</code> s nápovědou.</p>")
                          .arg(where));
}

void HelpWindow::showGuide()
{
    // Loads only when the file is missing or has gone since; otherwise the page being read and its
    // history stay as they were.
    if (guideFile_.isEmpty() || !QFileInfo(guideFile_).isFile())
        load();
    // The window must be visible before it can become active. The focus then goes to the page, so
    // the arrow keys scroll it at once.
    show();
    raise();
    activateWindow();
    browser_->setFocus();
}

void HelpWindow::showContents()
{
    // An ordinary step in the browser's history, so going back returns to the page left.
    if (!guideFile_.isEmpty())
        browser_->setSource(QUrl::fromLocalFile(guideFile_));
}

void HelpWindow::followLink(const QUrl& link)
{
    // Relative links count from the page shown: "tisk.html#okraj" on doc/index.html becomes
    // doc/tisk.html with the same fragment, and a bare "#okraj" stays on the current page.
    const QUrl target = browser_->source().resolved(link);
    if (target.isLocalFile()) {
        const QString path = target.toLocalFile();
        // Local files of other kinds are ignored without a message.
        if (!isGuidePage(path))
            return;
        if (!QFileInfo(path).isFile()) {
            dialogs_.warning(this, QStringLiteral("Stránka nápovědy „%1“ nebyla nalezena.").arg(shown(path)));
            return;
        }
        // The full address is passed, not `path`, because the path has lost the fragment that says
        // where to scroll.
        browser_->setSource(target);
        return;
    }
    if (!isWebAddress(target))
        return;
    // The opener reports failure by returning false; the message then gives the address in full so
    // the user can copy it.
    if (!openExternally_(target))
        dialogs_.warning(this, QStringLiteral("Adresu %1 se nepodařilo otevřít v prohlížeči.\n"
                                              "Zkopírujte ji a otevřete ji v libovolném webovém prohlížeči.")
                                   .arg(target.toString()));
}

void HelpWindow::openInBrowser()
{
    if (guideFile_.isEmpty())
        return;
    // The page the user is reading, at the place shown.
    QUrl page = browser_->source();
    // guideFile_ stands in when the browser's source is not a local file, so the desktop always
    // gets a file address here.
    if (!page.isLocalFile())
        page = QUrl::fromLocalFile(guideFile_);
    if (openExternally_(page))
        return;
    dialogs_.warning(this, QStringLiteral("Nápovědu se nepodařilo otevřít v prohlížeči.\nNajdete ji zde: %1\n"
                                          "Otevřete ji v libovolném webovém prohlížeči, nebo ji čtěte dál v tomto "
                                          "okně.")
                               .arg(shown(page.toLocalFile())));
}
