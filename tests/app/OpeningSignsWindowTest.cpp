// Opening a sign: the file is read before anything is asked, a sign file dropped on the window
// opens as "Otevřít…" opens it, and what the window said of the sign before goes with it.
#include "FileDrops.h"
#include "WindowFixture.h"

#include "document/SignFile.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

class OpeningSignsWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        openWindow();
        // A sign on disk, and one that is damaged.
        SignDocument other;
        other.text = QStringLiteral("Jiná tabelka");
        other.settings.frame = FrameWarning;
        good = out.filePath(QStringLiteral("jina.tabelka"));
        writeSignFile(other, good);
        damaged = out.filePath(QStringLiteral("poskozena.tabelka"));
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\"type\": \"tabelka\", \"version\": ");
        f.close();
        // The window's own sign, changed and not saved.
        typeInto(form->memo, QStringLiteral("Moje"));
        ASSERT_TRUE(form->isSignModified());
    }

    QTemporaryDir out;
    QString good;
    QString damaged;
};

TEST_F(OpeningSignsWindowTest, AFileThatCannotBeOpenedIsSaidBeforeAnythingIsAsked)
{
    const struct {
        const char* how;
        std::function<void(const QString&)> open;
    } ways[] = {
        {"Ctrl+O",
         [this](const QString& path) {
             dialogs->openNames.push_back(path);
             QTest::keyClick(form->memo, Qt::Key_O, Qt::ControlModifier);
         }},
        {"dropped on the window",
         [this](const QString& path) {
             const auto data = filesData({path});
             const DropResult r = dragAndDrop(form->Image1, data.get());
             EXPECT_TRUE(r.entered && r.dropped) << "a sign file is taken";
             QCoreApplication::processEvents(); // it opens once the drop is over
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        dialogs->errors.clear();
        dialogs->saveChangesQuestions.clear();
        way.open(damaged);
        EXPECT_EQ(dialogs->errors.size(), 1);
        EXPECT_TRUE(dialogs->saveChangesQuestions.isEmpty()) << "asked about a sign that could not be opened";
        EXPECT_EQ(form->memo->toPlainText(), QStringLiteral("Moje"));
        EXPECT_TRUE(form->isSignModified());

        // A good file asks, and "Zrušit" keeps the window's sign.
        way.open(good);
        EXPECT_EQ(dialogs->saveChangesQuestions.size(), 1);
        EXPECT_EQ(form->memo->toPlainText(), QStringLiteral("Moje"));
    }
    // Answered "Zahodit", the dropped sign opens.
    dialogs->saveChangesAnswers.push_back(SaveChanges::Discard);
    ways[1].open(good);
    EXPECT_EQ(form->memo->toPlainText(), QStringLiteral("Jiná tabelka"));
    EXPECT_TRUE(form->RadioGroup1->button(FrameWarning)->isChecked());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabelky 1.0 – jina.tabelka"));
    EXPECT_FALSE(form->isSignModified());
}

// Saved over the file being opened, the sign opens as it was just saved.
TEST_F(OpeningSignsWindowTest, SavingOverTheFileBeingOpenedOpensWhatWasSaved)
{
    dialogs->openNames.push_back(good);
    dialogs->saveChangesAnswers.push_back(SaveChanges::Discard);
    QTest::keyClick(form->memo, Qt::Key_O, Qt::ControlModifier);
    form->memo->setFocus();
    QTest::keyClick(form->memo, Qt::Key_End, Qt::ControlModifier);
    typeText(form->memo, QStringLiteral(" a moje"));
    dialogs->openNames.push_back(good);
    dialogs->saveChangesAnswers.push_back(SaveChanges::Save);
    QTest::keyClick(form->memo, Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(form->memo->toPlainText(), QStringLiteral("Jiná tabelka a moje"));
    EXPECT_FALSE(form->isSignModified());
}

// The note of where the last export went is the sign's: another sign opened, or a new one, has none.
TEST_F(OpeningSignsWindowTest, TheNoteOfTheLastExportGoesWithItsSign)
{
    const struct {
        const char* how;
        std::function<void()> next;
    } ways[] = {
        {"another sign opened",
         [this] {
             dialogs->openNames.push_back(good);
             dialogs->saveChangesAnswers.push_back(SaveChanges::Discard);
             QTest::keyClick(form->memo, Qt::Key_O, Qt::ControlModifier);
         }},
        {"a new sign",
         [this] {
             dialogs->saveChangesAnswers.push_back(SaveChanges::Discard);
             QTest::keyClick(form->memo, Qt::Key_N, Qt::ControlModifier);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        clickButton(form->RadioGroup1->button(FrameProhibition));
        dialogs->saveNames.push_back(out.filePath(QStringLiteral("export")));
        dialogs->replaceAnswers.push_back(true);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        ASSERT_TRUE(form->ExportStatusLabel->text().startsWith(QStringLiteral("Uloženo: ")))
            << form->ExportStatusLabel->text().toStdString();
        way.next();
        EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(form->ExportStatusLabel->text(), QString());
        EXPECT_EQ(form->ExportStatusLabel->toolTip(), QString());
    }
}

} // namespace
