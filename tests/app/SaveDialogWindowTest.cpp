// The save dialog of the export: where it starts, the name it suggests, "Ne" to replacing, the
// kernel's pseudo file systems, and the note of where the file went.
#include "WindowFixture.h"

#include "app/SaveLocations.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>

namespace {

TEST(FileNameStem, MadeFromTheFirstLine)
{
    const struct {
        const char* line;
        const char* stem;
    } cases[] = {
        {"Používejte ochranu sluchu", "pouzivejte-ochranu-sluchu"},
        {"  Zákaz   vstupu!  ", "zakaz-vstupu"},
        {"ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY", "zlutoucky-kun-upel-dabelske-ody"},
        {"Pozor – vysoké napětí 400 V", "pozor-vysoke-napeti-400-v"},
        {"../../etc/passwd", "etcpasswd"},
        {"a/b\\c:d*e?f", "abcdef"},
        {"", "tabelka"},
        {"!!! ???", "tabelka"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fileNameStem(QString::fromUtf8(c.line)), QString::fromUtf8(c.stem)) << c.line;
}

TEST(PseudoFileSystems, AreRecognisedByNameAndByWhatTheyAre)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self"), dir.filePath(QStringLiteral("odkaz"))));
    const struct {
        QString path;
        bool pseudo;
    } cases[] = {
        {QStringLiteral("/proc/tabelka.bmp"), true},
        {QStringLiteral("/proc"), true},
        {QStringLiteral("/sys/kernel/nove/tabelka.png"), true},
        {QStringLiteral("/tmp/../proc/x.png"), true},
        {dir.filePath(QStringLiteral("odkaz/tabelka.png")), true}, // a link into /proc
        {dir.filePath(QStringLiteral("tabelka.png")), false},
        {QStringLiteral("/procesy/tabelka.png"), false},
        {QStringLiteral("/system/tabelka.png"), false},
    };
    for (const auto& c : cases) {
        const QString why = pseudoFileSystemReason(c.path);
        EXPECT_EQ(!why.isEmpty(), c.pseudo) << c.path.toStdString();
        if (c.pseudo) {
            EXPECT_FALSE(why.contains(QStringLiteral("neexistuje"))) << why.toStdString();
        }
    }
}

TEST(ExportStartFolder, LastExportThenPicturesThenHome)
{
    QTemporaryDir last;
    QTemporaryDir pictures;
    const QString gone = last.filePath(QStringLiteral("smazana"));
    EXPECT_EQ(exportStartFolder(last.path(), pictures.path(), QStringLiteral("/home")), last.path());
    EXPECT_EQ(exportStartFolder(gone, pictures.path(), QStringLiteral("/home")), pictures.path());
    EXPECT_EQ(exportStartFolder(QString(), pictures.path(), QStringLiteral("/home")), pictures.path());
    EXPECT_EQ(exportStartFolder(QStringLiteral("/proc"), gone, QStringLiteral("/home")), QStringLiteral("/home"));
    EXPECT_EQ(exportStartFolder(QStringLiteral("/sys/kernel"), pictures.path(), QStringLiteral("/home")),
              pictures.path());
}

class SaveDialogWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        typeInto(form->memo, QStringLiteral("Pozor – vysoké napětí\nnedotýkat se"));
    }
    void exportWith(std::initializer_list<QString> names)
    {
        for (const QString& n : names)
            dialogs->saveNames.push_back(n);
        QTest::keyClick(form->Button5, Qt::Key_E, Qt::ControlModifier);
    }
    QTemporaryDir out;
};

TEST_F(SaveDialogWindowTest, StartsInThePicturesFolderWithANameFromTheFirstLine)
{
    exportWith({QString()});
    EXPECT_EQ(dialogs->lastSaveTitle, QStringLiteral("Export tabelky")) << "Ctrl+E opens the export";
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString folder = QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
    EXPECT_EQ(dialogs->lastSavePreviousName, QDir(folder).filePath(QStringLiteral("pozor-vysoke-napeti.bmp")));

    // After an export: its folder, and the name follows the format.
    exportWith({out.filePath(QStringLiteral("prvni"))});
    ASSERT_TRUE(QFileInfo(out.filePath(QStringLiteral("prvni.bmp"))).isFile());
    form->ComboBox2->setCurrentIndex(3);
    emit form->ComboBox2->activated(3);
    exportWith({QString()});
    EXPECT_EQ(dialogs->lastSavePreviousName, out.filePath(QStringLiteral("pozor-vysoke-napeti.png")));
}

TEST_F(SaveDialogWindowTest, NoToReplacingGoesBackToTheDialog)
{
    const QString existing = out.filePath(QStringLiteral("stara.bmp"));
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("puvodni");
    }
    dialogs->replaceAnswers.push_back(false);
    exportWith({out.filePath(QStringLiteral("stara")), out.filePath(QStringLiteral("nova"))});
    EXPECT_EQ(dialogs->replaceQuestions, QStringList{existing});
    EXPECT_TRUE(QFileInfo(out.filePath(QStringLiteral("nova.bmp"))).isFile()) << "the second name is written";
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("puvodni"));
    EXPECT_TRUE(dialogs->errors.isEmpty());
}

TEST_F(SaveDialogWindowTest, ASuccessfulExportSaysWhereItWent)
{
    EXPECT_TRUE(form->ExportStatusLabel->text().isEmpty());
    exportWith({out.filePath(QStringLiteral("znacka"))});
    const QString written = QDir::toNativeSeparators(out.filePath(QStringLiteral("znacka.bmp")));
    ASSERT_TRUE(QFileInfo(written).isFile());
    EXPECT_EQ(form->ExportStatusLabel->toolTip(), QStringLiteral("Uloženo do ") + written);
    EXPECT_TRUE(form->ExportStatusLabel->isVisible());
    EXPECT_FALSE(form->ExportStatusLabel->text().isEmpty());

    // A cancelled or failed export leaves the note of the last one that went through.
    exportWith({QString()});
    EXPECT_EQ(form->ExportStatusLabel->toolTip(), QStringLiteral("Uloženo do ") + written);
}

TEST_F(SaveDialogWindowTest, APseudoFileSystemGetsItsOwnMessage)
{
    exportWith({QStringLiteral("/proc/tabelka"), QString()});
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_TRUE(dialogs->errors.front().contains(QStringLiteral("/proc"))) << dialogs->errors.front().toStdString();
    EXPECT_TRUE(dialogs->errors.front().contains(QStringLiteral("jádro"))) << dialogs->errors.front().toStdString();
    EXPECT_FALSE(dialogs->errors.front().contains(QStringLiteral("neexistuje")));
    // The dialog comes back, away from /proc, with the name kept.
    EXPECT_FALSE(dialogs->lastSavePreviousName.startsWith(QStringLiteral("/proc")));
    EXPECT_TRUE(dialogs->lastSavePreviousName.endsWith(QStringLiteral("/tabelka")));
    EXPECT_TRUE(form->ExportStatusLabel->toolTip().isEmpty());
}

} // namespace
