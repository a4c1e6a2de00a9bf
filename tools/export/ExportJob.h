#pragma once
// One sign to make: the settings the window's controls would hold, as the command line or a CSV
// row gives them, and what they resolve to (colours, size, format, the text box's lines).

#include "document/Backgrounds.h"
#include "document/SignFile.h"
#include "edit/PictureRecord.h"
#include "edit/Transforms.h"
#include "export/ImageWriter.h"
#include "export/SignExport.h"
#include "export/VectorExport.h"
#include "pixels/Color.h"
#include "pixels/Errors.h"
#include "sign/SignLayout.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// Exit status of tabelky-export.
enum ExitCode {
    ExitOk = 0,
    ExitUsage = 1,     // bad usage or option values, an unreadable or malformed CSV
    ExitPicture = 2,   // a picture could not be read
    ExitOutput = 3,    // an output could not be written
    ExitBatchRows = 4, // some rows of a batch failed
    ExitCheck = 5,     // --check: a sign breaks a rule of the standard
};

// Bad usage or a bad option value; the message names the option and the accepted values.
class UsageError : public TabelkyError {
public:
    using TabelkyError::TabelkyError;
};

// A value from outside as a message quotes it: whole when it is short, else its beginning and its
// length, so a value of megabytes (a CSV cell, an argument) does not flood the message.
QString quotedValue(const QString& value);

// Refuses an output that names a folder rather than a file: `given` as the user gave it (ending in
// a slash, or an existing folder) or the file that would be written (`path`) being a folder.
// Throws UsageError.
void requireFileOutput(const QString& given, const QString& path);

struct ExportJob {
    QString output; // as given; the format's extension is added on writing
    // The values of the sign's fields given as options (those named in `given`); the rest stay
    // at the document's starting values and stand for nothing.
    SignDocument options;
    QString picture;                              // none: the window's white square
    std::vector<PictureOperationStep> operations; // in the order given
    QStringList morePictures;                     // the pictures after the first ("--pictures")
    std::optional<int> symbols;                   // a sign of several symbols: how many
    std::optional<int> paper;                     // the width in mm of the A size given
    bool preview = false;
    // A saved sign to start from ("--sign", the "sign" column): every option not given takes the
    // sign's value, and picture operations are done on top of the sign's.
    std::shared_ptr<const SignDocument> sign;
    QStringList given; // the options applied, by name

    bool has(const char* option) const { return given.contains(QLatin1String(option)); }
};

// The options a job has, by name without the dashes (the CSV's column names; the table of them is
// Options.h). The flags take no value on the command line and 1 or 0 in a CSV.
bool isJobOption(const QString& name);
bool isFlagOption(const QString& name);

// Applies one option to the job. `where` names the option in messages, in the genitive
// ("volby --frame", "sloupce „frame“"). A flag's value is "1" (on) or "0" (nothing). The picture
// operations are kept in the order given, as clicks on the window's buttons. Throws UsageError.
void applyOption(ExportJob& job, const QString& name, const QString& value, const QString& where);

// The option "sign" reads the file when it is applied: a file that cannot be read throws
// SignFileError, or PictureReadError for its picture.
//
// Options that need each other: the picture operations need a picture; PDF and SVG take a size
// in millimetres, not pixels; a physical size and pixels are not given together. Throws UsageError.
void validateJob(const ExportJob& job);

// What the job resolves to, the sign's values standing in for the options not given.
FrameStyle jobFrame(const ExportJob& job);
Color jobBackground(const ExportJob& job);
Color jobTextColor(const ExportJob& job);
// The transparent colour the window ends with: each negative inverts it.
Color jobTransparentColor(const ExportJob& job);
// The job's layout: given, else the saved sign's; several pictures or a count of symbols given
// without one choose the layout of several symbols.
SignLayoutKind jobLayout(const ExportJob& job);

// What the window records after the job's picture operations, done in their order. Throws
// UsageError for a mask of the transparent colour, which the window refuses.
PictureRecord jobRecord(const ExportJob& job);
// Export size: a missing height (or width) linked to the other, as the window links them;
// the preview is always 246 x 347.
QSize jobSize(const ExportJob& job);
ExportFormat jobFormat(const ExportJob& job);
// The physical size: --width-mm/--height-mm (one given, the other linked), else --paper, else the
// sign's, else A4.
PageSizeMm jobPageSize(const ExportJob& job);
// A physical size was asked for (a paper or millimetres).
bool jobHasPhysicalSize(const ExportJob& job);
// The resolution of a bitmap, written into it and giving its pixels with a physical size: --dpi,
// else the sign's, else 300.
int jobDpi(const ExportJob& job);
// The way to print of PDF and SVG: each option given, else the sign's, else the start. One sign on
// a paper is as large as fits unless --width-mm or --height-mm give its size.
PrintSetup jobPrintSetup(const ExportJob& job);
// The file that is written: the output with the format's extension, by the window's rule.
QString jobOutputPath(const ExportJob& job);
// The lines the window's text box displays for the text.
QStringList jobLines(const ExportJob& job);
int jobTextSize(const ExportJob& job);
int jobQuality(const ExportJob& job);
// What the window's export reads from its controls.
SignExportSettings jobExportSettings(const ExportJob& job);
// The job's sign as every output draws it: its settings and its picture, the one a saved sign
// carries as that sign's reading decoded it (shared by every row that starts from the sign), else
// the picture file read. Throws PictureReadError.
ResolvedSign resolvedJob(const ExportJob& job);
