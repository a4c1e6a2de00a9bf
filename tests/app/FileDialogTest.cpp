// The real file dialogs on folders whose files must not be read to be shown: a file that holds
// whoever opens it, a pipe, and the kernel's /proc and /dev. The dialogs describe every file by
// its name and kind only, so the window never waits on one.
#include "FileSystemTraps.h"
#include "WindowFixture.h"

#include "app/Dialogs.h"

#include "support/Files.h"
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QTimer>
#include <functional>
#include <optional>

namespace {

// Runs `open`, which shows a modal file dialog, and `drive` on that dialog once it is up; then
// the dialog is cancelled, whatever `drive` found.
void withDialog(const std::function<void()>& open, const std::function<void(QFileDialog&)>& drive)
{
    bool driven = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        poll.stop();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            driven = true;
            drive(*dialog);
        }
        modal->close();
    });
    poll.start(0);
    open();
    EXPECT_TRUE(driven) << "no Qt file dialog came up";
}

// A row of the dialog's list: its name and the type the list shows.
struct Row {
    QString name;
    QString type;
};

QString describe(const QList<Row>& rows)
{
    QStringList parts;
    for (const Row& r : rows)
        parts << r.name + QStringLiteral(" (") + r.type + QLatin1Char(')');
    return parts.join(QStringLiteral(", "));
}

// Waits until `model` lists `folder` with `expected` among its rows and the type of every row
// filled in. The waiting itself needs the window's event loop: a list that reads a file that
// never ends never gets there. Gives the rows then shown.
QList<Row> waitForListing(QFileSystemModel& model, const QString& folder, const QStringList& expected)
{
    const auto rows = [&] {
        QList<Row> shown;
        const QModelIndex root = model.index(folder);
        for (int i = 0; i < model.rowCount(root); ++i)
            shown.append({model.index(i, 0, root).data().toString(), model.index(i, 2, root).data().toString()});
        return shown;
    };
    const auto complete = [&] {
        const QList<Row> shown = rows();
        for (const QString& name : expected)
            if (std::none_of(shown.begin(), shown.end(), [&](const Row& r) { return r.name == name; }))
                return false;
        return std::all_of(shown.begin(), shown.end(), [](const Row& r) { return !r.type.isEmpty(); });
    };
    // Generous: the wait ends as soon as the listing is complete.
    EXPECT_TRUE(QTest::qWaitFor(complete, 60000))
        << "the listing of " << folder.toStdString() << " did not complete: " << describe(rows()).toStdString();
    return rows();
}

// Types `folder` into the name field as the user does, so that the completer offers what it
// holds, then opens it in the dialog's list, and waits for its listing.
QList<Row> listFolder(QFileDialog& dialog, const QString& folder, const QStringList& expected)
{
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!field || !model) {
        ADD_FAILURE() << "the dialog is not Qt's own: no name field or no file list";
        return {};
    }
    field->setFocus();
    field->clear();
    QTest::keyClicks(field, folder + QLatin1Char('/'));
    waitForListing(*model, folder, expected);
    dialog.setDirectory(folder);
    EXPECT_EQ(dialog.directory().absolutePath(), folder);
    return waitForListing(*model, folder, expected);
}

std::string typeOf(const QList<Row>& rows, const QString& name)
{
    for (const Row& r : rows)
        if (r.name == name)
            return r.type.toStdString();
    return "(not listed)";
}

std::string mimeComment(const char* name)
{
    return QMimeDatabase().mimeTypeForName(QString::fromLatin1(name)).comment().toStdString();
}

// The program's dialogs show one kind of file; these show every file, so all are listed.
const QString kEverything = QStringLiteral("Vše|*");

struct DialogCase {
    const char* name;
    std::function<void(QtDialogs&, const QString& start)> open;
};

const DialogCase kDialogs[] = {
    {"save",
     [](QtDialogs& d, const QString& start) {
         d.saveFileName(nullptr, QStringLiteral("Uložit jako…"), kEverything, start + QStringLiteral("/nova.tabelka"));
     }},
    {"open",
     [](QtDialogs& d, const QString& start) {
         d.openFileName(nullptr, QStringLiteral("Otevřít tabelku"), kEverything, start);
     }},
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

// A folder of traps: a regular file that holds whoever opens it, named without an extension
// (like /proc/kmsg, its type could only be guessed from its content), a pipe named like a
// picture, a picture and a sub-folder; and what a list of it must show.
class TrapFolder {
public:
    TrapFolder()
    {
        EXPECT_TRUE(dir_.isValid());
        path = QFileInfo(dir_.path()).canonicalFilePath();
        EXPECT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(path + QStringLiteral("/obrazek.png"), "PNG"));
        EXPECT_TRUE(QDir(path).mkdir(QStringLiteral("slozka")));
        QFile held(path + QStringLiteral("/zdrzi"));
        EXPECT_TRUE(held.open(QIODevice::WriteOnly));
        held.write("Kdo mě otevře, čeká.\n");
        held.close();
        EXPECT_EQ(makePipe(path + QStringLiteral("/roura.png"), 0644), kFoldersHoldPipes);
        pipeWatch_.emplace(encoded(path + QStringLiteral("/roura.png")));
        leaseWatch_.emplace(encoded(held.fileName()));
    }

    // False when the file system gives no leases, and the trap is not set.
    bool armed() const { return leaseWatch_->holds(); }

    static QStringList expected()
    {
        return {QStringLiteral("obrazek.png"), QStringLiteral("slozka"), QStringLiteral("zdrzi")};
    }

    void expectNothingOpened() const
    {
        EXPECT_EQ(leaseWatch_->openingsSeen(), 0) << "the list opened a file to show it";
        EXPECT_EQ(pipeWatch_->readersSeen(), 0) << "the list opened a pipe to show it";
    }

    // Nothing was opened, and the rows show the types their names give.
    void check(const QList<Row>& rows) const
    {
        expectNothingOpened();
        EXPECT_EQ(typeOf(rows, QStringLiteral("obrazek.png")), mimeComment("image/png"));
        EXPECT_EQ(typeOf(rows, QStringLiteral("zdrzi")), mimeComment("application/octet-stream"));
        EXPECT_FALSE(typeOf(rows, QStringLiteral("slozka")).empty());
    }

    QString path;

private:
    QTemporaryDir dir_;
    std::optional<PipeWatch> pipeWatch_;
    std::optional<LeaseWatch> leaseWatch_;
};

class FileDialogTraps : public ::testing::TestWithParam<DialogCase> {};

TEST_P(FileDialogTraps, ListsAFolderOfTrapsWithoutOpeningThem)
{
    TrapFolder traps;
    if (!traps.armed())
        GTEST_SKIP() << "the temporary folder's file system gives no leases";
    QList<Row> rows;
    QtDialogs dialogs;
    withDialog([&] { GetParam().open(dialogs, QDir::homePath()); },
               [&](QFileDialog& dialog) { rows = listFolder(dialog, traps.path, TrapFolder::expected()); });
    traps.check(rows);
}

// The save dialog may start at a file of the kind: it names the file without opening it.
TEST(FileDialogStart, AtAHeldFileOpensNothing)
{
    TrapFolder traps;
    if (!traps.armed())
        GTEST_SKIP() << "the temporary folder's file system gives no leases";
    QString offered;
    QtDialogs dialogs;
    withDialog(
        [&] {
            dialogs.saveFileName(nullptr, QStringLiteral("Uložit jako…"), kEverything,
                                 traps.path + QStringLiteral("/zdrzi"));
        },
        [&](QFileDialog& dialog) {
            if (auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                offered = field->text();
            EXPECT_EQ(dialog.directory().absolutePath(), traps.path);
        });
    EXPECT_EQ(offered.toStdString(), "zdrzi");
    traps.expectNothingOpened();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, FileDialogTraps, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) { return std::string(info.param.name); });

// The kernel's folders hold files that never end (/proc/kmsg holds its reader until the kernel
// says something). A dialog that reads one hangs for good, so the listing runs in a child
// process of this test program, which is ended when it does not finish.
TEST(FileDialogKernelFolders, ListsProcAndDevWithoutWaiting)
{
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no /proc or /dev";
#endif
    if (qEnvironmentVariableIsSet("TABELKY_DIALOG_CHILD")) {
        QtDialogs dialogs;
        withDialog(
            [&] {
                dialogs.saveFileName(nullptr, QStringLiteral("Uložit jako…"), kEverything,
                                     QDir::homePath() + QStringLiteral("/nova.tabelka"));
            },
            [&](QFileDialog& dialog) {
                const QList<Row> proc =
                    listFolder(dialog, QStringLiteral("/proc"), {QStringLiteral("self"), QStringLiteral("version")});
                EXPECT_FALSE(typeOf(proc, QStringLiteral("version")).empty());
                listFolder(dialog, QStringLiteral("/dev"), {QStringLiteral("pts")});
            });
        return;
    }
    const ::testing::TestInfo* self = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TABELKY_DIALOG_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QString::fromLatin1(self->test_suite_name()), QString::fromLatin1(self->name()))});
    ASSERT_TRUE(child.waitForStarted());
    // Listing two folders takes a moment; a dialog that reads a file that never ends never finishes.
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        FAIL() << "the dialog hung on /proc or /dev:\n" << child.readAll().toStdString();
    }
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
}

// The print dialog of the print preview completes the output file's name from a file list of
// Qt's own; typing a folder there lists it.
TEST(PrintDialogTraps, CompletingTheOutputFileOpensNothing)
{
    TrapFolder traps;
    if (!traps.armed())
        GTEST_SKIP() << "the temporary folder's file system gives no leases";
    QList<Row> rows;
    bool printDialogSeen = false;
    QTimer poll;
    // The print dialog is modal in its turn: it is driven from a timer of its own.
    QTimer printPoll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        poll.stop();
        QObject::connect(&printPoll, &QTimer::timeout, [&] {
            auto* print = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!print)
                return;
            printPoll.stop();
            printDialogSeen = true;
            auto* field = print->findChild<QLineEdit*>(QStringLiteral("filename"));
            auto* model = field ? field->findChild<QFileSystemModel*>() : nullptr;
            if (field && model && field->isEnabled()) {
                field->setFocus();
                field->clear();
                QTest::keyClicks(field, traps.path + QLatin1Char('/'));
                rows = waitForListing(*model, traps.path, TrapFolder::expected());
            } else {
                ADD_FAILURE() << "the print dialog has no file name field that completes";
            }
            print->reject();
        });
        printPoll.start(0);
        const QList<QAction*> actions = preview->findChildren<QAction*>();
        const auto printAction = std::find_if(actions.begin(), actions.end(),
                                              [](QAction* a) { return a->text() == QPrintPreviewDialog::tr("Print"); });
        if (printAction != actions.end())
            (*printAction)->trigger();
        printPoll.stop();
        preview->reject();
    });
    poll.start(0);
    QtDialogs().printPreview(
        nullptr, [](QPrinter&) { return QSizeF(100, 100); }, PrintJob());
    ASSERT_TRUE(printDialogSeen) << "the print preview's print action did not open the print dialog";
    traps.check(rows);
}

} // namespace
