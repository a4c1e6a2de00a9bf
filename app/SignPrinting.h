#pragma once
// The sign on a printer: drawn as vectors, centred and scaled to fit the printable area.

#include "export/PageDrawing.h"
#include "export/VectorExport.h"

#include <QSizeF>

class QPrinter;

// Prints one page; returns the sign's printed size in millimetres. Throws ImageWriteError when
// the printer cannot be drawn on.
QSizeF printSign(QPrinter& printer, const VectorSign& sign);

// Prints the pages of a plan on the printer's paper, each where the plan puts it (centred, and made
// smaller only where the printer's paper is smaller than the plan's); printing to a PDF file
// writes the plan's paper exactly, with its boxes. Returns the first sign's printed size in
// millimetres. Throws ImageWriteError when the printer cannot be drawn on.
QSizeF printPlan(QPrinter& printer, const PagePlan& plan, const PlannedSign& signAt);
