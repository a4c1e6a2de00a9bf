#pragma once
// Draws a pictogram and writes it as a file: as SVG outlines for the shipped set, or as a bitmap
// in the pictogram's own format for the test fixtures.

#include "Pictograms.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <span>

// The pictogram as a grey picture (Format_Grayscale8): white background, black shapes,
// antialiased edges.
QImage renderPictogram(const Pictogram& pictogram);

// The pictogram as an SVG document: its outlines in design units, the view box the picture's
// width x height units, the stated size that of the bitmap (kPixelsPerUnit pixels a unit).
QByteArray pictogramSvg(const Pictogram& pictogram);

// Writes the pictogram into `folder` as <name>.svg; returns the file's path.
// Throws std::runtime_error when the file cannot be written.
QString writePictogram(const Pictogram& pictogram, const QString& folder);

// Writes the pictogram into `folder` as a bitmap, <name>.<extension of its bitmap format>; the
// pictogram must have one.
QString writeBitmapPictogram(const Pictogram& pictogram, const QString& folder);

// The catalogue of the set: a UTF-8 text, one line a pictogram in the table's order, its fields
// parted by tabs: the file name, the family, the Czech title, the search words and, where the
// pictogram conveys one, its registered safety-sign meaning ("M003 Používejte ochranu sluchu"). Lines that
// start with '#' are comments. Throws std::runtime_error when a field would break the format.
QByteArray catalogueText(std::span<const Pictogram> pictograms);

// The name of the catalogue in the folder of the set.
inline constexpr const char* kCatalogueFileName = "katalog.tsv";

// Writes the catalogue of every pictogram into `folder`; returns the file's path.
QString writeCatalogue(const QString& folder);

// Writes `bytes` to `path` whole; throws std::runtime_error when that fails.
void writeWholeFile(const QString& path, const QByteArray& bytes);
