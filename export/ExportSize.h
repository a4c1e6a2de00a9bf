#pragma once
// The export's width and height keep the proportion of the sign's layout (portrait: the preview's
// 246 x 347).

#include "document/PageSize.h"
#include "document/SignRanges.h"
#include "sign/SignLayout.h"

// rounded(width x (347 / 246)) and rounded(height x (246 / 347)), the quotient taken first, with
// the layout's own proportion in place of 246 x 347.
int linkedHeight(int width, SignLayoutKind layout = SignLayoutKind::Portrait);
int linkedWidth(int height, SignLayoutKind layout = SignLayoutKind::Portrait);

// The width and height the two linked fields settle at when `value` is entered into one of them
// (the width when `intoWidth`), starting from `current`: every write that changes a field runs
// the other field's link, a written value is clamped to its field's range, and leaving the field
// brings an entered value beyond the range to the nearest bound.
struct LinkedSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const LinkedSize&, const LinkedSize&) = default;
};
LinkedSize settleLinkedSize(LinkedSize current, bool intoWidth, int value,
                            SignLayoutKind layout = SignLayoutKind::Portrait);

// A size taken to a layout's proportion, as choosing the layout does: the width kept and the height
// in proportion within its range; where the height would be beyond it, at its bound and the width
// in proportion.
LinkedSize relinkedToLayout(LinkedSize size, SignLayoutKind layout, int minimum = 1, int maxWidth = kExportMaxWidth,
                            int maxHeight = kExportMaxHeight);

// The resolution the sign is laid out at for vector output, the usual one of print.
constexpr int kVectorLayoutDpi = 300;
