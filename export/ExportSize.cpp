#include "export/ExportSize.h"

#include "pixels/Rounding.h"

int linkedHeight(int width) { return roundHalfEven(width * (static_cast<double>(kPreviewHeight) / kPreviewWidth)); }

int linkedWidth(int height) { return roundHalfEven(height * (static_cast<double>(kPreviewWidth) / kPreviewHeight)); }

#include <algorithm>

namespace {

// A field write: clamped, and a change only when the number shown differs.
bool write(int& field, int value, int maximum)
{
    const int clamped = std::clamp(value, 1, maximum);
    if (clamped == field)
        return false;
    field = clamped;
    return true;
}

// The chain that a change of one field starts; it ends within a few runs.
void linkFrom(LinkedSize& s, bool fromWidth)
{
    for (int run = 0; run < 16; ++run, fromWidth = !fromWidth) {
        const bool changed = fromWidth ? write(s.height, linkedHeight(s.width), kExportMaxHeight)
                                       : write(s.width, linkedWidth(s.height), kExportMaxWidth);
        if (!changed)
            return;
    }
}

} // namespace

LinkedSize settleLinkedSize(LinkedSize current, bool intoWidth, int value)
{
    LinkedSize s = current;
    int& entered = intoWidth ? s.width : s.height;
    const int maximum = intoWidth ? kExportMaxWidth : kExportMaxHeight;
    if (entered == value)
        return s;
    entered = value; // typed: read as it stands while the field has the focus
    linkFrom(s, intoWidth);
    // Leaving the field clamps what is still beyond the range, which links once more.
    if (entered < 1 || entered > maximum) {
        entered = std::clamp(entered, 1, maximum);
        linkFrom(s, intoWidth);
    }
    return s;
}
