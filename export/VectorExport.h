#pragma once
// The sign as vectors at a size in millimetres: PDF and SVG files, and the drawing that printing
// uses too. The layout is the bitmap export's at the pixel size of the page at kVectorLayoutDpi,
// so a page rendered at that resolution matches the bitmap of the same size; the shapes are
// paths, the text real text, and a bitmap pictogram is embedded once at its own resolution.

#include "edit/PixelProgress.h"
#include "export/ExportSize.h"
#include "export/ImageWriter.h"
#include "export/SignExport.h"
#include "export/SvgVectorPicture.h"

#include <QRectF>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

// Millimetres to pixels at `dpi`, rounded.
int millimetresToPixels(int mm, int dpi = kVectorLayoutDpi);

// The width of A0 to A6 ("a4", any letter case); none for another name. The sign's proportion is
// nearly the A series', so a paper is its width with the linked height.
std::optional<int> paperWidthMm(const QString& name);

// Everything the vector output draws: the settings at the layout's pixel size, and the pictogram
// at its own resolution after the picture operations, or as shapes when it is an SVG.
struct VectorSign {
    PageSizeMm page;
    SignExportSettings settings;     // width and height in pixels at kVectorLayoutDpi
    std::unique_ptr<Bitmap> picture; // the pictogram, not enlarged
    // An SVG pictogram as shapes, when all of it can be drawn so; else the picture above is drawn.
    std::optional<SvgVectorPicture> svgPicture;
    // The text as the glyphs' outlines (an SVG that looks the same without the sign's font).
    bool textAsOutlines = false;
    // A sign of several symbols: each symbol after the first, as `picture` and `svgPicture` are
    // the first's.
    struct Symbol {
        std::unique_ptr<Bitmap> picture;
        std::optional<SvgVectorPicture> svgPicture;
    };
    std::vector<Symbol> moreSymbols;
};

// The sign laid out at its pixel size, every symbol's picture as drawn.
SignLayout vectorSignLayout(const VectorSign& sign, const TextMeasure& measure);

// The sign at the page's size, its pictogram made from its picture source. Reads no file.
VectorSign prepareVectorSign(const ResolvedSign& sign, PageSizeMm page, PixelProgress* progress = nullptr);

// The title a PDF of the sign carries, exported or printed: its lines one after another.
QString vectorSignTitle(const VectorSign& sign);

// Draws the page onto `page` (device units of the painter): the sign's width spans it, and
// nothing is drawn outside it. The rectangle should have the page's proportion (see fitPage).
void drawVectorSign(QPainter& painter, const VectorSign& sign, const QRectF& page);

// The page's rectangle centred in `area`, scaled to fit with its proportion kept.
QRectF fitPage(PageSizeMm page, const QRectF& area);

// Writes a PDF page or an SVG picture of the page's size, as safely as the bitmap formats.
// Throws ImageWriteError with a Czech message.
void writeVectorFile(const VectorSign& sign, ExportFormat format, const QString& path);
