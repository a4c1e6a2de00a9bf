// The export of the sign to an image file.
#include "app/PictureOperation.h"
#include "app/PlainText.h"
#include "app/SaveLocations.h"
#include "app/Unit1.h"

#include "export/ExportFile.h"
#include "export/ExportSize.h"
#include "export/ImageWriter.h"
#include "export/SignExport.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <optional>

namespace {

QString picturesFolder() { return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation); }

} // namespace

void TForm1::Button2Click(QObject*)
{
    if (pictureBusy_)
        return;
    SaveDialog1Title = QStringLiteral("Export tabelky");
    // A text typed into the format list that names none of its formats is said at once: no name
    // is asked for a file that could not be written.
    const std::optional<ExportFormat> chosenFormat = exportFormatOfItem(ComboBox2->itemIndex());
    if (!chosenFormat) {
        // The list's text is no format, so there is none in the document either.
        showExportStatus(QString());
        dialogs_->warning(this, unknownFormatMessage(ComboBox2->currentText()));
        return;
    }
    const ExportFormat format = *chosenFormat;
    QString start = exportStartName();
    QString target;
    // The dialog comes back after "Ne" to the replace question and after a folder nothing can
    // be saved in.
    for (;;) {
        const std::optional<QString> chosen = dialogs_->saveFileName(this, SaveDialog1Title, SaveDialog1Filter, start);
        if (!chosen || chosen->isEmpty())
            return;
        SaveDialog1FileName = *chosen;
        start = *chosen;
        // The extension is added only when the name lacks it, and the question before replacing
        // concerns the file that is really written. Only a regular file is replaced; a folder, a
        // device or a pipe of the name is refused by the writer.
        target = exportFileName(*chosen, format);
        if (const QString why = pseudoFileSystemReason(target); !why.isEmpty()) {
            dialogs_->error(this, why);
            start = QDir(exportStartFolder(QString(), picturesFolder(), QDir::homePath()))
                        .filePath(QFileInfo(*chosen).fileName());
            continue;
        }
        if (QFileInfo(target).isFile() && !dialogs_->confirmReplace(this, target))
            continue;
        break;
    }
    // From here the note speaks of this export: a failure leaves none rather than the last one's.
    showExportStatus(QString());

    PictureOperation busy(*this);
    WindowProgress progress(*this);
    // The picture file is read again, as the export takes it; the picture is decoded again only
    // when the file has changed since it was chosen.
    const ResolvedSign sign = resolvedSign(/*rereadPicture=*/true);
    const SignExportSettings& settings = sign.settings;
    ExportFileOptions options;
    options.write.jpegQuality = document_.quality;
    options.write.signBackColor = SignBackColor;
    options.write.dpi = printSetup_.dpi;
    options.page = document_.page;
    options.print = printSetup_;
    // PDF and SVG are drawn from the picture at its own resolution and leave the window's picture
    // as it is; the others rebuild it at export scale, and only an export that went through keeps
    // that: after a failed write the window stays as it was.
    // A sign of several symbols keeps its working pictures (the export hands none over).
    std::unique_ptr<Bitmap> rebuilt;
    exportSignToFile(sign, format, target, options, &progress, &rebuilt);
    showExportDone(target);
    if (rebuilt) {
        // The window keeps the picture at export scale, and the source it was made from.
        PictureBitmap = std::move(rebuilt);
        document_.pictureRebuiltWidth = settings.width;
        keepPictureSources(sign.pictures);
    }
}

QString TForm1::unknownFormatMessage(const QString& typed)
{
    const QString choose = QStringLiteral("Vyberte v seznamu „Formát“ jeden z nabízených formátů.");
    if (typed.trimmed().isEmpty())
        return QStringLiteral("Není zvolen žádný formát. ") + choose;
    return QStringLiteral("Formát „%1“ neznám. ").arg(typed) + choose;
}

void TForm1::showExportDone(const QString& path)
{
    // The next save dialog, in this run and the next, opens in this folder.
    const QFileInfo written(path);
    ExportFolder = written.absolutePath();
    QString text = QStringLiteral("Uloženo do %1").arg(QDir::toNativeSeparators(written.absoluteFilePath()));
    // The export is done either way; that its choices could not be kept for the next run is said.
    const QString why = rememberExportChoices();
    if (!why.isEmpty())
        text += QStringLiteral(". Volby exportu se nepodařilo zapamatovat: %1").arg(why);
    // The note shows the file's name whole and as much of its folder as there is room for; the
    // whole path is its tooltip, and a click opens the folder.
    const QFontMetrics metrics = ExportStatusLabel->fontMetrics();
    const int width = ExportStatusLabel->width();
    QString shown =
        (why.isEmpty() ? QStringLiteral("Uloženo: ") : QStringLiteral("Uloženo (bez voleb): ")) + written.fileName();
    const QString folder = QDir::toNativeSeparators(written.absolutePath());
    const int room = width - metrics.horizontalAdvance(shown + QStringLiteral(" ()"));
    if (room >= metrics.horizontalAdvance(QStringLiteral("…/ab")))
        shown += QStringLiteral(" (%1)").arg(metrics.elidedText(folder, Qt::ElideLeft, room));
    showExportStatus(text, metrics.elidedText(shown, Qt::ElideMiddle, width));
    ExportStatusLabel->setCursor(Qt::PointingHandCursor);
}

void TForm1::showExportStatus(const QString& text, const QString& shown)
{
    ExportStatusLabel->setText(
        shown.isNull() ? ExportStatusLabel->fontMetrics().elidedText(text, Qt::ElideMiddle, ExportStatusLabel->width())
                       : shown);
    ExportStatusLabel->setToolTip(plainToolTip(text));
    ExportStatusLabel->setAccessibleName(text);
    ExportStatusLabel->unsetCursor();
}

void TForm1::ExportStatusClick()
{
    if (ExportFolder.isEmpty() || !ExportStatusLabel->accessibleName().startsWith(QStringLiteral("Uloženo do ")))
        return;
    if (!openExternally(QUrl::fromLocalFile(ExportFolder)))
        dialogs_->warning(
            this, QStringLiteral("Složku „%1“ se nepodařilo otevřít.").arg(QDir::toNativeSeparators(ExportFolder)));
}

QString TForm1::exportStartName() const
{
    const std::optional<ExportFormat> format = exportFormatOfItem(ComboBox2->itemIndex());
    QString name = signNameStem(document_.text);
    if (format)
        name = exportFileName(name, *format);
    return QDir(exportStartFolder(ExportFolder, picturesFolder(), QDir::homePath())).filePath(name);
}

std::shared_ptr<const PictureSource> TForm1::pictureSource() const
{
    return document_.pictureSource ? document_.pictureSource : PictureSource::blank();
}

ResolvedSign TForm1::resolvedSign(bool rereadPicture) const
{
    // The text box's own width: its lines are the ones the user sees.
    ResolvedSign sign = resolveSign(document_, memo->wrapWidth());
    if (!rereadPicture)
        return sign;
    // Each picture the sign names by its file, as the export takes it.
    const std::vector<SignPicture> pictures = signPictures(document_);
    for (size_t i = 0; i < pictures.size() && i < sign.pictures.size(); ++i)
        if (!pictures[i].path.isEmpty() && pictures[i].data.isEmpty())
            sign.pictures[i] =
                PictureSource::reread(sign.pictures[i], pictures[i].path, QDir::toNativeSeparators(pictures[i].path));
    return sign;
}

void TForm1::keepPictureSources(const PictureSources& sources)
{
    std::vector<SignPicture> pictures = signPictures(document_);
    for (size_t i = 0; i < pictures.size() && i < sources.size(); ++i)
        pictures[i].source = sources[i];
    setSignPictures(document_, std::move(pictures), document_.settings.activePicture);
}

PageSizeMm TForm1::pageSize() const { return document_.page; }

void TForm1::showSizeIn(bool millimetres)
{
    if (millimetres == sizeInMillimetres_)
        return;
    // The document keeps both sizes, each as it is; the fields show one of them.
    const LinkedSize restored = millimetres ? LinkedSize{document_.page.width, document_.page.height}
                                            : LinkedSize{document_.settings.width, document_.settings.height};
    sizeInMillimetres_ = millimetres;
    // The ranges first, wide enough for both values, then the values, without linking them:
    // a size the user left as it was is not proportioned anew.
    SpinEdit2->setRange(1, kExportMaxWidth);
    SpinEdit3->setRange(1, kExportMaxHeight);
    {
        const UnlinkedSizes unlinked(showingExportSize_);
        SpinEdit2->setValue(restored.width);
        SpinEdit3->setValue(restored.height);
    }
    if (millimetres) {
        // From 1, so that typing a number digit by digit is not cut short; leaving the field
        // brings it up to the least size (see SpinEdit2Exit).
        SpinEdit2->setRange(1, kVectorMaxWidthMm);
        SpinEdit3->setRange(1, kVectorMaxHeightMm);
    }
    // The unit beside each field, which makes room for it.
    for (SpinEdit* field : {SpinEdit2, SpinEdit3})
        field->resize(millimetres ? kMillimetreFieldWidth : kPixelFieldWidth, field->height());
    WidthUnitLabel->setVisible(millimetres);
    HeightUnitLabel->setVisible(millimetres);
}
