#pragma once
// Pages of paper drawn with QPainter, for PDF, SVG and the printer: each sign of a page plan at
// its place, its background run out into the bleed, and the crop marks at the cut lines.

#include "export/PageComposition.h"
#include "export/VectorExport.h"

#include <QPointF>
#include <functional>

class QPainter;

// The sign at a place of the plan, counting from the first page's first sign.
using PlannedSign = std::function<const VectorSign&(int index)>;

// Draws page `page` of the plan; the painter's units are `unitsPerMm` to the millimetre and the
// page's top left is at `origin`.
void drawPlannedPage(QPainter& painter, const PagePlan& plan, int page, const PlannedSign& signAt, double unitsPerMm,
                     QPointF origin = {});

// The index of the first sign of `page`.
int firstSignOfPage(const PagePlan& plan, int page);

// The rectangle the page's signs are cut to, and that with their bleed (millimetres).
QRectF trimmedArea(const PagePlan& plan, int page);
QRectF bleedArea(const PagePlan& plan, int page);

// True when the setup asks for nothing but the sign's own page: the sign-sized PDF or SVG, as
// written before there was paper to choose.
bool isPlainSignPage(const PrintSetup& setup);

// Writes every page of the plan as a PDF, or its one page as an SVG, through the one safe writer.
// A PDF's pages say in their TrimBox and BleedBox where the signs are cut when there are crop
// marks. Throws ImageWriteError with a Czech message (also for an SVG of more than one page).
void writeVectorPages(const PagePlan& plan, const PlannedSign& signAt, ExportFormat format, const QString& path,
                      const QString& title);
