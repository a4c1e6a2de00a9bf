#pragma once
// The contact sheet of the set for the user guide: every pictogram as its SVG file draws it, with
// its Czech title beneath, family by family.

#include "Pictograms.h"

#include <QImage>
#include <QString>
#include <span>

// Draws the sheet from the files <name>.svg in `folder`. Throws std::runtime_error when a file
// is missing or cannot be drawn: the sheet shows what is shipped, not what the table says.
QImage contactSheet(std::span<const Pictogram> pictograms, const QString& folder);
