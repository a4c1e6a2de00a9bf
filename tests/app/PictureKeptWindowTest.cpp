// A picture is kept from the moment it is chosen: a sign is saved with it after its file has gone,
// while the export and printing, which read the file anew, say that it has gone in one message.
#include "FileDrops.h"
#include "WindowFixture.h"

#include "document/SignFile.h"
#include "support/TestPictures.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

class PictureKeptWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        savePicture(pictures.filePath(QStringLiteral("logo.png")), 200, 100, QColor(200, 30, 30));
        savePicture(pictures.filePath(QStringLiteral("other.png")), 100, 100, QColor(0, 0, 200));
        savePicture(elsewhere.filePath(QStringLiteral("logo.png")), 100, 200, QColor(20, 160, 20));
        openWindow();
        typeInto(form->memo, QStringLiteral("Pozor"));
    }

    // Saves with Ctrl+S under `name` (a sign never saved asks for one); true when written.
    bool saveWithCtrlS(const QString& name)
    {
        dialogs->saveNames.push_back(name);
        QTest::keyClick(form->memo, Qt::Key_S, Qt::ControlModifier);
        return QFileInfo(name).isFile();
    }

    QTemporaryDir elsewhere; // a folder of the user's, not the picture folder
    QTemporaryDir out;
};

TEST_F(PictureKeptWindowTest, ASignIsSavedWithItsPictureAfterThePictureFileIsDeleted)
{
    struct Way {
        const char* name;
        std::function<QString()> choose; // the chosen file
    };
    const Way ways[] = {
        {"dropped",
         [this] {
             const QString path = elsewhere.filePath(QStringLiteral("logo.png"));
             const auto data = filesData({path});
             EXPECT_TRUE(dragAndDrop(form->Image1, data.get()).dropped);
             return path;
         }},
        {"chosen from the list",
         [this] {
             choose(QStringLiteral("logo.png"));
             return pictures.filePath(QStringLiteral("logo.png"));
         }},
        {"chosen, another chosen, then undone",
         [this] {
             choose(QStringLiteral("logo.png"));
             choose(QStringLiteral("other.png"));
             QTest::keyClick(form->FileListBox1, Qt::Key_Z, Qt::ControlModifier);
             EXPECT_TRUE(form->PictureFile.endsWith(QStringLiteral("logo.png"))) << form->PictureFile.toStdString();
             return pictures.filePath(QStringLiteral("logo.png"));
         }},
    };
    int n = 0;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const QString chosen = way.choose();
        ASSERT_FALSE(chosen.isEmpty());
        const QByteArray original = bytesOf(chosen);
        const QImage shown = form->Image1->surface().image().copy();
        ASSERT_TRUE(QFile::remove(chosen));
        form->pictureFolderChanged();

        const QString sign = out.filePath(QStringLiteral("tabelka%1.tabelka").arg(++n));
        EXPECT_TRUE(saveWithCtrlS(sign));
        EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabelky 1.0 – ") + QFileInfo(sign).fileName());
        const SignDocument saved = readSignFile(sign);
        EXPECT_EQ(saved.settings.picturePath, QStringLiteral("logo.png"));
        EXPECT_EQ(saved.settings.pictureData, original) << "the bytes the file held when it was chosen";

        // Opened again, the sign shows the picture it was saved with.
        dialogs->openNames.push_back(sign);
        QTest::keyClick(form->memo, Qt::Key_O, Qt::ControlModifier);
        EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(form->Image1->surface().image(), shown);

        // Back to a fresh sign and fresh files for the next way.
        dialogs->saveChangesAnswers.push_back(SaveChanges::Discard);
        QTest::keyClick(form->memo, Qt::Key_N, Qt::ControlModifier);
        savePicture(pictures.filePath(QStringLiteral("logo.png")), 200, 100, QColor(200, 30, 30));
        savePicture(elsewhere.filePath(QStringLiteral("logo.png")), 100, 200, QColor(20, 160, 20));
        form->pictureFolderChanged();
        typeInto(form->memo, QStringLiteral("Pozor"));
    }
}

// The export and printing read the picture file anew: when it has gone, both say so in the same
// words, and nothing is written.
TEST_F(PictureKeptWindowTest, TheExportAndPrintingSayInOneMessageThatThePictureHasGone)
{
    choose(QStringLiteral("logo.png"));
    ASSERT_TRUE(QFile::remove(pictures.filePath(QStringLiteral("logo.png"))));
    form->pictureFolderChanged();

    dialogs->saveNames.push_back(out.filePath(QStringLiteral("export")));
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    dialogs->printFile = out.filePath(QStringLiteral("tisk.pdf"));
    QTest::mouseClick(form->Button8, Qt::LeftButton);
    ASSERT_EQ(dialogs->errors.size(), 2) << dialogs->errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialogs->errors[0], dialogs->errors[1]);
    EXPECT_TRUE(dialogs->errors[0].contains(QStringLiteral("logo.png“ neexistuje: byl smazán")))
        << dialogs->errors[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(out.filePath(QStringLiteral("export.bmp"))));
    EXPECT_FALSE(QFileInfo::exists(dialogs->printFile));

    // Saving needs no file: the sign is kept with the picture it shows.
    EXPECT_TRUE(saveWithCtrlS(out.filePath(QStringLiteral("tabelka.tabelka"))));
    EXPECT_EQ(dialogs->errors.size(), 2);
}

// The copy kept for a window that ends unsaved carries the picture too, so it is restored with it
// after the picture file is gone.
TEST_F(PictureKeptWindowTest, ARecoveredSignHasItsPictureAfterThePictureFileIsDeleted)
{
    QTemporaryDir state;
    const QByteArray stateBefore = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
    openWindow();
    choose(QStringLiteral("logo.png"));
    typeInto(form->memo, QStringLiteral("Pozor"));
    const QImage shown = form->Image1->surface().image().copy();
    form->saveRecoveryNow(); // as when the program is told to end
    form.reset();
    ASSERT_TRUE(QFile::remove(pictures.filePath(QStringLiteral("logo.png"))));

    openWindow();
    dialogs->restoreAnswers.push_back(RestoreAnswer::Restore);
    form->offerRecovery();
    EXPECT_EQ(dialogs->restoreQuestions.size(), 1);
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(form->PictureFile, QStringLiteral("logo.png"));
    EXPECT_EQ(form->Image1->surface().image(), shown);
    form.reset();
    if (stateBefore.isNull())
        qunsetenv("XDG_STATE_HOME");
    else
        qputenv("XDG_STATE_HOME", stateBefore);
}

} // namespace
