// The save dialog of the export: where it starts, the name it suggests, "Ne" to replacing, the
// kernel's pseudo file systems, and the note of where the file went.
#include "WindowFixture.h"

#include "app/SaveLocations.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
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

TEST(FileNameStem, ASignIsNamedByItsFirstTwoLinesCutAfterAWord)
{
    const struct {
        const char* text;
        const char* stem;
    } cases[] = {
        {"Pozor!\nVysoké napětí\nNebezpečí života", "pozor-vysoke-napeti"},
        {"\n  \nZákaz vstupu\n\nnepovolaným osobám", "zakaz-vstupu-nepovolanym-osobam"},
        {"Používejte ochranu sluchu a očí v celém prostoru dílny", "pouzivejte-ochranu-sluchu-a-oci-v-celem"},
        {"Nejdelšíslovokterénemáanijednumezeruvůbecnikde", "nejdelsislovokterenemaanijednumezeruvube"},
        {"", "tabelka"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(signNameStem(QString::fromUtf8(c.text)), QString::fromUtf8(c.stem)) << c.text;
}

TEST(PseudoFileSystems, AreRecognisedByNameAndByWhatTheyAre)
{
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no /proc or /sys";
#endif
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
#if !defined(_WIN32) // Windows has no /proc or /sys
    EXPECT_EQ(exportStartFolder(QStringLiteral("/proc"), gone, QStringLiteral("/home")), QStringLiteral("/home"));
    EXPECT_EQ(exportStartFolder(QStringLiteral("/sys/kernel"), pictures.path(), QStringLiteral("/home")),
              pictures.path());
#endif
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

TEST_F(SaveDialogWindowTest, StartsInThePicturesFolderWithANameFromTheText)
{
    exportWith({QString()});
    EXPECT_EQ(dialogs->lastSaveTitle, QStringLiteral("Export tabelky")) << "Ctrl+E opens the export";
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString folder = QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
    EXPECT_EQ(dialogs->lastSavePreviousName,
              QDir(folder).filePath(QStringLiteral("pozor-vysoke-napeti-nedotykat-se.bmp")));

    // After an export: its folder, and the name follows the format.
    exportWith({out.filePath(QStringLiteral("prvni"))});
    ASSERT_TRUE(QFileInfo(out.filePath(QStringLiteral("prvni.bmp"))).isFile());
    chooseItem(form->ComboBox2, 3);
    exportWith({QString()});
    EXPECT_EQ(dialogs->lastSavePreviousName, out.filePath(QStringLiteral("pozor-vysoke-napeti-nedotykat-se.png")));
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
    EXPECT_EQ(toolTipAsShown(form->ExportStatusLabel->toolTip()), QStringLiteral("Uloženo do ") + written);
    EXPECT_TRUE(form->ExportStatusLabel->isVisible());
    // The file's name is shown whole, however long its folder.
    EXPECT_TRUE(form->ExportStatusLabel->text().contains(QStringLiteral("znacka.bmp")))
        << form->ExportStatusLabel->text().toStdString();
    // A click opens the folder.
    QList<QUrl> opened;
    form->setUrlOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    QTest::mouseClick(form->ExportStatusLabel, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QDir(opened.front().toLocalFile()), QDir(out.path()));

    // A cancelled export leaves the note of the last one that went through; one that fails
    // leaves none, as the note would pass for its result.
    exportWith({QString()});
    EXPECT_EQ(toolTipAsShown(form->ExportStatusLabel->toolTip()), QStringLiteral("Uloženo do ") + written);
    exportWith({out.filePath(QStringLiteral("chybi/znacka"))});
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_TRUE(form->ExportStatusLabel->toolTip().isEmpty());
    EXPECT_TRUE(form->ExportStatusLabel->text().isEmpty());
}

// The format's text can be typed; one that names none of the formats is said before a name is
// asked for, and nothing is written.
TEST_F(SaveDialogWindowTest, AFormatNotOnOfferIsSaidAndNothingIsWritten)
{
    exportWith({out.filePath(QStringLiteral("prvni"))});
    ASSERT_FALSE(form->ExportStatusLabel->toolTip().isEmpty());
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"PNGabc", "Formát „PNGabc“ neznám. Vyberte v seznamu „Formát“ jeden z nabízených formátů."},
        {"", "Není zvolen žádný formát. Vyberte v seznamu „Formát“ jeden z nabízených formátů."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        form->ComboBox2->setFocus();
        form->ComboBox2->lineEdit()->selectAll();
        QTest::keyClick(form->ComboBox2, Qt::Key_Backspace);
        QTest::keyClicks(form->ComboBox2, QString::fromUtf8(c.typed));
        ASSERT_EQ(form->ComboBox2->currentText().toStdString(), std::string(c.typed));
        dialogs->lastSaveTitle.clear();
        dialogs->saveNames.push_back(out.filePath(QStringLiteral("druhy")));
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        EXPECT_EQ(dialogs->warnings.join(QLatin1Char('|')).toStdString(), std::string(c.message));
        EXPECT_TRUE(dialogs->lastSaveTitle.isEmpty()) << "a name was asked for";
        EXPECT_EQ(dialogs->saveNames.size(), 1u);
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).join(QLatin1Char('|')).toStdString(),
                  "prvni.bmp");
        EXPECT_TRUE(form->ExportStatusLabel->toolTip().isEmpty()) << "the last export's note stayed";
        EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
        dialogs->warnings.clear();
        dialogs->saveNames.clear();
    }
}

QString describe(const QWidget* control)
{
    const QVariant text = control->property("text");
    return QString::fromLatin1(control->metaObject()->className()) + QLatin1Char(' ') +
           (text.isValid() ? text.toString() : control->accessibleName());
}

// The offscreen platform uses the Windows key scheme, in which no line edit takes Ctrl+E; X11's
// makes it "to the end of the line" in every one, the editable lists' included. This stands in
// for that and more: a control it watches takes every Ctrl key for itself, before its own
// handling sees it.
class TakesCtrlKeys : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride ||
            !(static_cast<QKeyEvent*>(event)->modifiers() & Qt::ControlModifier))
            return false;
        event->accept();
        return true;
    }
};

// Ctrl+E and Ctrl+P are the window's wherever the focus is, also in a control that would take
// the key for itself; undo stays with such a control.
TEST_F(SaveDialogWindowTest, ExportAndPrintKeysWorkFromEveryControl)
{
    clickButton(form->RadioGroup1->button(2)); // a change of the sign the window could undo
    ASSERT_TRUE(form->canUndoSignChange());
    TakesCtrlKeys takesKeys;
    QList<QWidget*> tried;
    for (QWidget* control : form->findChildren<QWidget*>()) {
        if (!(control->focusPolicy() & Qt::TabFocus) || !control->isEnabled() || !control->isVisibleTo(form.get()))
            continue;
        control->setFocus();
        if (QApplication::focusWidget() != control)
            continue; // a part of a control that hands its focus on
        tried << control;
        SCOPED_TRACE(describe(control).toStdString());
        control->installEventFilter(&takesKeys);
        dialogs->lastSaveTitle.clear();
        QTest::keyClick(control, Qt::Key_E, Qt::ControlModifier);
        EXPECT_EQ(dialogs->lastSaveTitle.toStdString(), "Export tabelky");
        const int printed = dialogs->printPreviews;
        QTest::keyClick(control, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(dialogs->printPreviews, printed + 1);
        // One history of the sign: its keys undo and redo the sign's last change from here too.
        QTest::keyClick(control, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(form->RadioGroup1->itemIndex(), 0) << "Ctrl+Z undoes the sign's change";
        QTest::keyClick(control, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(form->RadioGroup1->itemIndex(), 2) << "Ctrl+Shift+Z redoes it";
        control->removeEventFilter(&takesKeys);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{form->ComboBox2, form->ComboBox1, form->memo,
                                                            form->SpinEdit1, form->SpinEdit2, form->FileListBox1})
        EXPECT_TRUE(tried.contains(control)) << describe(control).toStdString();

    // From the format's own text an export is written.
    form->ComboBox2->setFocus();
    dialogs->saveNames.push_back(out.filePath(QStringLiteral("z-formatu")));
    QTest::keyClick(form->ComboBox2, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(QFileInfo(out.filePath(QStringLiteral("z-formatu.bmp"))).isFile());
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
}

} // namespace
