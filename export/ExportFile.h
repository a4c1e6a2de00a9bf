#pragma once
// The sign written to a file in any export format: the one way the window and the tool export.

#include "document/PrintSetup.h"
#include "edit/PixelProgress.h"
#include "export/ExportSize.h"
#include "export/ImageWriter.h"
#include "export/SignExport.h"

#include <QString>
#include <memory>

struct ExportFileOptions {
    WriteOptions write; // the formats from pixels: JPEG quality, GIF's back colour, resolution
    PageSizeMm page;    // PDF and SVG: the sign's size in millimetres
    PrintSetup print;   // PDF and SVG: the paper, bleed and crop marks, copies on a sheet
    // The window's 246 x 347 preview, with its outlines, instead of the sign at its size: from
    // pixels only.
    bool preview = false;
};

// Up to this many pixels of the picture at export scale (E x E, a side of 1024) the export draws
// the pictogram from it; above, straight at its place (ExportPictogram).
constexpr qint64 kWholePicturePixels = 1024 * 1024;

// Writes the sign, drawn from its picture sources (no file is read), to `path` in `format` (or, with `options.preview`,
// the window's preview of it, its working picture made as the window makes it): PDF and SVG as shapes on the page (the
// sign's own, or the paper of `options.print` with the sign placed on it), from the pictogram at its own resolution;
// the others at the settings' pixel size, drawn band by band as the writer takes its rows, the
// pictogram of a large one made once at its place on the sign. With `keptPicture`, an export from
// pixels then makes the pictogram at export scale, once the file is written, and hands it over
// for a caller that keeps it. Throws ImageWriteError (and PictureReadError for an SVG too large to
// draw at the size asked); a failure leaves `keptPicture` as it was.
void exportSignToFile(const ResolvedSign& sign, ExportFormat format, const QString& path,
                      const ExportFileOptions& options, PixelProgress* progress = nullptr,
                      std::unique_ptr<Bitmap>* keptPicture = nullptr);
