#pragma once
// The sign on a printer: drawn as vectors, centred and scaled to fit the printable area.

#include "export/VectorExport.h"

#include <QSizeF>

class QPrinter;

// Prints one page; returns the sign's printed size in millimetres. Throws ImageWriteError when
// the printer cannot be drawn on.
QSizeF printSign(QPrinter& printer, const VectorSign& sign);
