// Names and texts from files are shown as they are written, never as rich text: markup in them
// that names a picture must not make the window read that file. Each way in names a pipe in
// <img src=…>; a window that took the text for HTML would open the pipe and wait on it.

#include "FileSystemTraps.h"
#include "WindowFixture.h"
#include "app/TemplateGallery.h"
#include "document/SignFile.h"
#include "support/Files.h"

#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolTip>

namespace {

// A relative name: file names hold no slash, so the markup points into the working folder.
const QString kMarkup = QStringLiteral("<img src=pipe>");

// The text as the user reads it in a label or a tooltip of that text and format.
QString readAs(const QString& text, Qt::TextFormat format)
{
    // Qt shows AutoText as HTML when mightBeRichText() finds a tag in it. Turned into plain text,
    // HTML loses its tags, so text wrongly taken for HTML comes back without "<img src=pipe>" and
    // fails the tests' comparisons.
    const bool rich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    return rich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// The real message boxes, each closed as soon as it is up, with what its labels showed.
class RealBoxDialogs : public ScriptedDialogs {
public:
    QStringList shown;

    void warning(QWidget* parent, const QString& text) override
    {
        ScriptedDialogs::warning(parent, text);
        // The timer has to be set before the real box is run: the call below does not return until
        // the box is closed, and the timer fires from the box's own event loop.
        closeWhenShown();
        QtDialogs().warning(parent, text);
    }
    void error(QWidget* parent, const QString& text) override
    {
        ScriptedDialogs::error(parent, text);
        closeWhenShown();
        QtDialogs().error(parent, text);
    }

private:
    void closeWhenShown()
    {
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // The box's icon is a label too; it has no text and is left out.
            for (const QLabel* label : box->findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    shown << readAs(label->text(), label->textFormat());
            // Ends the box's event loop, so the call that showed it returns.
            box->done(QMessageBox::Ok);
        });
    }
};

// The working folder holds a pipe with the name the markup gives, so a window that took the markup
// for HTML would open it and the watch would count a reader. The tests therefore check two things:
// the text reads as written, and readersSeen() stays 0.
class PlainTextWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        before = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(trap.path()));
        // Compared with kFoldersHoldPipes, not with true: where folders cannot hold pipes, making
        // one is expected to fail and the test still goes on.
        ASSERT_EQ(makePipe(trap.filePath(QStringLiteral("pipe")), 0644), kFoldersHoldPipes);
        watch = std::make_unique<PipeWatch>(encoded(trap.filePath(QStringLiteral("pipe"))));
    }
    void TearDown() override
    {
        // The window goes first, while the watch and the working folder are still in place. The
        // old folder is set again before `trap` is removed, since some systems cannot delete the
        // current folder.
        form.reset();
        watch.reset();
        QDir::setCurrent(before);
    }

    // The window with real message boxes.
    void openWindowWithBoxes()
    {
        // Set before the window is made, so that it finds its settings in the test's own folder
        // and not in the user's.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsHome.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsHome.path());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settingsHome.path()));
#if defined(_WIN32)
        qputenv("APPDATA", QDir::toNativeSeparators(settingsHome.path()).toUtf8());
#endif
        auto d = std::make_unique<RealBoxDialogs>();
        // Both plain pointers are taken before the move. The form then owns the object, so they
        // are valid only as long as it lives: `boxes` gives the labels shown, `dialogs` the
        // scripted answers.
        boxes = d.get();
        dialogs = d.get();
        form = std::make_unique<TForm1>(std::move(d), pictures.path());
        form->setEventSlice(0);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get(), kWindowDeadlineMs));
    }

    // The tooltip of the item of `list` in row `row`, shown as hovering shows it; what it reads.
    static QString hoverTip(QListWidget* list, int row)
    {
        // The rectangle is in the viewport's coordinates, so the event goes to the viewport and
        // not to the list itself.
        const QRect place = list->visualItemRect(list->item(row));
        QHelpEvent hover(QEvent::ToolTip, place.center(), list->viewport()->mapToGlobal(place.center()));
        QApplication::sendEvent(list->viewport(), &hover);
        EXPECT_TRUE(QToolTip::isVisible()) << "the item has a tooltip";
        const QString tip = QToolTip::text();
        QToolTip::hideText();
        // A tooltip has no format setting and picks HTML as AutoText does, so markup reads as
        // written only if the window escaped it.
        return readAs(tip, Qt::AutoText);
    }

    QTemporaryDir trap;
    QString before;
    std::unique_ptr<PipeWatch> watch;
    RealBoxDialogs* boxes = nullptr;
};

TEST_F(PlainTextWindowTest, ATemplatesTextInTheGallerysTooltip)
{
    QTemporaryDir own;
    SignDocument sign;
    sign.text = kMarkup + QStringLiteral(" Pozor");
    writeSignFile(sign, own.filePath(QStringLiteral("vlastni.tabelka")));
    openWindow();
    // The one folder, with one sign in it, so the gallery should list a single item, in row 0.
    form->TemplateFolders = {own.path()};
    QString tip;
    dialogs->dialogScript = [&](QDialog& dialog) {
        auto& gallery = dynamic_cast<TemplateGallery&>(dialog);
        gallery.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&gallery, kWindowDeadlineMs));
        EXPECT_EQ(gallery.SignList->count(), 1);
        // The check above does not stop the script; without this condition an empty list would
        // give hoverTip() a null item.
        if (gallery.SignList->count() == 1)
            tip = hoverTip(gallery.SignList, 0);
        gallery.hide();
        return false;
    };
    form->SignFromTemplateAction->trigger();
    EXPECT_EQ(dialogs->dialogsRun, 1);
    EXPECT_TRUE(tip.startsWith(kMarkup + QStringLiteral(" Pozor"))) << tip.toStdString();
    EXPECT_EQ(watch->readersSeen(), 0) << "the tooltip opened the pipe its text names";
}

TEST_F(PlainTextWindowTest, ACatalogueTitleInThePictureListsTooltip)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(pictures.filePath(QStringLiteral("a.png"))));
    QFile catalogue(pictures.filePath(QStringLiteral("katalog.tsv")));
    ASSERT_TRUE(catalogue.open(QIODevice::WriteOnly));
    catalogue.write((QStringLiteral("a.png\tzakazove\t") + kMarkup + QStringLiteral(" Zákaz\n")).toUtf8());
    // Closed before the window opens, so that the whole line is on disk when the catalogue is
    // read.
    catalogue.close();
    openWindow();
    ASSERT_EQ(form->FileListBox1->count(), 1);
    EXPECT_EQ(hoverTip(form->FileListBox1, 0).toStdString(), (kMarkup + QStringLiteral(" Zákaz")).toStdString());
    EXPECT_EQ(watch->readersSeen(), 0) << "the tooltip opened the pipe the title names";
}

TEST_F(PlainTextWindowTest, APicturesNameInTheErrorBox)
{
#if defined(_WIN32)
    GTEST_SKIP() << "Windows allows no < or > in a file's name";
#endif
    const QString name = kMarkup + QStringLiteral(".png");
    QFile broken(pictures.filePath(name));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The extension gets the file into the list and the contents make decoding fail, so choosing
    // it brings up the error box with its name.
    broken.write("not a picture at all");
    broken.close();
    openWindowWithBoxes();
    choose(name);
    ASSERT_EQ(boxes->errors.size(), 1);
    ASSERT_EQ(boxes->shown.size(), 1);
    EXPECT_EQ(boxes->shown.front().toStdString(), boxes->errors.front().toStdString())
        << "the box shows the message as written";
    // Equal texts alone would also pass for a message that leaves the name out.
    EXPECT_TRUE(boxes->shown.front().contains(name)) << boxes->shown.front().toStdString();
    EXPECT_EQ(watch->readersSeen(), 0) << "the error box opened the pipe the name names";
}

TEST_F(PlainTextWindowTest, ASignFilesEmbeddedPictureNameOpenedWithCtrlO)
{
    const QString name = kMarkup + QStringLiteral(".png");
    const QString path = trap.filePath(QStringLiteral("znacka.tabelka"));
    {
        SignDocument sign;
        sign.text = QStringLiteral("Pozor");
        sign.settings.picturePath = name;
        // The name stands only inside the sign file, so unlike the test above this one also runs
        // where file names allow no < or >.
        sign.settings.pictureData = QByteArray("not a picture at all");
        writeSignFile(sign, path);
    }
    openWindowWithBoxes();
    dialogs->openNames.push_back(path);
    QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(boxes->errors.size(), 1);
    ASSERT_EQ(boxes->shown.size(), 1);
    EXPECT_EQ(boxes->shown.front().toStdString(), boxes->errors.front().toStdString());
    EXPECT_TRUE(boxes->shown.front().contains(name)) << boxes->shown.front().toStdString();
    EXPECT_EQ(watch->readersSeen(), 0) << "the error box opened the pipe the embedded name names";
    // The file's own text, "Pozor", must not be taken over when its picture fails.
    EXPECT_EQ(form->memo->toPlainText(), QString()) << "the window keeps its sign";
}

// Every box of the desktop's dialogs takes what it is given as plain text.
TEST_F(PlainTextWindowTest, EveryMessageBoxOfTheDialogs)
{
    // Read as HTML, the tags would vanish and "&amp;" would become "&", so the comparisons below
    // would fail.
    const QString text = kMarkup + QStringLiteral(" <b>tučně &amp; dál");
    QStringList shown;
    auto closeWhenShown = [&](QAbstractButton* (*press)(QMessageBox&)) {
        // `press` is captured by value because the parameter is gone when the timer fires; `shown`
        // outlives the boxes and goes by reference.
        QTimer::singleShot(0, [&, press] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (const QLabel* label : box->findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    shown << readAs(label->text(), label->textFormat());
            press(*box)->click();
        });
    };
    // Escape's button, or the only one.
    auto escapeButton = [](QMessageBox& box) {
        return box.escapeButton() ? box.escapeButton() : box.buttons().front();
    };
    QtDialogs real;
    closeWhenShown(escapeButton);
    real.warning(nullptr, text);
    closeWhenShown(escapeButton);
    real.error(nullptr, text);
    closeWhenShown(escapeButton);
    EXPECT_EQ(real.askRestore(nullptr, text), RestoreAnswer::Later);
    closeWhenShown(escapeButton);
    EXPECT_EQ(real.askSaveChanges(nullptr, text), SaveChanges::Cancel);
    closeWhenShown([](QMessageBox& box) { return box.button(QMessageBox::No); });
    EXPECT_FALSE(real.confirmReplace(nullptr, text));
    // Five boxes give seven labels with text. The ASSERT also guards the indexes below, which go
    // up to 6.
    ASSERT_EQ(shown.size(), 7) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(shown[0], text);
    EXPECT_EQ(shown[1], text);
    EXPECT_EQ(shown[2], text);
    EXPECT_TRUE(shown[5].contains(QStringLiteral("„") + text + QStringLiteral("“"))) << shown[5].toStdString();
    EXPECT_TRUE(shown[6].contains(QStringLiteral("„") + text + QStringLiteral("“"))) << shown[6].toStdString();
    EXPECT_EQ(watch->readersSeen(), 0);
}

} // namespace
