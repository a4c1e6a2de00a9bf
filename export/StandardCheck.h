#pragma once
// "Kontrola podle normy": the sign as it will be printed, checked against the rules of safety
// signs (sign/StandardRules.h): the family of its frame, background, pictogram and text colours,
// the share of its safety colour measured on the drawn sign, the contrast of its text and
// pictogram, the letter height for the distance, text in the symbol, text fitted too small and a
// missing pictogram. Each finding says its rule and source, and where it can be mended, how.

#include "document/ExportFormats.h"
#include "document/PrintSetup.h"
#include "export/ExportSize.h"
#include "export/SignExport.h"
#include "sign/StandardRules.h"

#include <QSizeF>
#include <QString>
#include <vector>

// The sign as the window or the tool would print it.
struct CheckedSign {
    SignExportSettings settings; // with the text box's lines
    // The sign's pictures as read (made from the settings where empty).
    PictureSources pictures;
    ExportFormat format = ExportFormat::Bmp;
    PrintSetup print;
    PageSizeMm page;
    // The catalogue's family of the pictogram ("prikazove"), empty when the catalogue knows none.
    QString pictogramFamily;
};

// What a finding's mend does to the sign.
enum class CheckMend {
    None,
    Family,       // the frame and background of the pictogram's family (`frame`, `background`)
    StandardLook, // the standard's safety colours turned on
    PictureSize,  // the pictogram made smaller (`pictureSize`)
    SignSize,     // the sign made larger (`page`, in millimetres)
    TextSize,     // the text made larger (`textSize`)
};

struct CheckFinding {
    bool breaksRule = true; // false: advice, which --check does not count as broken
    QString text;           // what was found
    QString rule;           // the rule it is measured against
    QString source;         // where the rule comes from
    CheckMend mend = CheckMend::None;
    QString mendLabel;  // the window's button
    QString mendOption; // the tool's options that do the same
    FrameStyle frame = FrameNone;
    Color background = kWhite;
    int pictureSize = 0;
    PageSizeMm page;
    int textSize = 0;
};

struct CheckReport {
    SignFamily family = SignFamily::Information;
    bool hasSymbol = true;        // false for a text plate, which has only text
    QSizeF signMm;                // the sign's size on paper
    double symbolDistanceM = 0;   // how far the symbol is recognised from
    double textDistanceM = 0;     // how far its smallest letters are read from
    double letterHeightMm = 0;    // the capital letters' height on paper
    double safetyColourShare = 0; // of the symbol's area, measured
    std::vector<CheckFinding> findings;

    bool breaksRule() const;
    // The report as text: the sign's size and distances, then a paragraph per finding.
    QString text(bool withOptions) const;
};

// The sign's size on paper in millimetres: a bitmap's pixels at its resolution, a PDF's or SVG's
// sign on its page.
QSizeF signSizeOnPaperMm(const CheckedSign& sign);

// How far the sign reads, from its layout alone (nothing drawn, no file read): its symbol's square
// (0 without a symbol, as on a text plate), and its smallest text's capital letters (0 without text).
struct ReadingDistances {
    SignFamily family = SignFamily::Information;
    QSizeF signMm;
    double symbolM = 0;
    double textM = 0;
    double letterHeightMm = 0;
};
// `measure` measures the text (the window passes the one it keeps, which remembers its lines).
ReadingDistances readingDistances(const CheckedSign& sign, const TextMeasure& measure);

// Draws the sign (reading its picture as the export does) and checks it. Throws PictureReadError
// when the picture cannot be read.
CheckReport checkSign(const CheckedSign& sign);

// The finding's mend done on the sign's settings, print setup and page.
void applyMend(const CheckFinding& finding, SignExportSettings& settings, PageSizeMm& page);

// The sign's size in millimetres for the distance `print.distanceM` (none when it is 0), in its
// layout's proportion: its symbol's square as large as the distance asks (the smallest, where
// there are several), a text plate as high as a supplementary sign for the distance; with
// print.roundToPaper its width rounded up to the next paper of the A series (A7 to A0) that is as
// wide, turned as the sign is. Reads the layout, frame and background of `sign`.
std::optional<PageSizeMm> pageForDistance(const SignExportSettings& sign, const PrintSetup& print);
// What that size is worked out for, as the page dialog says it: the family's name ("značka
// zákazu"), or "tabulka s textem" for a layout without a symbol.
QString sizedSignName(const SignExportSettings& sign);
