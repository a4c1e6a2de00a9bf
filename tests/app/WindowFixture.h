#pragma once
// The real window under the offscreen platform, with scripted dialogs.

#include "app/Dialogs.h"
#include "app/Unit1.h"
#include "pixels/Canvas.h"
#include <QPageLayout>
#include <QPrinter>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <deque>
#include <gtest/gtest.h>
#include <memory>

// Answers the dialogs from queues and records what the window showed. A dialog that has no
// scripted answer counts as cancelled, so no test can hang on one.
class ScriptedDialogs : public Dialogs {
public:
    std::deque<std::optional<Color>> colors;
    std::deque<QString> saveNames; // an empty name cancels
    std::deque<bool> replaceAnswers;
    std::deque<QString> openNames;              // an empty name cancels
    std::deque<SaveChanges> saveChangesAnswers; // none left: cancel
    std::deque<RestoreAnswer> restoreAnswers;   // none left: later
    QStringList restoreQuestions;
    QStringList saveChangesQuestions; // the sign named by each question
    QStringList warnings;
    QStringList errors;
    QStringList replaceQuestions;
    int colorRequests = 0;
    Color lastInitialColor{};
    QString lastSaveFilter;
    QString lastSaveTitle;
    QString lastSavePreviousName;
    QString lastOpenFilter;
    QString lastOpenPreviousName;

    std::optional<Color> chooseColor(QWidget*, Color initial) override
    {
        ++colorRequests;
        lastInitialColor = initial;
        if (colors.empty())
            return std::nullopt;
        auto c = colors.front();
        colors.pop_front();
        return c;
    }
    std::optional<QString> saveFileName(QWidget*, const QString& title, const QString& filter,
                                        const QString& previousName) override
    {
        lastSaveTitle = title;
        lastSaveFilter = filter;
        lastSavePreviousName = previousName;
        if (saveNames.empty())
            return std::nullopt;
        const QString n = saveNames.front();
        saveNames.pop_front();
        if (n.isEmpty())
            return std::nullopt;
        return n;
    }
    std::optional<QString> openFileName(QWidget*, const QString&, const QString& filter,
                                        const QString& previousName) override
    {
        lastOpenFilter = filter;
        lastOpenPreviousName = previousName;
        if (openNames.empty() || openNames.front().isEmpty()) {
            if (!openNames.empty())
                openNames.pop_front();
            return std::nullopt;
        }
        const QString n = openNames.front();
        openNames.pop_front();
        return n;
    }
    SaveChanges askSaveChanges(QWidget*, const QString& name) override
    {
        saveChangesQuestions.append(name);
        if (saveChangesAnswers.empty())
            return SaveChanges::Cancel;
        const SaveChanges a = saveChangesAnswers.front();
        saveChangesAnswers.pop_front();
        return a;
    }
    std::deque<ChangedOnDisk> changedOnDiskAnswers; // none left: cancel
    QStringList changedOnDiskQuestions;             // the sign named by each question
    std::deque<bool> reloadAnswers;                 // none left: keep
    QStringList reloadQuestions;                    // the sign named, and " (ztratí změny)" where it would
    ChangedOnDisk askChangedOnDisk(QWidget*, const QString& name) override
    {
        changedOnDiskQuestions.append(name);
        if (changedOnDiskAnswers.empty())
            return ChangedOnDisk::Cancel;
        const ChangedOnDisk a = changedOnDiskAnswers.front();
        changedOnDiskAnswers.pop_front();
        return a;
    }
    bool askReload(QWidget*, const QString& name, bool losesChanges) override
    {
        reloadQuestions.append(name + (losesChanges ? QStringLiteral(" (ztratí změny)") : QString()));
        if (reloadAnswers.empty())
            return false;
        const bool a = reloadAnswers.front();
        reloadAnswers.pop_front();
        return a;
    }
    RestoreAnswer askRestore(QWidget*, const QString& question) override
    {
        restoreQuestions.append(question);
        if (restoreAnswers.empty())
            return RestoreAnswer::Later;
        const RestoreAnswer a = restoreAnswers.front();
        restoreAnswers.pop_front();
        return a;
    }
    bool confirmReplace(QWidget*, const QString& path) override
    {
        replaceQuestions.append(path);
        if (replaceAnswers.empty())
            return false;
        const bool a = replaceAnswers.front();
        replaceAnswers.pop_front();
        return a;
    }
    // The window's own dialogs are handed to `dialogScript`, which drives the real dialog and
    // says whether it was accepted; without one the dialog counts as cancelled.
    std::function<bool(QDialog&)> dialogScript;
    int dialogsRun = 0;
    bool runDialog(QDialog& dialog) override
    {
        ++dialogsRun;
        return dialogScript ? dialogScript(dialog) : false;
    }
    void warning(QWidget*, const QString& text) override { warnings.append(text); }
    void error(QWidget*, const QString& text) override { errors.append(text); }
    // The preview prints straight to a PDF file on A4 paper when a file is given.
    QString printFile;
    // The orientation the user turns the paper to; unset: the window's own.
    std::optional<QPageLayout::Orientation> printOrientation;
    int printPreviews = 0;
    QSizeF printedMillimetres;
    QPageLayout printStart; // what the window asked the printer to start with
    PrintJob printJob;      // what the window said it prints
    void printPreview(QWidget* parent, const std::function<QSizeF(QPrinter&)>& paint, const PrintJob& job) override
    {
        printPreviewOn(parent, paint, QPageLayout(), job);
    }
    void printPreviewOn(QWidget*, const std::function<QSizeF(QPrinter&)>& paint, const QPageLayout& start,
                        const PrintJob& job) override
    {
        printStart = start;
        printJob = job;
        ++printPreviews;
        if (printFile.isEmpty())
            return;
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(job.title); // as the real dialog names the document
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFile);
        printer.setPageSize(start.isValid() ? start.pageSize() : QPageSize(QPageSize::A4));
        printer.setPageOrientation(
            printOrientation.value_or(start.isValid() ? start.orientation() : QPageLayout::Portrait));
        printedMillimetres = paint(printer);
    }
};

inline void typeInto(QWidget* w, const QString& text);

class WindowTest : public ::testing::Test {
protected:
    // A window whose picture folder is `folder` (by default an empty temporary one).
    // Each test starts from no remembered settings: they live in a folder of its own.
    // How long a window may take to be shown and activated: a deadline for the event, not a time
    // the machine is expected to need (the wait ends as soon as it comes).
    static constexpr int kWindowDeadlineMs = 60000;

    void openWindow(const QString& folder = QString())
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsHome.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsHome.path());
        // The window finds its settings file without QSettings, where QSettings keeps it.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settingsHome.path()));
#if defined(_WIN32)
        qputenv("APPDATA", QDir::toNativeSeparators(settingsHome.path()).toUtf8());
#endif
        auto d = std::make_unique<ScriptedDialogs>();
        dialogs = d.get();
        form = std::make_unique<TForm1>(std::move(d), folder.isEmpty() ? pictures.path() : folder);
        // Picture work hands the window its events at every chance, not once per 16 ms, so what
        // happens in between is the same on a fast machine and a slow one.
        form->setEventSlice(0);
        // Typing ends a step at a word or another change, never at a pause the machine's speed made.
        form->setTypingPause(0);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get(), kWindowDeadlineMs));
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), kWindowDeadlineMs));
    }
    void SetUp() override { openWindow(); }

    // The export tests' starting point: a folder holding wide.png (200 x 100, a red block on
    // white), the window on it, and two lines of text typed.
    void openWindowWithWidePictureAndText()
    {
        QImage img(200, 100, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.fillRect(QRect(50, 25, 100, 50), QColor(200, 30, 30));
        p.end();
        ASSERT_TRUE(img.save(pictures.filePath(QStringLiteral("wide.png"))));
        openWindow();
        typeInto(form->memo, QStringLiteral("Pozor\nvstup zakázán"));
    }

    Color previewPixel(int x, int y) { return form->Image1->surface().pixel(x, y); }

    // Clicks row `row` of the picture list, as the user picks a picture.
    void chooseRow(int row)
    {
        QTest::mouseClick(form->FileListBox1->viewport(), Qt::LeftButton, {},
                          form->FileListBox1->visualItemRect(form->FileListBox1->item(row)).center());
    }
    // Clicks the picture of that name in the list, scrolled into view; the test fails unless the
    // list shows it exactly once.
    void choose(const QString& name)
    {
        const QList<QListWidgetItem*> items = form->FileListBox1->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        form->FileListBox1->scrollToItem(items.front());
        QTest::mouseClick(form->FileListBox1->viewport(), Qt::LeftButton, {},
                          form->FileListBox1->visualItemRect(items.front()).center());
    }

    QTemporaryDir pictures;
    QTemporaryDir settingsHome;
    ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<TForm1> form;
};

// A tooltip as the user reads it: the window gives outside text to tooltips escaped, as HTML.
inline QString toolTipAsShown(const QString& tip)
{
    return Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip;
}

// Types text as the keyboard does, Czech letters included (QTest's key tables know ASCII only).
inline void typeText(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        if (c == QLatin1Char('\n')) {
            QTest::keyClick(w, Qt::Key_Return);
            continue;
        }
        if (c.unicode() < 128) {
            QTest::keyClicks(w, QString(c));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

// Gives the field the focus and types into it.
inline void typeInto(QWidget* w, const QString& text)
{
    w->setFocus();
    typeText(w, text);
}

// Pastes `text` with Ctrl+V; a number field's whole text is selected first, so the paste
// replaces it.
inline void pasteInto(QWidget* field, const QString& text)
{
    field->setFocus();
    QGuiApplication::clipboard()->setText(text);
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
        spin->selectAll();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

// Clicks a radio button or check box on its indicator, where a click always hits it.
// Types a number into a field as the user does: selected, erased, typed, then Tab to leave it.
inline void typeNumber(SpinEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

inline void clickButton(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

// Picks a drop-down list's item as the user does: the choice, then the signal the window acts on.
inline void chooseItem(ComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}
