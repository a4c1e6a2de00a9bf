// The export of the sign to an image file.
#include "app/PictureOperation.h"
#include "app/Unit1.h"

#include "export/ExportSize.h"
#include "export/ImageWriter.h"
#include "export/SignExport.h"
#include "sign/PictureLoader.h"

#include <QFileInfo>
#include <QScrollBar>
#include <algorithm>
#include <optional>

void TForm1::Button2Click(QObject*)
{
    if (pictureBusy_)
        return;
    SaveDialog1Title = QStringLiteral("Export tabelky");
    const std::optional<QString> chosen =
        dialogs_->saveFileName(this, SaveDialog1Title, SaveDialog1Filter, SaveDialog1FileName);
    if (!chosen || chosen->isEmpty())
        return;
    SaveDialog1FileName = *chosen;
    // The picture is loaded again: when it has gone since it was chosen, nothing is rebuilt.
    if (!PictureFile.isEmpty() && PictureData.isEmpty())
        requirePictureFile(PictureFile);

    // The extension is added only when the name lacks it, and the question before replacing
    // concerns the file that is really written. Only a regular file is replaced; a folder, a
    // device or a pipe of the name is refused by the writer.
    const std::optional<ExportFormat> format = exportFormatOfItem(ComboBox2->itemIndex());
    QString target;
    if (format) {
        target = exportFileName(*chosen, *format);
        if (QFileInfo(target).isFile() && !dialogs_->confirmReplace(this, target))
            return;
    }

    PictureOperation busy(*this);
    WindowProgress progress(*this);
    SignExportSettings settings;
    settings.width = std::clamp(SpinEdit2->value(), 1, kExportMaxWidth);
    settings.height = std::clamp(SpinEdit3->value(), 1, kExportMaxHeight);
    settings.frame = frameStyleOfItem(RadioGroup1->itemIndex());
    settings.background = SignBackColor;
    settings.textColor = Panel2->color();
    settings.lines = memo->displayedLines();
    settings.textSize = SpinEdit1->value();
    settings.pictureSizePercent = ScrollBar2->value();
    settings.picturePath = PictureFile;
    settings.pictureData = PictureData;
    settings.record = pictureRecord();
    settings.transparentColor = PictureTransparentColor;
    settings.blankPictureKeyed = PictureBitmap->transparent();
    std::unique_ptr<Bitmap> rebuilt = rebuildExportPicture(settings, &progress);
    const std::unique_ptr<Bitmap> sign = drawExportSign(settings, *rebuilt);

    // With no format chosen nothing is written.
    if (format) {
        WriteOptions options;
        options.jpegQuality = std::clamp(SpinEdit4->value(), 1, 100);
        options.signBackColor = SignBackColor;
        writeImageFile(*sign, *format, target, options);
        // The next save dialog, in this run and the next, opens in this folder.
        ExportFolder = QFileInfo(target).absolutePath();
        rememberExportChoices();
    }
    // Only an export that went through keeps the picture at export scale: after a failed
    // write the window stays as it was.
    PictureBitmap = std::move(rebuilt);
    pictureRebuiltWidth_ = settings.width;
}
