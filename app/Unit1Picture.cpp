// Choosing the pictogram, its transforms, the colour choices and capital letters.
#include "app/PictureOperation.h"
#include "app/Unit1.h"

#include "edit/CzechCase.h"
#include "edit/Mask.h"
#include "edit/Transforms.h"
#include "export/PictureRaster.h"
#include "pictures/DecodeProgress.h"
#include "pixels/Errors.h"
#include "sign/SignLayout.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>

void TForm1::FileListBox1Click(QObject* Sender)
{
    if (Sender == FileListBox1) {
        if (pictureBusy_) {
            // The picture is being worked on: the choice is ignored, and the list keeps showing
            // the picture in use.
            FileListBox1->setCurrentRow(busyListRow_);
            return;
        }
        const QString path = FileListBox1->fileName();
        if (path.isEmpty())
            return;
        try {
            loadPictureFile(path);
        } catch (const DecodeCancelled&) {
            // Stopped by the user: the picture in use stays, and nothing needs saying.
            selectPictureInList();
            return;
        } catch (...) {
            // The picture in use stays, and the list shows it chosen again, not the broken file.
            selectPictureInList();
            throw;
        }
    }
    keyPicture();
    Button1Click(Sender);
}

// Transparency belongs to the bitmap object, so this has to run after PictureBitmap has been
// replaced, and again whenever the transparent colour changes.
void TForm1::keyPicture()
{
    PictureBitmap->setTransparent(true);
    PictureBitmap->setTransparentColor(PictureTransparentColor);
    // Without a file the sign's picture is the blank square, keyed from now on like any picture.
    document_.settings.blankPictureKeyed = PictureFile.isEmpty();
    Panel1->setColor(PictureTransparentColor);
}

void TForm1::loadPictureFile(const QString& path)
{
    // Read and decoded once: the picture shown, every output and the bytes a sign file keeps come
    // from this source, whatever happens to the file afterwards. An unreadable file leaves
    // everything as it was. A large file is decoded while the window answers.
    std::shared_ptr<const PictureSource> source = readPictureAside(*this, path);
    std::unique_ptr<Bitmap> picture = pictureRaster(*source, PictureLook{}, PictureScale::preview(Image1->width()));

    PictureTransparentColor = kWhite;
    setPictureRecord({});

    PictureBitmap = std::move(picture);
    PictureFile = path;
    PictureData.clear();
    document_.pictureSource = std::move(source);
    document_.pictureRebuiltWidth = 0;
    document_.settings.blankPictureKeyed = false;
    Panel3->setColor(InvertColor(PictureTransparentColor));
}

void TForm1::applyPictureStep(const PictureOperationStep& step)
{
    PictureOperationState state{pictureRecord(), PictureTransparentColor, PictureMaskColor};
    applyPictureOperation(state, step);
    setPictureRecord(state.record);
    PictureTransparentColor = state.transparent;
    PictureMaskColor = state.mask;
}

void TForm1::Button5Click(QObject*)
{
    if (pictureBusy_)
        return;
    PictureOperation busy(*this);
    WindowProgress progress(*this);
    if (RadioButton3->isChecked()) {
        applyPictureStep({PictureOperationStep::Turn, 1});
        RotatePicture90(PictureBitmap, &progress);
    } else if (RadioButton4->isChecked()) {
        applyPictureStep({PictureOperationStep::Turn, 2});
        RotatePicture180(PictureBitmap, &progress);
    } else if (RadioButton5->isChecked()) {
        applyPictureStep({PictureOperationStep::Turn, 3});
        RotatePicture270(PictureBitmap, &progress);
    }
    FileListBox1Click(Button5);
}

void TForm1::Button6Click(QObject*)
{
    if (pictureBusy_)
        return;
    PictureOperation busy(*this);
    WindowProgress progress(*this);
    if (RadioButton1->isChecked()) {
        applyPictureStep({PictureOperationStep::MirrorX});
        MirrorPictureX(PictureBitmap, &progress);
    } else {
        applyPictureStep({PictureOperationStep::MirrorY});
        MirrorPictureY(PictureBitmap, &progress);
    }
    FileListBox1Click(Button6);
}

void TForm1::Button7Click(QObject*)
{
    if (pictureBusy_)
        return;
    PictureOperation busy(*this);
    WindowProgress progress(*this);
    applyPictureStep({PictureOperationStep::Negative});
    Panel3->setColor(PictureMaskColor);
    Panel1->setColor(PictureTransparentColor);
    NegatePicture(PictureBitmap, &progress);
    FileListBox1Click(Button7);
}

void TForm1::Panel1Click(QObject*)
{
    if (pictureBusy_)
        return;
    // A cancelled dialog keeps the colour, but the picture is still keyed and redrawn below.
    if (const std::optional<Color> chosen = dialogs_->chooseColor(this, Panel1->color()))
        PictureTransparentColor = *chosen;
    Panel1->setColor(PictureTransparentColor);
    FileListBox1Click(Panel1);
}

void TForm1::Panel2Click(QObject*)
{
    if (pictureBusy_)
        return;
    if (const std::optional<Color> chosen = dialogs_->chooseColor(this, Panel2->color())) {
        document_.settings.textColor = *chosen;
        Panel2->setColor(document_.settings.textColor);
        // The picture is untouched, so the render is called directly. With this sender it keeps
        // the chosen colour; the next background or frame choice replaces it with the automatic
        // one.
        Button1Click(Panel2);
    }
}

void TForm1::Panel3Click(QObject*)
{
    if (pictureBusy_)
        return;
    const std::optional<Color> chosen = dialogs_->chooseColor(this, Panel3->color());
    if (!chosen)
        return;
    if (*chosen == PictureTransparentColor) {
        dialogs_->warning(this, QStringLiteral("Průhladná barva a maska se nesmí shodovat!"));
        return;
    }
    applyPictureStep({PictureOperationStep::Mask, 0, *chosen});
    Panel3->setColor(PictureMaskColor);

    PictureOperation busy(*this);
    WindowProgress progress(*this, /*holdEnd=*/true);
    MaskPicture(*PictureBitmap, PictureTransparentColor, PictureMaskColor, &progress);
    FileListBox1Click(Panel3);
    progress.finish();
}

// The result comes only from the text now in the document: switching capitals off converts that
// text and does not bring back the case it was typed in.
void TForm1::CheckBox2Click(QObject*)
{
    const QString text = document_.text;
    const QString converted = document_.capitals ? czechUpperText(text) : czechLowerText(text);
    // Text without letters to change, or empty text, gets no undo step and no redraw.
    if (converted == text)
        return;
    // One edit: the user's undo brings the text back in one step, and the preview redraws once.
    const int position = memo->textCursor().position();
    QTextCursor cursor(memo->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(converted);
    cursor.endEditBlock();
    QTextCursor restored = memo->textCursor();
    // The converted text may have another length, and a position past its end is not valid: caret
    // 12 in a text now 10 characters long goes to 10.
    restored.setPosition(std::min(position, static_cast<int>(converted.size())));
    memo->setTextCursor(restored);
}
