#pragma once
// The sign document: the whole of a sign as the user composed it, in one value. The window keeps
// one and shows it, sign files hold one, undo steps between them, and the command-line tool makes
// one from its options; every export draws from it.
//
// A new field goes here and into the field table (SignFields.h), which names it for sign files,
// the tool's options and the batch's columns.

#include "document/ArrowDirections.h"
#include "document/ExportFormats.h"
#include "document/FrameStyle.h"
#include "document/PageSize.h"
#include "document/PictureRecord.h"
#include "document/PrintSetup.h"
#include "document/SignLayouts.h"
#include "document/SignPicture.h"
#include "document/SignRanges.h"
#include "document/TextPanel.h"
#include "document/TextStyles.h"
#include "pictures/PictureSource.h"
#include "pixels/Color.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The sign as the export draws it.
struct SignExportSettings {
    int width = kExportStartWidth;   // E
    int height = kExportStartHeight; // H
    SignLayoutKind layout = SignLayoutKind::Portrait;
    // Where the escape sign's arrow points; the other layouts draw no arrow and keep it.
    ArrowDirection arrow = ArrowDirection::Left;
    FrameStyle frame = FrameNone;
    Color background = kStartBackground;
    Color textColor = kBlack;
    QStringList lines;
    int textSize = kTextSizeStart; // the window's text size, scaled by E over the preview width
    // Makes the text smaller than textSize where it would not fit the preview's sign (never
    // larger); every output draws the size found there.
    bool fitText = false;
    // The first line as a heading, the lines after a "/" line as a second language.
    TextStyles textStyles;
    int pictureSizePercent = kPictureSizeStart;
    QString picturePath; // empty: no picture chosen yet
    // When not empty, the picture file's bytes (from a sign file): they are decoded instead of
    // reading `picturePath`, which then only names the picture and its format.
    QByteArray pictureData;
    PictureRecord record;
    Color transparentColor = kWhite;
    // Without a picture file: whether the blank square is keyed with the transparent colour, as
    // the window's starting square is once a picture operation or colour choice has touched it.
    bool blankPictureKeyed = false;
    // Drawn in the standard's safety colours: white pictogram and text on red, blue and green,
    // the prohibition's bar over the pictogram.
    bool standardLook = false;
    // The text panel in the sign's colour, or white with black text.
    TextPanel textPanel = TextPanel::SignColour;
    // The sign's pictures but the one above, in their order: the fields above (picturePath,
    // pictureData, record, transparentColor, blankPictureKeyed, pictureSizePercent) are the
    // picture `activePicture` of the sign's list, the one the window's picture list and buttons
    // act on. A sign of one picture has none here and its picture first (signPictures).
    std::vector<SignPicture> otherPictures;
    int activePicture = 0;
};

struct SignDocument {
    // The sign as the export draws it. `settings.lines` is not kept: the text below is, and the
    // text box wraps it. With a picture, `settings.picturePath` is the picture file's name (shown,
    // and its extension chooses the reader) and `settings.pictureData` may hold its bytes.
    SignExportSettings settings;
    QString text; // as typed, lines separated by "\n"
    bool capitals = false;
    Color maskColor = kBlack; // the mask colour on offer
    ExportFormat format = ExportFormat::Bmp;
    int quality = kQualityStart; // JPEG quality
    PageSizeMm page;             // the physical size of PDF and SVG
    PrintSetup print;            // resolution, paper and the rest of the way to print
    // The width the window's picture was last rebuilt at by an export; 0 while it is at preview
    // scale. Opening rebuilds it the same way, so the preview is the one that was saved.
    int pictureRebuiltWidth = 0;
    // The active picture as it was read and decoded (the others' are in their SignPicture): the
    // blank square, a sign file's bytes or the chosen file's. A picture the sign names by its file
    // keeps the bytes read when it was chosen here, so saving never needs the file again (the
    // export and printing read the file anew). It follows from the picture's name and bytes, so it
    // is not compared; null where nothing has read the picture yet.
    std::shared_ptr<const PictureSource> pictureSource;

    // Equal in everything a sign file keeps (the wrapped lines and the decoded picture follow from
    // the text and the picture's bytes).
    friend bool operator==(const SignDocument& a, const SignDocument& b);
};

// The sign's pictures in their order, the active one (`settings.activePicture`) with the
// document's picture source; always at least one.
std::vector<SignPicture> signPictures(const SignDocument& document);
// The same of the settings, without what only the document holds of the active picture.
std::vector<SignPicture> signPictures(const SignExportSettings& settings);
int signPictureCount(const SignExportSettings& settings);
// Gives the sign `pictures` (at least one; the first kept when empty) with `active` the one
// its picture fields hold (clamped into the list).
void setSignPictures(SignDocument& document, std::vector<SignPicture> pictures, int active);
// The same sign with its first picture active: how sign files, equality and every output take it.
SignDocument withFirstPictureActive(const SignDocument& document);
SignExportSettings withFirstPictureActive(const SignExportSettings& settings);
// The settings drawing picture `index` of their list as their one picture (the others dropped):
// what every output that draws one picture takes for each picture of a sign of several.
SignExportSettings settingsOfPicture(const SignExportSettings& settings, int index);

// The export's choices are the user's, not the sign's: the size in pixels and in millimetres, the
// format and the JPEG quality. Sets them in `sign` as `from` has them, so a new sign, a ready-made
// one and a step of undo leave them as they stand (the way to print, "Stránka…", is the sign's:
// a new sign starts it afresh).
void keepExportChoices(SignDocument& sign, const SignDocument& from);

// The same picture bytes: shared (as the window's copies are) or equal.
bool samePictureBytes(const QByteArray& a, const QByteArray& b);
