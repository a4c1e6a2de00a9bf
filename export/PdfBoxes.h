#pragma once
// The page boxes of a PDF that QPdfWriter wrote. It gives every page a MediaBox of whole points
// and knows neither TrimBox nor BleedBox; a print shop reads those to know where to cut. The
// boxes are written into each page's dictionary and the cross-reference table is rewritten to
// match, so the file stays a valid PDF.

#include <QByteArray>
#include <QRectF>
#include <optional>
#include <vector>

// In points, in PDF's own coordinates (from the bottom left, y up).
struct PdfPageBoxes {
    QRectF media;
    std::optional<QRectF> trim;
    std::optional<QRectF> bleed;
};

// `pdf` with the boxes of each page, in page order. Throws ImageWriteError when the file is not
// laid out as QPdfWriter writes it or the number of pages differs.
QByteArray setPdfPageBoxes(const QByteArray& pdf, const std::vector<PdfPageBoxes>& pages);
