// The guide in the program's own help window: F1 and the "Nápověda" link, its links and keys, and
// a machine without a browser or without the guide's file.
#include "WindowFixture.h"

#include "app/HelpWindow.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace {

// The macro must be a string literal, because it is joined to the path at compile time. Tests that
// use this constant read the guide in the source tree, not the small one writeGuide() makes.
const QString kShippedGuide = QStringLiteral(TABELKY_SOURCE_DIR "/docs/index.html");

// Returns nothing, as ASSERT_TRUE needs: a file that cannot be opened ends this helper, while the
// calling test runs on with the failure recorded. The file is closed on return, so its text is on
// disk before a window loads it.
void writeText(const QString& path, const QString& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

// The cursor on the first occurrence of `text` in the shown page (exactly that word or words).
QTextCursor findText(QTextBrowser* browser, const QString& text)
{
    // Searches from the top of the page, position 0. A text that is not there gives a null cursor,
    // which is still returned; clickAt() then stops at its link check, since a null cursor has no
    // anchor format.
    QTextCursor found =
        browser->document()->find(text, 0, QTextDocument::FindCaseSensitively | QTextDocument::FindWholeWords);
    EXPECT_FALSE(found.isNull()) << "no text " << text.toStdString();
    return found;
}

// True when the point of the page at `cursor` is in the part of the page the window shows.
bool isShown(QTextBrowser* browser, const QTextCursor& cursor)
{
    // cursorRect() is in viewport coordinates, so it moves with scrolling and compares directly
    // with the viewport's own rectangle. For a found text the cursor stands at the end of the
    // match, so that one point is tested, not the whole text.
    return browser->viewport()->rect().contains(browser->cursorRect(cursor).center());
}
bool isShown(QTextBrowser* browser, const QString& text) { return isShown(browser, findText(browser, text)); }

// Clicks the page at `cursor`, scrolled into view first, as the user does.
void clickAt(QTextBrowser* browser, QTextCursor cursor)
{
    // charFormat() describes the character before the cursor. At the very start of a link that
    // would be the text ahead of it, so the cursor goes one further: for a link at 10 to 23 it
    // stands at 11 and reads character 10. The move also drops the selection.
    cursor.setPosition(cursor.selectionStart() + 1);
    ASSERT_TRUE(cursor.charFormat().isAnchor()) << "no link at " << cursor.position();
    browser->setTextCursor(cursor);
    browser->ensureCursorVisible();
    browser->setTextCursor(QTextCursor(browser->document()));
    // The rectangle is taken after the scrolling, which shifts it. It lies on the border between
    // the link's first two characters; two pixels to the right put the click inside the second
    // one.
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, browser->cursorRect(cursor).center() + QPoint(2, 0));
}
void clickLink(QTextBrowser* browser, const QString& text) { clickAt(browser, findText(browser, text)); }

// Replaces the desktop's browser with a recorder: addresses handed to the opener end up in
// `opened`, and `browserWorks` decides whether the program is told that it succeeded. Each test
// gets a fresh fixture, so the list starts empty and the browser working.
class HelpTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The flag is read at the time of the call, so a test can take the browser away halfway.
        // The address is recorded before the answer, so failed attempts count in `opened` too.
        form->setUrlOpener([this](const QUrl& url) {
            opened << url;
            return browserWorks;
        });
    }

    // A guide of two pages: the first with contents, a section far below them, a link to the second
    // page and links out; the second with a picture.
    QString writeGuide()
    {
        // Eighty paragraphs push the last section well below the window, so a jump to it has to
        // scroll and the first heading leaves the view.
        QString filler;
        for (int i = 0; i < 80; ++i)
            filler += QStringLiteral("<p>Odstavec %1 výplně.</p>\n").arg(i);
        // One link for each case: a place in this page, a place in another page, the web, a file
        // beside the guide and a file outside it. The .invalid domain is reserved and never
        // resolves. The charset matches the UTF-8 that writeText() writes.
        writeText(guide.filePath(QStringLiteral("index.html")),
                  QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Zkušební návod</title></head><body>"
                                 "<h1>Začátek návodu</h1>"
                                 "<ul><li><a href=\"#konec\">Skok na konec</a></li>"
                                 "<li><a href=\"druha.html#obrazek\">Druhá stránka</a></li>"
                                 "<li><a href=\"https://tabelky.invalid/web\">Webová stránka</a></li>"
                                 "<li><a href=\"ukaz.sh\">Skript vedle</a></li>"
                                 "<li><a href=\"file:///etc/passwd\">Soubor systému</a></li></ul>") +
                      filler +
                      QStringLiteral("<h2 id=\"konec\">Poslední oddíl</h2><p>Konec návodu.</p></body></html>"));
        writeText(guide.filePath(QStringLiteral("druha.html")),
                  QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><h1>Druhá stránka návodu</h1>"
                                 "<p id=\"obrazek\"><img src=\"obr/cerveny.png\"></p></body></html>"));
        // The script really exists, so when its link shows nothing the reason is not a missing
        // file.
        writeText(guide.filePath(QStringLiteral("ukaz.sh")), QStringLiteral("echo nic\n"));
        QDir(guide.path()).mkpath(QStringLiteral("obr"));
        // Pure red, saved as lossless PNG, comes back as exactly (255, 0, 0), the value the
        // drawing test looks for.
        QImage red(40, 30, QImage::Format_RGB32);
        red.fill(Qt::red);
        EXPECT_TRUE(red.save(guide.filePath(QStringLiteral("obr/cerveny.png"))));
        return guide.filePath(QStringLiteral("index.html"));
    }

    // Sends F1 to a field of the form, not to the form itself, so the key has to work while a
    // control has the focus. Gives null, with a failure recorded, when no help window exists.
    HelpWindow* pressF1()
    {
        QTest::keyClick(form->SpinEdit1, Qt::Key_F1);
        HelpWindow* help = form->helpWindow();
        EXPECT_TRUE(help && help->isVisible());
        if (help) {
            // Clicks and scroll positions depend on a window that is laid out and on screen. The
            // wait ends as soon as it is exposed; the minute is just the limit.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(help, 60000));
        }
        return help;
    }

    QTemporaryDir guide;
    QList<QUrl> opened;
    bool browserWorks = true;
};

TEST_F(HelpTest, F1AndTheLinkShowTheShippedGuideInOneWindow)
{
    // No browser at all: the guide still shows, in the program.
    browserWorks = false;
    form->setGuideFile(kShippedGuide);
    HelpWindow* help = pressF1();
    ASSERT_TRUE(help);
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Nápověda – Tabelky"));
    EXPECT_EQ(help->browser()->documentTitle(), QStringLiteral("Tabelky – nápověda"));
    EXPECT_TRUE(help->browser()->toPlainText().startsWith(QStringLiteral("Tabelky 1.0")));
    EXPECT_TRUE(help->isActiveWindow() || QTest::qWaitForWindowActive(help, 60000));
    EXPECT_TRUE(opened.isEmpty()) << "the browser is not asked unless the user wants it";
    EXPECT_TRUE(dialogs->warnings.isEmpty());

    // Esc closes it; the link opens the same window again, and F1 raises it.
    QTest::keyClick(help->browser(), Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(form->isVisible());
    // WebAddress is left as the fixture sets it, and here the label leads to the guide. Getting
    // the same pointer back shows that Esc hid the window and did not destroy it.
    QTest::mouseClick(form->Label15, Qt::LeftButton);
    EXPECT_EQ(form->helpWindow(), help);
    EXPECT_TRUE(help->isVisible());
    // Gives the activation back to the form first; otherwise the help window would still be active
    // and the wait below would prove nothing about F1 raising it.
    QApplication::setActiveWindow(form.get());
    EXPECT_EQ(pressF1(), help);
    EXPECT_TRUE(QTest::qWaitForWindowActive(help, 60000));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(HelpTest, EveryEntryOfTheShippedContentsLeadsToItsSection)
{
    form->setGuideFile(kShippedGuide);
    QTextBrowser* browser = pressF1()->browser();
    // The contents: the links to places in the page itself, and the page's section headings.
    QList<QTextCursor> entries;
    QStringList headings;
    // One walk gathers both lists. A fragment is a run of text in one character format, so a
    // contents link in a uniform format gives one entry; a link with a bold word inside would be
    // split into several.
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 2)
            headings << block.text();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (!it.fragment().charFormat().anchorHref().startsWith(QLatin1Char('#')))
                continue;
            QTextCursor entry(browser->document());
            // Sets the anchor at the fragment's start and drags the position to its end, so
            // selectedText() gives the link's title and clickAt() finds its start.
            entry.setPosition(it.fragment().position());
            entry.setPosition(it.fragment().position() + it.fragment().length(), QTextCursor::KeepAnchor);
            entries << entry;
        }
    }
    // Without a minimum, a guide that lost its contents would pass, as the loop below would have
    // nothing to check.
    ASSERT_GE(entries.size(), 5) << "the guide has its contents";
    for (const QTextCursor& entry : entries) {
        const QString title = entry.selectedText();
        ASSERT_TRUE(headings.contains(title)) << title.toStdString() << ": no section of that name";
        // Back to the top before each entry. Otherwise the scroll position left by the previous
        // jump would satisfy the check that the view moved.
        form->helpWindow()->contentsButton()->click();
        ASSERT_EQ(browser->verticalScrollBar()->value(), 0);
        clickAt(browser, entry);
        EXPECT_FALSE(browser->source().fragment().isEmpty()) << title.toStdString();
        EXPECT_GT(browser->verticalScrollBar()->value(), 0) << title.toStdString() << ": the view did not move";
        // The section's heading is in view.
        QTextCursor heading(browser->document());
        // The title is known to be among the headings, so a block is found and the cursor does not
        // stay at the start of the page. If two headings shared a title, the last would be taken.
        for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
            if (block.blockFormat().headingLevel() == 2 && block.text() == title)
                heading.setPosition(block.position());
        EXPECT_TRUE(isShown(browser, heading)) << title.toStdString() << ": its heading is not shown";
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(HelpTest, LinksMoveInsideTheGuideAndBackAndForthByButtonsAndKeys)
{
    form->setGuideFile(writeGuide());
    HelpWindow* help = pressF1();
    QTextBrowser* browser = help->browser();
    EXPECT_FALSE(help->backButton()->isEnabled());
    EXPECT_FALSE(help->forwardButton()->isEnabled());

    clickLink(browser, QStringLiteral("Skok na konec"));
    EXPECT_EQ(browser->source().fileName(), QStringLiteral("index.html"));
    EXPECT_EQ(browser->source().fragment(), QStringLiteral("konec"));
    EXPECT_TRUE(isShown(browser, QStringLiteral("Poslední oddíl")));
    EXPECT_FALSE(isShown(browser, QStringLiteral("Začátek návodu")));
    EXPECT_TRUE(help->backButton()->isEnabled());

    // Another page of the guide, with its picture beside it.
    help->contentsButton()->click();
    EXPECT_TRUE(isShown(browser, QStringLiteral("Začátek návodu")));
    clickLink(browser, QStringLiteral("Druhá stránka"));
    EXPECT_EQ(browser->source().fileName(), QStringLiteral("druha.html"));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Druhá stránka návodu")));
    // Grabs the viewport as it is painted now and stops at the first pure red pixel. The page's
    // black text on its background cannot give that colour, so a hit means the picture was loaded
    // from its relative path.
    const QImage picture = browser->viewport()->grab().toImage();
    bool red = false;
    for (int y = 0; y < picture.height() && !red; ++y)
        for (int x = 0; x < picture.width() && !red; ++x)
            red = picture.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_TRUE(red) << "the page's picture is not drawn";

    // Back and forward, by the buttons and by Alt+arrows wherever the focus is.
    help->backButton()->click();
    EXPECT_EQ(browser->source().fileName(), QStringLiteral("index.html"));
    EXPECT_TRUE(help->forwardButton()->isEnabled());
    help->forwardButton()->click();
    EXPECT_EQ(browser->source().fileName(), QStringLiteral("druha.html"));
    // With the focus on a button, the key must work for the whole window and not just in the page.
    // The history is now index, index#konec, index, druha; one step back gives index without a
    // fragment, two would give #konec.
    help->openInBrowserButton()->setFocus();
    QTest::keyClick(help->openInBrowserButton(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(browser->source().fileName(), QStringLiteral("index.html"));
    EXPECT_TRUE(browser->source().fragment().isEmpty()) << "one step back, not two";
    // QTextBrowser handles Alt with the arrows itself, so with the focus in the page a step could
    // be taken twice. The two steps back from druha.html must therefore end exactly at
    // index.html#konec.
    QTest::keyClick(browser, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(browser->source().fileName(), QStringLiteral("druha.html"));
    QTest::keyClick(browser, Qt::Key_Left, Qt::AltModifier);
    QTest::keyClick(browser, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(browser->source().fragment(), QStringLiteral("konec"));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(dialogs->warnings.isEmpty());
}

TEST_F(HelpTest, OnlyWebLinksGoToTheBrowserAndOnlyWhenClicked)
{
    form->setGuideFile(writeGuide());
    QTextBrowser* browser = pressF1()->browser();
    EXPECT_TRUE(opened.isEmpty());

    clickLink(browser, QStringLiteral("Webová stránka"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front(), QUrl(QStringLiteral("https://tabelky.invalid/web")));
    EXPECT_EQ(browser->source().fileName(), QStringLiteral("index.html")) << "the guide stays";
    EXPECT_TRUE(dialogs->warnings.isEmpty());

    // Files that are no pages of the guide are neither shown nor handed to the desktop.
    for (const QString& link : {QStringLiteral("Skript vedle"), QStringLiteral("Soubor systému")}) {
        clickLink(browser, link);
        EXPECT_EQ(browser->source().fileName(), QStringLiteral("index.html")) << link.toStdString();
        // The one address is still the web link clicked before; neither file was handed over.
        EXPECT_EQ(opened.size(), 1) << link.toStdString();
    }

    // Without a browser the user learns the address instead of nothing happening.
    browserWorks = false;
    clickLink(browser, QStringLiteral("Webová stránka"));
    EXPECT_EQ(opened.size(), 2);
    ASSERT_EQ(dialogs->warnings.size(), 1);
    EXPECT_TRUE(dialogs->warnings.front().contains(QStringLiteral("https://tabelky.invalid/web")));
}

TEST_F(HelpTest, OpeningInTheBrowserOnRequestSaysWhereTheGuideIsWhenItCannot)
{
    const QString file = writeGuide();
    form->setGuideFile(file);
    HelpWindow* help = pressF1();
    EXPECT_EQ(help->openInBrowserButton()->text(), QStringLiteral("Otevřít v prohlížeči"));

    help->openInBrowserButton()->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front().toLocalFile(), file);
    EXPECT_TRUE(dialogs->warnings.isEmpty());

    // The page being read is the one opened.
    clickLink(help->browser(), QStringLiteral("Druhá stránka"));
    // The link is followed while the browser still works; the failure concerns the button alone.
    // The link carries a fragment, but toLocalFile() gives just the path, so it compares with the
    // plain file name.
    browserWorks = false;
    help->openInBrowserButton()->click();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.back().toLocalFile(), guide.filePath(QStringLiteral("druha.html")));
    ASSERT_EQ(dialogs->warnings.size(), 1);
    EXPECT_TRUE(dialogs->warnings.front().startsWith(QStringLiteral("Nápovědu se nepodařilo otevřít v prohlížeči.")));
    EXPECT_TRUE(
        dialogs->warnings.front().contains(QDir::toNativeSeparators(guide.filePath(QStringLiteral("druha.html")))));
    EXPECT_TRUE(help->isVisible()) << "the guide stays readable in the program";
}

TEST_F(HelpTest, AMissingGuideSaysWhereItWasLookedFor)
{
    // The temporary folder exists but its "doc" subfolder does not, so the guide is missing
    // together with its folder.
    const QString file = guide.filePath(QStringLiteral("doc/index.html"));
    form->setGuideFile(file);
    HelpWindow* help = pressF1();
    const QString shown = help->browser()->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Nápověda nebyla nalezena"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(file))) << shown.toStdString();
    EXPECT_FALSE(help->openInBrowserButton()->isEnabled());
    EXPECT_TRUE(opened.isEmpty());

    // Put in place later, the guide shows at the next F1.
    QTest::keyClick(help->browser(), Qt::Key_Escape);
    // QFile creates no folders, so writeText() would fail without this.
    QDir(guide.path()).mkpath(QStringLiteral("doc"));
    writeText(file, QStringLiteral("<html><body><h1>Začátek návodu</h1></body></html>"));
    QApplication::setActiveWindow(form.get());
    // The same window must load the file anew: a page kept from the first F1 would still show the
    // message about the missing guide.
    EXPECT_EQ(pressF1(), help);
    EXPECT_TRUE(help->browser()->toPlainText().startsWith(QStringLiteral("Začátek návodu")));
    EXPECT_TRUE(help->openInBrowserButton()->isEnabled());
}

TEST_F(HelpTest, ALinkToAWebAddressOpensItInTheBrowser)
{
    // A build with the author's web address: the link shows it and hands it to the browser; F1
    // still shows the guide.
    form->setGuideFile(writeGuide());
    // Set after the form was built, so the label has to take the address at the time of the click.
    form->WebAddress = QStringLiteral("https://tabelky.invalid/autor");
    QTest::mouseClick(form->Label15, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front(), QUrl(form->WebAddress));
    // Null means that the help window was never created, not merely that it is hidden.
    EXPECT_EQ(form->helpWindow(), nullptr);
    EXPECT_TRUE(dialogs->warnings.isEmpty());

    browserWorks = false;
    QTest::mouseClick(form->Label15, Qt::LeftButton);
    ASSERT_EQ(dialogs->warnings.size(), 1);
    EXPECT_TRUE(dialogs->warnings.front().contains(form->WebAddress));
    EXPECT_EQ(form->helpWindow(), nullptr);

    EXPECT_TRUE(pressF1()->browser()->toPlainText().startsWith(QStringLiteral("Začátek návodu")));
    // Two clicks on the label, the failed one included, and nothing added by F1.
    EXPECT_EQ(opened.size(), 2);
}

} // namespace
