#pragma once
// The window's dialogs behind one small interface, so tests can script them.

#include "pixels/Color.h"

#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

// What is printed: the title the printed document carries (a PDF's, the print queue's), and the
// file a print to a file is offered under.
struct PrintJob {
    QString title;
    QString file;
};

// The answer to "Uložit změny?".
enum class SaveChanges { Save, Discard, Cancel };

// The answer when the sign file changed on disk since this window read or saved it.
enum class ChangedOnDisk { Overwrite, SaveAs, Cancel };

// The answer to the offer of a sign left unsaved: restore it, throw it away, or ask again next time.
enum class RestoreAnswer { Restore, Discard, Later };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The colour dialog, starting from `initial`; nothing when cancelled.
    virtual std::optional<Color> chooseColor(QWidget* parent, Color initial) = 0;
    // The save dialog with a one-entry filter ("Tabelka BMP|*.bmp"); nothing when cancelled.
    virtual std::optional<QString> saveFileName(QWidget* parent, const QString& title, const QString& filter,
                                                const QString& previousName) = 0;
    // The open dialog with a one-entry filter; nothing when cancelled.
    virtual std::optional<QString> openFileName(QWidget* parent, const QString& title, const QString& filter,
                                                const QString& previousName) = 0;
    // Asks before an existing file is replaced.
    virtual bool confirmReplace(QWidget* parent, const QString& path) = 0;
    // Asks whether the unsaved changes of the sign `name` are saved before they would be lost.
    virtual SaveChanges askSaveChanges(QWidget* parent, const QString& name) = 0;
    // Offers the sign left unsaved by a window that ended (`question` says from when).
    virtual RestoreAnswer askRestore(QWidget* parent, const QString& question) = 0;
    // Asks before saving over the sign file `name`, which another window or program changed since
    // this window read or saved it.
    virtual ChangedOnDisk askChangedOnDisk(QWidget* parent, const QString& name) = 0;
    // Offers to read the sign file `name` again after it changed on disk; `losesChanges` when the
    // window's own unsaved changes would go. True: read it again.
    virtual bool askReload(QWidget* parent, const QString& name, bool losesChanges) = 0;
    // A warning box with one OK button.
    virtual void warning(QWidget* parent, const QString& text) = 0;
    // The error box for a failed operation.
    virtual void error(QWidget* parent, const QString& text) = 0;
    // The print preview: `paint` draws on the printer the user set up and returns the printed
    // size in millimetres, which the dialog shows. The printer starts on A4 on its height.
    virtual void printPreview(QWidget* parent, const std::function<QSizeF(QPrinter&)>& paint, const PrintJob& job) = 0;
    // The same with the printer starting on the paper and orientation of `start`; dialogs that
    // know no paper show the preview above.
    virtual void printPreviewOn(QWidget* parent, const std::function<QSizeF(QPrinter&)>& paint,
                                const QPageLayout& start, const PrintJob& job)
    {
        (void)start;
        printPreview(parent, paint, job);
    }
    // Runs a dialog of the window's own (the gallery of ready-made signs); true when accepted.
    virtual bool runDialog(QDialog& dialog) = 0;
};

// The real dialogs of the desktop.
class QtDialogs : public Dialogs {
public:
    std::optional<Color> chooseColor(QWidget* parent, Color initial) override;
    std::optional<QString> saveFileName(QWidget* parent, const QString& title, const QString& filter,
                                        const QString& previousName) override;
    std::optional<QString> openFileName(QWidget* parent, const QString& title, const QString& filter,
                                        const QString& previousName) override;
    bool confirmReplace(QWidget* parent, const QString& path) override;
    SaveChanges askSaveChanges(QWidget* parent, const QString& name) override;
    RestoreAnswer askRestore(QWidget* parent, const QString& question) override;
    ChangedOnDisk askChangedOnDisk(QWidget* parent, const QString& name) override;
    bool askReload(QWidget* parent, const QString& name, bool losesChanges) override;
    void warning(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    void printPreview(QWidget* parent, const std::function<QSizeF(QPrinter&)>& paint, const PrintJob& job) override;
    void printPreviewOn(QWidget* parent, const std::function<QSizeF(QPrinter&)>& paint, const QPageLayout& start,
                        const PrintJob& job) override;
    bool runDialog(QDialog& dialog) override;
};

// "Tabelka BMP|*.bmp" as Qt writes a filter: "Tabelka BMP (*.bmp)".
QString qtFilter(const QString& filter);
