// One sign file in two windows, or changed by another program: no save overwrites another's work
// unasked, a window opening a file open elsewhere says so, and a change made from outside is
// offered when the window is next turned to.
#include "WindowFixture.h"

#include "app/SignFileGuard.h"
#include "document/SignFile.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class TwoWindowsTest : public WindowTest {
protected:
    void SetUp() override
    {
        openWindow();
        SignDocument start;
        start.text = QStringLiteral("Začátek");
        file = out.filePath(QStringLiteral("sdilena.tabelka"));
        writeSignFile(start, file);
        // The second window, as a second "tabelky FILE" makes it.
        auto d = std::make_unique<ScriptedDialogs>();
        dialogs2 = d.get();
        form2 = std::make_unique<TForm1>(std::move(d), pictures.path());
        form2->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form2.get(), kWindowDeadlineMs));
    }
    void TearDown() override { form2.reset(); }

    // Turns to `window`, as clicking it does, and lets it finish what the activation starts.
    void activate(TForm1& window)
    {
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kWindowDeadlineMs));
        QCoreApplication::processEvents();
    }
    // The user turns to the window before typing in it.
    void openIn(TForm1& window, ScriptedDialogs& d, const QString& path)
    {
        activate(window);
        d.openNames.push_back(path);
        QTest::keyClick(window.memo, Qt::Key_O, Qt::ControlModifier);
    }
    void retype(TForm1& window, const QString& text)
    {
        activate(window);
        window.memo->setFocus();
        window.memo->selectAll();
        typeText(window.memo, text);
    }
    void save(TForm1& window)
    {
        activate(window);
        QTest::keyClick(window.memo, Qt::Key_S, Qt::ControlModifier);
    }
    QString textOnDisk(const QString& path) { return readSignFile(path).text; }

    QTemporaryDir out;
    QString file;
    ScriptedDialogs* dialogs2 = nullptr;
    std::unique_ptr<TForm1> form2;
};

TEST_F(TwoWindowsTest, TheSecondWindowSaysTheFileIsOpenAndNoSaveOverwritesTheOtherUnasked)
{
    const struct {
        ChangedOnDisk answer;
        const char* onDisk;    // the file's text afterwards
        const char* elsewhere; // the file "Uložit jako…" writes, if any
    } cases[] = {
        {ChangedOnDisk::Cancel, "První", nullptr},
        {ChangedOnDisk::SaveAs, "První", "druha.tabelka"},
        {ChangedOnDisk::Overwrite, "Druhé", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.answer));
        SignDocument start;
        start.text = QStringLiteral("Začátek");
        writeSignFile(start, file);
        openIn(*form, *dialogs, file);
        openIn(*form2, *dialogs2, file);
        EXPECT_TRUE(dialogs->warnings.isEmpty()) << "the first window had it alone";
        ASSERT_EQ(dialogs2->warnings.size(), 1);
        EXPECT_TRUE(
            dialogs2->warnings.front().contains(QStringLiteral("„sdilena.tabelka“ je už otevřená v jiném okně")))
            << dialogs2->warnings.front().toStdString();
        dialogs2->warnings.clear();

        // The first saves; nothing changed under it, so nothing is asked.
        retype(*form, QStringLiteral("První"));
        save(*form);
        EXPECT_TRUE(dialogs->changedOnDiskQuestions.isEmpty());
        ASSERT_EQ(textOnDisk(file), QStringLiteral("První"));

        // The second saves over a file changed since it read it: it asks.
        retype(*form2, QStringLiteral("Druhé"));
        dialogs2->changedOnDiskAnswers.push_back(c.answer);
        if (c.elsewhere)
            dialogs2->saveNames.push_back(out.filePath(QString::fromLatin1(c.elsewhere)));
        save(*form2);
        ASSERT_EQ(dialogs2->changedOnDiskQuestions, QStringList{QStringLiteral("sdilena.tabelka")});
        dialogs2->changedOnDiskQuestions.clear();
        EXPECT_EQ(textOnDisk(file), QString::fromUtf8(c.onDisk));
        EXPECT_EQ(form2->isSignModified(), c.answer == ChangedOnDisk::Cancel);
        if (c.elsewhere) {
            EXPECT_EQ(textOnDisk(out.filePath(QString::fromLatin1(c.elsewhere))), QStringLiteral("Druhé"));
            EXPECT_EQ(form2->windowTitle(), QStringLiteral("Tabelky 1.0 – ") + QString::fromLatin1(c.elsewhere));
        }
        EXPECT_TRUE(dialogs->errors.isEmpty() && dialogs2->errors.isEmpty());
        // Saved again with nothing new on disk, it does not ask again.
        if (c.answer == ChangedOnDisk::Overwrite) {
            retype(*form2, QStringLiteral("Třetí"));
            save(*form2);
            EXPECT_TRUE(dialogs2->changedOnDiskQuestions.isEmpty());
            EXPECT_EQ(textOnDisk(file), QStringLiteral("Třetí"));
        }
        dialogs->saveChangesAnswers.push_back(SaveChanges::Discard);
        dialogs2->saveChangesAnswers.push_back(SaveChanges::Discard);
        activate(*form);
        QTest::keyClick(form->memo, Qt::Key_N, Qt::ControlModifier);
        activate(*form2);
        QTest::keyClick(form2->memo, Qt::Key_N, Qt::ControlModifier);
    }
}

// A change of the same size, with the file's time set back as it was, is still a change.
TEST_F(TwoWindowsTest, AChangeWithinTheSameSecondIsStillSeen)
{
#if defined(_WIN32)
    GTEST_SKIP() << "the file's time is set back with Linux's call here";
#else
    openIn(*form, *dialogs, file);
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &before), 0);
    SignDocument other;
    other.text = QStringLiteral("Začátky"); // as long as "Začátek"
    writeSignFile(other, file);
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &after), 0);
    ASSERT_EQ(after.st_size, before.st_size);

    retype(*form, QStringLiteral("Moje"));
    save(*form);
    EXPECT_EQ(dialogs->changedOnDiskQuestions.size(), 1);
    EXPECT_EQ(textOnDisk(file), QStringLiteral("Začátky"));
#endif
}

TEST_F(TwoWindowsTest, AChangeFromOutsideIsOfferedWhenTheWindowIsNextTurnedTo)
{
    openIn(*form, *dialogs, file);
    activate(*form2);
    activate(*form);
    EXPECT_TRUE(dialogs->reloadQuestions.isEmpty()) << "nothing changed";

    // Unchanged in the window: "Načíst znovu" shows the file as it is now.
    SignDocument outside;
    outside.text = QStringLiteral("Zvenku");
    outside.settings.frame = FrameProhibition;
    writeSignFile(outside, file);
    activate(*form2);
    dialogs->reloadAnswers.push_back(true);
    activate(*form);
    ASSERT_EQ(dialogs->reloadQuestions, QStringList{QStringLiteral("sdilena.tabelka")});
    EXPECT_EQ(form->memo->toPlainText(), QStringLiteral("Zvenku"));
    EXPECT_FALSE(form->isSignModified());

    // With changes of its own, the question says they would go; "Ponechat" keeps them, the same
    // change is not offered again, and saving still asks before overwriting it.
    retype(*form, QStringLiteral("Moje"));
    outside.text = QStringLiteral("Zase zvenku");
    writeSignFile(outside, file);
    activate(*form2);
    dialogs->reloadAnswers.push_back(false);
    activate(*form);
    ASSERT_EQ(dialogs->reloadQuestions.size(), 2);
    EXPECT_EQ(dialogs->reloadQuestions[1], QStringLiteral("sdilena.tabelka (ztratí změny)"));
    EXPECT_EQ(form->memo->toPlainText(), QStringLiteral("Moje"));
    EXPECT_TRUE(form->isSignModified());
    activate(*form2);
    activate(*form);
    EXPECT_EQ(dialogs->reloadQuestions.size(), 2);
    save(*form);
    EXPECT_EQ(dialogs->changedOnDiskQuestions.size(), 1);
    EXPECT_EQ(textOnDisk(file), QStringLiteral("Zase zvenku"));
    EXPECT_TRUE(dialogs->errors.isEmpty());
}

// Another program's window: its mark counts while it lives and not after it died. Special files in
// the markers' folder neither hold the window nor count.
TEST_F(TwoWindowsTest, AnotherProcessHoldsTheFileOnlyWhileItLives)
{
#if defined(_WIN32)
    GTEST_SKIP() << "a pipe among the markers is Linux's";
#else
    const QString folder = openSignMarkerFolder();
    ASSERT_FALSE(folder.isEmpty());
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString fifo = QDir(folder).filePath(QStringLiteral("roura-%1.lock").arg(::getpid()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    QTemporaryDir home;
    QProcess other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char* place : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
        env.insert(QString::fromLatin1(place), home.filePath(QString::fromLatin1(place)));
    other.setProcessEnvironment(env);
    other.start(QStringLiteral(TABELKY_BIN_DIR "/Tabelky"), {file});
    ASSERT_TRUE(other.waitForStarted(kWindowDeadlineMs));
    OpenSignMarker looking;
    // The deadline of the other program's start, not a time it is expected to need.
    QTRY_VERIFY_WITH_TIMEOUT(looking.heldElsewhere(file), kWindowDeadlineMs);

    openIn(*form, *dialogs, file);
    EXPECT_EQ(dialogs->warnings.size(), 1);
    const qint64 otherPid = other.processId();
    other.kill();
    ASSERT_TRUE(other.waitForFinished(kWindowDeadlineMs));

    // Its mark is left behind, but nobody holds it: with the first window on a new sign, the file
    // opens without a word, and the mark goes.
    activate(*form);
    QTest::keyClick(form->memo, Qt::Key_N, Qt::ControlModifier);
    openIn(*form2, *dialogs2, file);
    EXPECT_TRUE(dialogs2->warnings.isEmpty()) << dialogs2->warnings.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(form2->windowTitle().endsWith(QStringLiteral("sdilena.tabelka")));
    EXPECT_TRUE(QFileInfo::exists(fifo)) << "a special file is left alone";
    const QStringList left =
        QDir(folder).entryList({QStringLiteral("*-%1-*.lock").arg(otherPid)}, QDir::Files | QDir::Hidden);
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString() << ": the dead program's mark is left";
    QFile::remove(fifo);
#endif
}

} // namespace
