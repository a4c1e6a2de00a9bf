#pragma once
// Where signs sit on pages of paper: one sign centred inside the margin, or a sheet of signs in a
// grid, with the room crop marks need around them. Everything is in millimetres from the page's
// top left.

#include "document/PrintSetup.h"
#include "export/ExportSize.h"
#include "pixels/Errors.h"

#include <QRectF>
#include <QSizeF>
#include <vector>

// How far crop marks start outside the trimmed edge (at least the bleed) and how long they are.
constexpr double kCropMarkGapMm = 2.0;
constexpr double kCropMarkLengthMm = 5.0;

struct PagePlan {
    QSizeF pageMm;
    // The trimmed signs of each page, in the order they are filled (rows from the top).
    std::vector<std::vector<QRectF>> pages;
    double bleedMm = 0; // 0 without crop marks
    bool cropMarks = false;

    // The cut lines of a page: the distinct left and right edges, and top and bottom edges, of its
    // signs; signs that touch share theirs.
    std::vector<double> cutsX(int page) const;
    std::vector<double> cutsY(int page) const;
};

// The sign does not fit the paper as it is set up: a choice to change, not a failed write.
class PageFitError : public ImageWriteError {
public:
    using ImageWriteError::ImageWriteError;
};

// Lays out `count` signs (copies or the rows of a batch) of the proportion and size `sign`.
// One sign on a paper with fitPaper is as large as fits; a sheet (count above 1) holds as many
// signs of `sign`'s size as fit, further pages as needed. Throws PageFitError, in Czech, when
// not even one sign fits the paper.
PagePlan planPages(const PrintSetup& setup, PageSizeMm sign, int count);

// The bleed rectangle of a sign: its trimmed rectangle grown by the bleed, but never into a
// neighbour's own (half the gap at most where signs sit closer).
QRectF bleedRect(const PagePlan& plan, int page, int index);
