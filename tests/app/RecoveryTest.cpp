// The copy of an unsaved sign: written after a change, gone once the sign is saved or discarded,
// offered at the next start after the program was killed or told to end, one per window, and a
// damaged copy set aside with a message.

#include "FileSystemTraps.h"
#include "WindowFixture.h"

#include "app/EndingSignals.h"
#include "app/SignRecovery.h"
#include "document/SignFile.h"
#include "support/DebianTools.h"
#include "support/Files.h"
#include "support/SmallDisk.h"

#include <QProcess>
#include <QRadioButton>

namespace {

const QString kRestoredText = QStringLiteral("Obnovená tabelka");

class RecoveryTest : public WindowTest {
protected:
    void SetUp() override { startIn(state.path()); }
    // The window goes before its recovery folder does.
    void TearDown() override { form.reset(); }

    // A window whose recovery folder lies under `stateHome`, its copy written at once after a change.
    void startIn(const QString& stateHome)
    {
        qputenv("XDG_STATE_HOME", QFile::encodeName(stateHome));
        openWindow();
        form->recovery().setDelay(0);
    }

    QString folder() const { return QDir(state.path()).filePath(QStringLiteral("tabelky/obnova")); }

    void change()
    {
        typeInto(form->memo, kRestoredText);
        clickButton(form->RadioGroup1->button(2));
    }

    // Waits for the copy the last change asked for.
    void waitForCopy()
    {
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(form->recovery().path()), 60000);
        form->recovery().settle();
    }

    // The same start again, as the next run of the program: the window is gone, its lock too.
    void restart()
    {
        form.reset();
        startIn(state.path());
    }

    QTemporaryDir state;
};

TEST_F(RecoveryTest, AChangeIsCopiedAndTheCopyGoesWhenTheSignIsSavedOrDiscarded)
{
    EXPECT_TRUE(leftRecoveries(folder()).empty());
    change();
    waitForCopy();
    const SignDocument copy = readSignFile(form->recovery().path());
    EXPECT_EQ(copy.text, kRestoredText);
    EXPECT_EQ(copy.settings.frame, FrameMandatory);
    // A running window's copy is its own: nobody else is offered it.
    EXPECT_TRUE(leftRecoveries(folder()).empty());

    // Saved: no copy.
    QTemporaryDir out;
    dialogs->saveNames.push_back(out.filePath(QStringLiteral("a.tabelka")));
    form->SignSaveAsAction->trigger();
    ASSERT_TRUE(QFile::exists(out.filePath(QStringLiteral("a.tabelka"))));
    EXPECT_FALSE(QFile::exists(form->recovery().path()));

    // Changed again and then discarded for a new sign: no copy.
    typeInto(form->memo, QStringLiteral(" znovu"));
    waitForCopy();
    dialogs->saveChangesAnswers.push_back(SaveChanges::Discard);
    form->SignNewAction->trigger();
    form->recovery().settle();
    EXPECT_FALSE(QFile::exists(form->recovery().path()));
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty()) << QDir(folder()).entryList().join(' ').toStdString();
}

TEST_F(RecoveryTest, TheNextStartOffersTheCopyAndRestoresTheSignUnsaved)
{
    change();
    waitForCopy();
    const QString oldCopy = form->recovery().path();
    restart();

    // "Později" keeps it for another time, "Obnovit" brings the sign back.
    form->offerRecovery();
    ASSERT_EQ(dialogs->restoreQuestions.size(), 1);
    EXPECT_TRUE(dialogs->restoreQuestions.front().startsWith(QStringLiteral("Obnovit neuloženou tabelku z ")));
    EXPECT_TRUE(QFile::exists(oldCopy));
    dialogs->restoreAnswers.push_back(RestoreAnswer::Restore);
    form->offerRecovery();
    EXPECT_EQ(form->memo->toPlainText(), kRestoredText);
    EXPECT_TRUE(form->RadioGroup1->button(2)->isChecked());
    EXPECT_TRUE(form->isSignModified());
    EXPECT_TRUE(form->windowTitle().endsWith(QLatin1Char('*')));
    // The window has its own copy now, and the old one is gone.
    EXPECT_FALSE(QFile::exists(oldCopy));
    EXPECT_TRUE(QFile::exists(form->recovery().path()));

    // "Zahodit" at a later start throws the copy away.
    restart();
    dialogs->restoreAnswers.push_back(RestoreAnswer::Discard);
    form->offerRecovery();
    EXPECT_EQ(dialogs->restoreQuestions.size(), 1);
    EXPECT_TRUE(leftRecoveries(folder()).empty());
    EXPECT_TRUE(form->memo->toPlainText().isEmpty());
}

// A ready-made sign of each layout, changed and not saved, comes back as it was: its layout, its
// symbols' pictures, the arrow, the text panel and the text's styles.
TEST_F(RecoveryTest, EveryLayoutsSignComesBackAsItWas)
{
    for (const char* name :
         {"zakaz-koureni-cz-en-na-sirku", "pouzivejte-ochranne-pomucky", "unikovy-vychod-vpravo-dolu", "kancelar-101",
          "zakaz-koureni-symbol", "pouze-pro-opravnene-osoby-cz-en"}) {
        SCOPED_TRACE(name);
        restart();
        ASSERT_TRUE(form->openSignFile(QStringLiteral(TABELKY_SOURCE_DIR "/vzory/%1.tabelka").arg(name)));
        typeInto(form->memo, QStringLiteral(" 2"));
        waitForCopy();
        const SignDocument changed = form->signDocument();
        ASSERT_NE(changed, readSignFile(QStringLiteral(TABELKY_SOURCE_DIR "/vzory/%1.tabelka").arg(name)));

        restart();
        dialogs->restoreAnswers.push_back(RestoreAnswer::Restore);
        form->offerRecovery();
        EXPECT_EQ(form->signDocument(), changed);
        EXPECT_EQ(form->document(), changed);
        EXPECT_TRUE(form->isSignModified());
        // Saved, the copy goes, so the next sign's start offers nothing of this one.
        QTemporaryDir out;
        dialogs->saveNames.push_back(out.filePath(QStringLiteral("a.tabelka")));
        form->SignSaveAsAction->trigger();
        ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(readSignFile(out.filePath(QStringLiteral("a.tabelka"))), changed);
    }
}

TEST_F(RecoveryTest, ARestoredSignSavesToTheFileItCameFrom)
{
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("puvodni.tabelka"));
    dialogs->saveNames.push_back(file);
    form->SignSaveAsAction->trigger();
    change();
    waitForCopy();
    restart();
    dialogs->restoreAnswers.push_back(RestoreAnswer::Restore);
    form->offerRecovery();
    EXPECT_TRUE(dialogs->restoreQuestions.front().contains(QStringLiteral("puvodni.tabelka")));
    EXPECT_EQ(form->SignFileName, file);
    form->SignSaveAction->trigger();
    EXPECT_TRUE(dialogs->lastSaveTitle.isEmpty()) << "saved without asking for a name";
    EXPECT_EQ(readSignFile(file).text, kRestoredText);
    EXPECT_FALSE(form->isSignModified());
}

TEST_F(RecoveryTest, TwoWindowsKeepACopyEach)
{
    change();
    waitForCopy();
    ScriptedDialogs* firstDialogs = dialogs;
    auto first = std::move(form);
    startIn(state.path());
    typeInto(form->memo, QStringLiteral("Druhé okno"));
    waitForCopy();
    EXPECT_NE(form->recovery().path(), first->recovery().path());
    EXPECT_EQ(readSignFile(first->recovery().path()).text, kRestoredText);
    EXPECT_EQ(readSignFile(form->recovery().path()).text, QStringLiteral("Druhé okno"));
    // While both run, neither is offered the other's.
    form->offerRecovery();
    EXPECT_TRUE(dialogs->restoreQuestions.isEmpty());
    (void)firstDialogs;
}

TEST_F(RecoveryTest, ADamagedCopyIsSetAsideWithAMessage)
{
    QDir().mkpath(folder());
    const QString copy = QDir(folder()).filePath(QStringLiteral("tabelka-poskozena.tabelka"));
    writeFile(copy, QByteArray("{\"type\": \"tabelka\", \"version\": 1, \"frame\": 7}"));
    typeInto(form->memo, QStringLiteral("Rozdělaná"));
    dialogs->restoreAnswers.push_back(RestoreAnswer::Restore);
    form->offerRecovery();
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_TRUE(dialogs->errors.front().contains(QStringLiteral("nelze obnovit")))
        << dialogs->errors.front().toStdString();
    EXPECT_TRUE(dialogs->errors.front().contains(QStringLiteral(".poskozena")));
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_TRUE(QFile::exists(copy + QStringLiteral(".poskozena")));
    EXPECT_EQ(form->memo->toPlainText(), QStringLiteral("Rozdělaná"));
    // Not offered again.
    form->offerRecovery();
    EXPECT_EQ(dialogs->restoreQuestions.size(), 1);
}

// A copy whose window is gone is offered whatever is left beside it: a lock the power cut left
// empty, a damaged one, another computer's, or pipes in place of the lock and of the file naming
// the sign's own file. Nothing beside it can hold up the start.
TEST_F(RecoveryTest, ACopyIsOfferedWhateverLockIsLeftBesideIt)
{
    const struct {
        const char* what;
        QByteArray lock;     // the lock file's bytes
        bool lockIsPipe;     // the lock is a pipe instead
        bool signFileIsPipe; // the file naming the sign's own file is a pipe
    } cases[] = {
        {"an empty lock", "", false, false},
        {"a damaged lock", QByteArray("\x00\xff garbage\n\n\n", 14), false, false},
        {"another computer's lock", "4242\njiny-pocitac\nTabelky\n", false, false},
        {"this computer's lock of a living process", QByteArray::number(getpid()) + "\n\nTabelky\n", false, false},
        {"a pipe as the lock", "", true, false},
        {"a pipe as the sign file's name", "", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        change();
        waitForCopy();
        const QString copy = form->recovery().path();
        form.reset();
        const QString lock = copy + QStringLiteral(".lock");
        const QString signFile = copy + QStringLiteral(".soubor");
        QFile::remove(lock);
        if ((c.lockIsPipe || c.signFileIsPipe) && !kFoldersHoldPipes)
            continue; // Windows has no pipes among a folder's files
        if (c.lockIsPipe)
            ASSERT_EQ(makePipe(lock, 0644), true);
        else
            writeFile(lock, c.lock);
        if (c.signFileIsPipe) {
            QFile::remove(signFile);
            ASSERT_EQ(makePipe(signFile, 0644), true);
        }
        const PipeWatch lockWatch(encoded(lock));
        const PipeWatch signFileWatch(encoded(signFile));
        startIn(state.path());
        dialogs->restoreAnswers.push_back(RestoreAnswer::Restore);
        form->offerRecovery();
        EXPECT_EQ(dialogs->restoreQuestions.size(), 1);
        EXPECT_EQ(form->memo->toPlainText(), kRestoredText);
        EXPECT_FALSE(QFile::exists(copy));
        EXPECT_FALSE(QFileInfo::exists(lock)) << "the old lock goes with its copy";
        EXPECT_EQ(lockWatch.readersSeen(), 0) << "the start opened the pipe";
        EXPECT_EQ(signFileWatch.readersSeen(), 0) << "the start opened the pipe";
        // The next round starts from an unchanged sign.
        form->recovery().discard();
        form.reset();
        startIn(state.path());
    }
}

// A recovery folder that cannot be made: the user learns once that the sign is not being kept.
TEST_F(RecoveryTest, ARecoveryFolderThatCannotBeUsedIsSaidOnce)
{
    form.reset();
    QTemporaryDir blocked;
    ASSERT_TRUE(QDir(blocked.path()).mkpath(QStringLiteral("tabelky")));
    writeFile(QDir(blocked.path()).filePath(QStringLiteral("tabelky/obnova")), "a file where the folder goes");
    startIn(blocked.path());
    change();
    QTRY_COMPARE_WITH_TIMEOUT(dialogs->warnings.size(), 1, 60000);
    EXPECT_TRUE(dialogs->warnings.front().contains(QStringLiteral("nelze průběžně zálohovat")))
        << dialogs->warnings.front().toStdString();
    EXPECT_TRUE(dialogs->warnings.front().contains(QStringLiteral("obnova")));
    typeInto(form->memo, QStringLiteral(" a dál"));
    form->recovery().settle();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs->warnings.size(), 1) << "said once, not at every change";
    EXPECT_FALSE(form->recovery().lastError().isEmpty());
}

// On a full disk the copy is whole or the last whole one is kept, and why is said in Czech.
TEST_F(RecoveryTest, AFullDiskKeepsTheLastWholeCopy)
{
    SmallDisk disk(128);
    if (!disk.valid())
        GTEST_SKIP() << "no memory file system could be mounted: " << disk.why();
    form.reset();
    startIn(disk.path());
    change();
    waitForCopy();
    const QByteArray whole = fileBytes(form->recovery().path());
    ASSERT_EQ(readSignFile(form->recovery().path()).text, kRestoredText);
    for (const long long free : {0LL, 4096LL}) {
        SCOPED_TRACE(free);
        ASSERT_TRUE(disk.leaveFree(free));
        // 20 000 more characters, pasted: far more than the room left.
        pasteInto(form->memo, QString(20000, free ? QLatin1Char('y') : QLatin1Char('x')));
        QTRY_VERIFY_WITH_TIMEOUT(!form->recovery().lastError().isEmpty(), 60000);
        form->recovery().settle();
        EXPECT_TRUE(form->recovery().lastError().contains(QStringLiteral("na disku není dost místa")))
            << form->recovery().lastError().toStdString();
        EXPECT_EQ(fileBytes(form->recovery().path()), whole);
    }
    // The user is told once that the sign is not being kept, not at every failed copy.
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs->warnings.size(), 1) << dialogs->warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(dialogs->warnings.front().contains(QStringLiteral("nelze průběžně zálohovat")));
    EXPECT_TRUE(dialogs->warnings.front().contains(QStringLiteral("na disku není dost místa")));
}

// Run by the tests below as a program of its own: a window with a changed sign that waits to be
// killed or told to end. Not run on its own (disabled).
TEST_F(RecoveryTest, DISABLED_ChildWithAChangedSign)
{
    form.reset();
    startIn(qEnvironmentVariable("TABELKY_CHILD_STATE"));
    form->recovery().setDelay(qEnvironmentVariableIntValue("TABELKY_CHILD_DELAY"));
    TForm1* window = form.get();
    watchEndingSignals(window, [window] {
        window->saveRecoveryNow();
        QCoreApplication::exit(0);
    });
    change();
    if (qEnvironmentVariableIntValue("TABELKY_CHILD_DELAY") == 0)
        waitForCopy();
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    QCoreApplication::exec();
}

class RecoveryAfterTheEndTest : public RecoveryTest, public ::testing::WithParamInterface<bool> {};

// Killed (nothing runs at the end; the copy of the last change is there) or told to end with
// SIGTERM (long before the copy was due: it is written on the way out).
TEST_P(RecoveryAfterTheEndTest, TheSignComesBackAtTheNextStart)
{
    const bool killed = GetParam();
    if (runningUnderWine())
        GTEST_SKIP() << "under wine a child's output does not reach the parent while the child runs";
#if defined(_WIN32)
    if (!killed)
        GTEST_SKIP() << "Windows ends a program politely by closing its windows, which the offscreen "
                        "child has none of (the session's end is QGuiApplication::commitDataRequest)";
#endif
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TABELKY_CHILD_STATE"), state.path());
    env.insert(QStringLiteral("TABELKY_CHILD_DELAY"), killed ? QStringLiteral("0") : QStringLiteral("3600000"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=RecoveryTest.DISABLED_ChildWithAChangedSign"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray out;
    while (!out.contains("ready\n") && child.state() == QProcess::Running)
        if (child.waitForReadyRead(60000))
            out += child.readAllStandardOutput();
    ASSERT_TRUE(out.contains("ready\n")) << out.toStdString() << child.readAllStandardError().toStdString();
    if (killed)
        child.kill();
    else
        child.terminate();
    ASSERT_TRUE(child.waitForFinished(60000));
    if (!killed) {
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    }

    restart();
    ASSERT_EQ(leftRecoveries(folder()).size(), 1u);
    dialogs->restoreAnswers.push_back(RestoreAnswer::Restore);
    form->offerRecovery();
    EXPECT_EQ(form->memo->toPlainText(), kRestoredText);
    EXPECT_TRUE(form->RadioGroup1->button(2)->isChecked());
    EXPECT_TRUE(form->isSignModified());
}

INSTANTIATE_TEST_SUITE_P(KilledOrTerminated, RecoveryAfterTheEndTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Killed") : std::string("Terminated");
                         });

} // namespace
