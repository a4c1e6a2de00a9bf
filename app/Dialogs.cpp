#include "app/Dialogs.h"

#include "app/FileIconProvider.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>

QString qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    if (parts.size() != 2)
        return filter;
    return parts[0] + QStringLiteral(" (") + parts[1] + QLatin1Char(')');
}

std::optional<Color> QtDialogs::chooseColor(QWidget* parent, Color initial)
{
    // Qt's colour dialog offers no alpha channel unless asked to, so every colour chosen is solid.
    const QColor c = QColorDialog::getColor(toQColor(initial), parent, QStringLiteral("Barva"));
    if (!c.isValid())
        return std::nullopt;
    return fromQColor(c);
}

namespace {

// Qt's own dialog rather than the desktop's, so that its list, its completer and its side bar
// describe files through `icons`, which never reads them. The folder and the name are set only
// once the provider is in place: a dialog made with a path at once describes the file it names.
void setUpFileDialog(QFileDialog& dialog, NameOnlyIconProvider& icons, const QString& filter,
                     const QString& previousName)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setIconProvider(&icons);
    dialog.setNameFilter(qtFilter(filter));
    if (previousName.isEmpty())
        return;
    const QFileInfo previous(previousName);
    if (previous.isDir()) {
        dialog.setDirectory(previous.absoluteFilePath());
        return;
    }
    if (previous.absoluteDir().exists())
        dialog.setDirectory(previous.absolutePath());
    dialog.selectFile(previous.fileName());
}

// Gives a message box its texts as plain text, before any of them is laid out: they name files
// and quote what files hold.
void setPlainTexts(QMessageBox& box, const QString& text, const QString& informative = QString())
{
    box.setTextFormat(Qt::PlainText);
    for (QLabel* label : box.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    box.setText(text);
    if (!informative.isEmpty())
        box.setInformativeText(informative);
    // The informative text's label is made with it.
    for (QLabel* label : box.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
}

std::optional<QString> runFileDialog(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

} // namespace

std::optional<QString> QtDialogs::saveFileName(QWidget* parent, const QString& title, const QString& filter,
                                               const QString& previousName)
{
    NameOnlyIconProvider icons; // outlives the dialog, which only points to it
    QFileDialog dialog(parent, title);
    setUpFileDialog(dialog, icons, filter, previousName);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The question before replacing comes afterwards, about the name actually written.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setSizeGripEnabled(true);
    return runFileDialog(dialog);
}

std::optional<QString> QtDialogs::openFileName(QWidget* parent, const QString& title, const QString& filter,
                                               const QString& previousName)
{
    NameOnlyIconProvider icons;
    QFileDialog dialog(parent, title);
    setUpFileDialog(dialog, icons, filter, previousName);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const std::optional<QString> chosen = runFileDialog(dialog);
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    return chosen;
}

SaveChanges QtDialogs::askSaveChanges(QWidget* parent, const QString& name)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tabelky"), QString(),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    setPlainTexts(box, QStringLiteral("Uložit změny?"),
                  QStringLiteral("Tabelka „%1“ má neuložené změny. Bez uložení se ztratí.").arg(name));
    // Captions with access keys, so the question can be answered from the keyboard: Alt+U, Alt+Z.
    box.button(QMessageBox::Save)->setText(QStringLiteral("&Uložit"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("&Zahodit"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Zrušit"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChanges::Save;
    case QMessageBox::Discard:
        return SaveChanges::Discard;
    default:
        return SaveChanges::Cancel;
    }
}

RestoreAnswer QtDialogs::askRestore(QWidget* parent, const QString& question)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tabelky"), QString(), QMessageBox::NoButton, parent);
    setPlainTexts(box, question, QStringLiteral("Program skončil dřív, než byla tabelka uložena."));
    QPushButton* restore = box.addButton(QStringLiteral("&Obnovit"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("&Zahodit"), QMessageBox::DestructiveRole);
    QPushButton* later = box.addButton(QStringLiteral("&Později"), QMessageBox::RejectRole);
    box.setDefaultButton(restore);
    box.setEscapeButton(later);
    box.exec();
    if (box.clickedButton() == restore)
        return RestoreAnswer::Restore;
    if (box.clickedButton() == discard)
        return RestoreAnswer::Discard;
    return RestoreAnswer::Later;
}

ChangedOnDisk QtDialogs::askChangedOnDisk(QWidget* parent, const QString& name)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tabelky"),
                    QStringLiteral("Tabelka „%1“ se na disku změnila.").arg(name), QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(QStringLiteral("Od chvíle, kdy ji toto okno otevřelo nebo uložilo, ji změnilo jiné okno "
                                          "nebo jiný program. Přepíšete-li ji, tyto změny se ztratí."));
    QPushButton* overwrite = box.addButton(QStringLiteral("&Přepsat"), QMessageBox::DestructiveRole);
    QPushButton* saveAs = box.addButton(QStringLiteral("Uložit &jako…"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Zrušit"), QMessageBox::RejectRole);
    box.setDefaultButton(saveAs);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == overwrite)
        return ChangedOnDisk::Overwrite;
    if (box.clickedButton() == saveAs)
        return ChangedOnDisk::SaveAs;
    return ChangedOnDisk::Cancel;
}

bool QtDialogs::askReload(QWidget* parent, const QString& name, bool losesChanges)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tabelky"),
                    QStringLiteral("Tabelka „%1“ se na disku změnila.").arg(name), QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(losesChanges ? QStringLiteral("Změnilo ji jiné okno nebo jiný program. Načtete-li ji "
                                                         "znovu, neuložené změny v tomto okně se ztratí.")
                                        : QStringLiteral("Změnilo ji jiné okno nebo jiný program. Načíst ji znovu?"));
    QPushButton* reload = box.addButton(QStringLiteral("&Načíst znovu"), QMessageBox::DestructiveRole);
    QPushButton* keep = box.addButton(QStringLiteral("&Ponechat"), QMessageBox::RejectRole);
    // With changes of its own at stake, the window keeps them unless told otherwise.
    box.setDefaultButton(losesChanges ? keep : reload);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == reload;
}

bool QtDialogs::confirmReplace(QWidget* parent, const QString& path)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Export tabelky"), QString(),
                    QMessageBox::Yes | QMessageBox::No, parent);
    setPlainTexts(box,
                  QStringLiteral("Soubor „%1“ již existuje.\nChcete jej nahradit?").arg(QFileInfo(path).fileName()));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void QtDialogs::warning(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tabelky"), QString(), QMessageBox::Ok, parent);
    setPlainTexts(box, text);
    box.exec();
}

void QtDialogs::error(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Tabelky"), QString(), QMessageBox::Ok, parent);
    setPlainTexts(box, text);
    box.exec();
}

void QtDialogs::printPreview(QWidget* parent, const std::function<QSizeF(QPrinter&)>& paint, const PrintJob& job)
{
    printPreviewOn(parent, paint, QPageLayout(), job);
}

namespace {

// Offers the job's file in the print dialog's "Výstupní soubor" until the user has chosen one: Qt
// would offer the document's title in the home folder, or in the working folder.
class ProposedPrintFile : public QObject {
public:
    ProposedPrintFile(const QPrinter& printer, QString file) : printer_(printer), file_(std::move(file))
    {
        qApp->installEventFilter(this);
    }
    ~ProposedPrintFile() override { qApp->removeEventFilter(this); }
    ProposedPrintFile(const ProposedPrintFile&) = delete;
    ProposedPrintFile& operator=(const ProposedPrintFile&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || file_.isEmpty() || !printer_.outputFileName().isEmpty())
            return false;
        if (auto* dialog = qobject_cast<QPrintDialog*>(watched))
            if (auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
                field->setText(QDir::toNativeSeparators(file_));
        return false;
    }

private:
    const QPrinter& printer_;
    QString file_;
};

} // namespace

void QtDialogs::printPreviewOn(QWidget* parent, const std::function<QSizeF(QPrinter&)>& paint, const QPageLayout& start,
                               const PrintJob& job)
{
    // Its print dialog completes the output file's name from a file list of Qt's own.
    const NameOnlyFileLists fileLists;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(start.isValid() ? start.pageSize() : QPageSize(QPageSize::A4));
    printer.setPageOrientation(start.isValid() ? start.orientation() : QPageLayout::Portrait);
    printer.setDocName(job.title.isEmpty() ? QStringLiteral("Tabelka") : job.title);
    const ProposedPrintFile proposed(printer, job.file);
    QPrintPreviewDialog dialog(&printer, parent);
    const QString title = QStringLiteral("Tisk tabelky");
    dialog.setWindowTitle(title);
    // Drawn again for every paper and orientation chosen; the title says the size it prints at.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* p) {
        const QSizeF mm = paint(*p);
        dialog.setWindowTitle(
            QStringLiteral("%1 – %2 × %3 mm")
                .arg(title, QString::number(qRound(mm.width())), QString::number(qRound(mm.height()))));
    });
    dialog.exec();
}

bool QtDialogs::runDialog(QDialog& dialog) { return dialog.exec() == QDialog::Accepted; }
