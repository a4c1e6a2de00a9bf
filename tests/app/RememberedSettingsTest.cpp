// The export choices kept between starts, and settings files that are broken or not ours.
#include "FileSystemTraps.h"
#include "WindowFixture.h"
#include "app/RememberedSettings.h"
#include "document/SignLayouts.h"
#include "export/ExportSize.h"
#include "support/Files.h"
#include "support/SmallDisk.h"

#include <QStandardPaths>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

namespace {

// Replaces the text of a number field as the user does: select all, type.
void retype(SpinEdit* field, const QString& text)
{
    field->setFocus();
    field->findChild<QLineEdit*>()->selectAll();
    typeText(field, text);
}

class RememberedSettingsTest : public WindowTest {
protected:
    // Where QSettings itself keeps the user's file.
    QString settingsFile() const
    {
#if defined(_WIN32)
        return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tabelky"),
                         QStringLiteral("Tabelky"))
            .fileName();
#else
        return QSettings(QStringLiteral("Tabelky"), QStringLiteral("Tabelky")).fileName();
#endif
    }
    // Closes the window as the user does, and opens it again as the next start.
    // Closes the window as the user does, leaving the sign unsaved, and starts it again.
    void restart()
    {
        dialogs->saveChangesAnswers.push_back(SaveChanges::Discard);
        form->close();
        openWindow();
    }
    // The folder the save dialog opens in: the dialog is cancelled.
    QString saveDialogStart()
    {
        dialogs->saveNames.push_back(QString());
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        return QFileInfo(dialogs->lastSavePreviousName).absolutePath();
    }
    // Where the dialog opens without a folder of a last export.
    static QString defaultStart()
    {
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
    }
    QTemporaryDir exports;
};

TEST_F(RememberedSettingsTest, ExportFolderSizeFormatAndQualityComeBackAfterARestart)
{
    ASSERT_TRUE(settingsFile().startsWith(settingsHome.path())) << "the test keeps off the user's settings";
    typeInto(form->memo, QStringLiteral("Pozor"));
    retype(form->SpinEdit2, QStringLiteral("1000"));
    ASSERT_EQ(form->SpinEdit3->text(), QStringLiteral("1411"));
    chooseItem(form->ComboBox2, 1); // JPG
    retype(form->SpinEdit4, QStringLiteral("70"));
    dialogs->saveNames.push_back(exports.filePath(QStringLiteral("znacka")));
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(QFileInfo(exports.filePath(QStringLiteral("znacka.jpg"))).isFile());

    restart();
    EXPECT_EQ(form->SpinEdit2->text(), QStringLiteral("1000"));
    EXPECT_EQ(form->SpinEdit3->text(), QStringLiteral("1411"));
    EXPECT_EQ(form->ComboBox2->currentText(), QStringLiteral("JPG"));
    EXPECT_EQ(form->SpinEdit4->text(), QStringLiteral("70"));
    EXPECT_TRUE(form->SpinEdit4->isEnabled()) << "the quality field goes with the format, as when chosen";
    EXPECT_TRUE(form->Label3->isEnabled());
    typeInto(form->memo, QStringLiteral("A"));
    EXPECT_EQ(saveDialogStart(), exports.path());
    EXPECT_EQ(dialogs->lastSaveFilter, QStringLiteral("Tabelka JPG|*.jpg"));

    // Closing without an export keeps the size and format, and the folder of the last export.
    chooseItem(form->ComboBox2, 3); // PNG
    retype(form->SpinEdit3, QStringLiteral("347"));
    form->SpinEdit2->setFocus(); // leaving the height field settles the linked width
    restart();
    EXPECT_EQ(form->ComboBox2->currentText(), QStringLiteral("PNG"));
    EXPECT_FALSE(form->SpinEdit4->isEnabled());
    EXPECT_EQ(form->SpinEdit2->text(), QStringLiteral("246"));
    EXPECT_EQ(form->SpinEdit3->text(), QStringLiteral("347"));
    typeInto(form->memo, QStringLiteral("A"));
    EXPECT_EQ(saveDialogStart(), exports.path());
}

// The layout is the sign's and starts as portrait; the size kept from a combination sign takes
// portrait's proportion at the next start, or its export would cut the sign off at the bottom.
TEST_F(RememberedSettingsTest, ASizeKeptFromAnotherLayoutStartsInThePortraitProportion)
{
    form->LayoutActions.at(signLayoutRow(SignLayoutKind::Landscape))->trigger();
    ASSERT_EQ(form->SpinEdit2->text(), QStringLiteral("500"));
    ASSERT_EQ(form->SpinEdit3->text(), QStringLiteral("250"));
    restart();
    EXPECT_EQ(form->document().settings.layout, SignLayoutKind::Portrait);
    EXPECT_EQ(form->SpinEdit2->text(), QStringLiteral("500"));
    EXPECT_EQ(form->SpinEdit3->text(), QStringLiteral("705"));
    EXPECT_EQ(form->document().settings.height, 705);
    EXPECT_EQ(form->document().page.height, linkedHeight(form->document().page.width, SignLayoutKind::Portrait));
    typeInto(form->memo, QStringLiteral("Pozor"));
    dialogs->saveNames.push_back(exports.filePath(QStringLiteral("znacka")));
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(QImage(exports.filePath(QStringLiteral("znacka.bmp"))).size(), QSize(500, 705));
}

TEST_F(RememberedSettingsTest, AnExportFolderThatHasGoneIsForgotten)
{
    {
        QSettings settings(settingsFilePath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("export/folder"), exports.filePath(QStringLiteral("smazana")));
    }
    openWindow();
    typeInto(form->memo, QStringLiteral("A"));
    EXPECT_EQ(saveDialogStart(), defaultStart()) << "the dialog opens where it does without a remembered folder";
}

TEST_F(RememberedSettingsTest, BrokenOrForeignSettingsGiveTheDefaults)
{
    const struct {
        const char* what;
        QByteArray content;
    } cases[] = {
        {"bytes that are no settings file", QByteArray("\x00\xff\xfe[export\nwidth=\x01\x02\n\x00", 20)},
        {"values of the wrong kind",
         "[export]\nwidth=abc\nheight=-5\nformat=TIFF\njpegQuality=101\nfolder=relative/path\n"},
        {"numbers beyond the ranges", "[export]\nwidth=5001\nheight=705\nformat=\njpegQuality=0\n"},
        {"lists in place of values", "[export]\nwidth=500, 600\nheight=705\nformat=JPG, PNG\njpegQuality=1,2\n"},
        {"only one of width and height", "[export]\nwidth=1000\nheight=zzz\n"},
        {"another program's settings", "[General]\ngeometry=@ByteArray(\\x1\\xd9\\xd0\\xcb)\n[export]\nsize=10\n"},
        {"an empty file", ""},
    };
    for (const auto& c : cases) {
        const QString file = settingsFile();
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        f.close();
        openWindow();
        EXPECT_EQ(form->SpinEdit2->text(), QStringLiteral("500")) << c.what;
        EXPECT_EQ(form->SpinEdit3->text(), QStringLiteral("705")) << c.what;
        EXPECT_EQ(form->ComboBox2->currentText(), QStringLiteral("BMP")) << c.what;
        EXPECT_EQ(form->SpinEdit4->text(), QStringLiteral("90")) << c.what;
        EXPECT_FALSE(form->SpinEdit4->isEnabled()) << c.what;
        EXPECT_TRUE(dialogs->errors.isEmpty()) << c.what;
        typeInto(form->memo, QStringLiteral("A"));
        EXPECT_EQ(saveDialogStart(), defaultStart()) << c.what;
    }

    // A folder where the settings file belongs: read as no settings, and closing is no fault.
    QFile::remove(settingsFile());
    ASSERT_TRUE(QDir().mkpath(settingsFile()));
    openWindow();
    EXPECT_EQ(form->SpinEdit2->text(), QStringLiteral("500"));
    form->close();
    EXPECT_TRUE(QFileInfo(settingsFile()).isDir());
}

// A settings file that is no regular file is neither read nor waited on: the window comes up with
// the defaults and says once why; keeping the choices later says why not, and closing is no fault.
TEST_F(RememberedSettingsTest, APipeOrAFolderAsTheSettingsFileGivesTheDefaultsAndIsSaidOnce)
{
    ASSERT_EQ(settingsFilePath(), settingsFile()) << "the window's settings file is where QSettings keeps it";
    const QString file = settingsFile();
    QDir().mkpath(QFileInfo(file).absolutePath());
    const struct {
        const char* what;
        std::function<void()> make;
        const char* why;
    } cases[] = {
        {"a pipe", [&] { ASSERT_TRUE(makePipe(file, 0644)); }, "roura"},
        {"a link to a pipe",
         [&] {
             ASSERT_TRUE(makePipe(file + QStringLiteral(".roura"), 0644));
             ASSERT_TRUE(QFile::link(file + QStringLiteral(".roura"), file));
         },
         "roura"},
        {"a broken link", [&] { ASSERT_TRUE(QFile::link(file + QStringLiteral(".nikde"), file)); }, "neexistuje"},
        {"a file over a megabyte", [&] { writeFile(file, QByteArray(2 * 1024 * 1024, '#')); }, "větší"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!kFoldersHoldPipes && QByteArray(c.why) == "roura")
            continue; // Windows has no pipes among a folder's files
        if (!kFoldersHoldLinks && QByteArray(c.what).contains("link"))
            continue;
        form.reset();
        QFile::remove(file);
        QFile::remove(file + QStringLiteral(".roura"));
        c.make();
        const PipeWatch watch(encoded(file));
        openWindow();
        EXPECT_EQ(form->SpinEdit2->text(), QStringLiteral("500"));
        EXPECT_EQ(form->ComboBox2->currentText(), QStringLiteral("BMP"));
        EXPECT_TRUE(dialogs->warnings.isEmpty()) << "nothing is said before the window is up";
        form->tellStartProblems();
        form->tellStartProblems();
        ASSERT_EQ(dialogs->warnings.size(), 1);
        EXPECT_TRUE(dialogs->warnings.front().contains(QStringLiteral("výchozím nastavením")))
            << dialogs->warnings.front().toStdString();
        EXPECT_TRUE(dialogs->warnings.front().contains(QString::fromUtf8(c.why)))
            << dialogs->warnings.front().toStdString();
        EXPECT_FALSE(form->rememberExportChoices().isEmpty()) << "keeping the choices says why not";
        dialogs->saveChangesAnswers.push_back(SaveChanges::Discard);
        form->close();
        EXPECT_EQ(watch.readersSeen(), 0) << "the pipe was opened";
    }
}

} // namespace

namespace {

// The settings file is written as every file of the program: on a full disk it stays as it was
// and the caller learns why; with room, the choices are written and the file's other settings kept.
TEST(SaveExportChoices, AFullDiskKeepsTheOldSettingsAndSaysWhy)
{
    SmallDisk disk(64);
    if (!disk.valid())
        GTEST_SKIP() << "no small file system can be mounted here (needs root): " << disk.why();
    const QString path = disk.filePath(QStringLiteral("Tabelky/Tabelky.conf"));
    ExportChoices first;
    first.remembered.settings.width = 800;
    first.remembered.settings.height = 1128;
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSettings other(path, QSettings::IniFormat);
        other.setValue(QStringLiteral("okno/jiné"), QStringLiteral("hodnota"));
    }
    ASSERT_EQ(saveExportChoices(path, first), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();

    ASSERT_TRUE(disk.leaveFree(0));
    ExportChoices second = first;
    second.remembered.format = ExportFormat::Png;
    const QString why = saveExportChoices(path, second);
    EXPECT_TRUE(why.contains(QStringLiteral("na disku není dost místa"))) << why.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), saved);
    file.close();

    ASSERT_TRUE(disk.leaveFree(16384));
    EXPECT_EQ(saveExportChoices(path, second), QString());
    QSettings read(path, QSettings::IniFormat);
    EXPECT_EQ(readExportChoices(read), second);
    EXPECT_EQ(read.value(QStringLiteral("okno/jiné")).toString(), QStringLiteral("hodnota"));
}

} // namespace

namespace {

// The settings file keeps the names and forms it had before the choices came from the field
// table, so settings an earlier version wrote are read, and an earlier version reads these.
TEST(ExportChoicesFile, KeepsItsKeysAndTheFormatsLabel)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tabelky.conf"));
    ExportChoices choices;
    choices.folder = dir.path();
    choices.remembered.settings.width = 1000;
    choices.remembered.settings.height = 1411;
    choices.remembered.format = ExportFormat::Jpg;
    choices.remembered.quality = 70;
    choices.remembered.settings.textSize = 33; // not remembered
    {
        QSettings settings(path, QSettings::IniFormat);
        writeExportChoices(settings, choices);
    }
    QSettings written(path, QSettings::IniFormat);
    EXPECT_EQ(written.value(QStringLiteral("export/width")).toString(), QStringLiteral("1000"));
    EXPECT_EQ(written.value(QStringLiteral("export/height")).toString(), QStringLiteral("1411"));
    EXPECT_EQ(written.value(QStringLiteral("export/format")).toString(), QStringLiteral("JPG"));
    EXPECT_EQ(written.value(QStringLiteral("export/jpegQuality")).toString(), QStringLiteral("70"));
    EXPECT_EQ(written.value(QStringLiteral("export/folder")).toString(), dir.path());
    EXPECT_EQ(written.allKeys().size(), 5) << written.allKeys().join(QLatin1Char(' ')).toStdString();
    const ExportChoices read = readExportChoices(written);
    EXPECT_EQ(read, choices);
    EXPECT_EQ(read.remembered.settings.textSize, kTextSizeStart);

    // A format in any letter case, padded as a hand-edited file may have it.
    written.setValue(QStringLiteral("export/format"), QStringLiteral(" png "));
    EXPECT_EQ(readExportChoices(written).remembered.format, ExportFormat::Png);
}

} // namespace
