#pragma once
// The export's width and height keep the proportions of the preview (246 x 347).

#include "sign/SignLayout.h"

constexpr int kExportMaxWidth = 5000;
constexpr int kExportMaxHeight = 7050;
// The size a new sign is exported at.
constexpr int kExportStartWidth = 500;
constexpr int kExportStartHeight = 705;

// rounded(width x (347 / 246)) and rounded(height x (246 / 347)), the quotient taken first.
int linkedHeight(int width);
int linkedWidth(int height);

// The width and height the two linked fields settle at when `value` is entered into one of them
// (the width when `intoWidth`), starting from `current`: every write that changes a field runs
// the other field's link, a written value is clamped to its field's range, and leaving the field
// brings an entered value beyond the range to the nearest bound.
struct LinkedSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const LinkedSize&, const LinkedSize&) = default;
};
LinkedSize settleLinkedSize(LinkedSize current, bool intoWidth, int value);

// The physical size's range: 10 mm up to A0 (841 x 1189 mm); A4's width to start with.
constexpr int kVectorMinMm = 10;
constexpr int kVectorMaxWidthMm = 841;
constexpr int kVectorMaxHeightMm = 1189;
constexpr int kVectorStartWidthMm = 210;
// The resolution the sign is laid out at for vector output, the usual one of print.
constexpr int kVectorLayoutDpi = 300;

struct PageSizeMm {
    int width = kVectorStartWidthMm;
    int height = 296; // the sign's proportion
    friend bool operator==(const PageSizeMm&, const PageSizeMm&) = default;
};
