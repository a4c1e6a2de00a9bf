#include "export/ExportSize.h"

#include "pixels/Rounding.h"

int linkedHeight(int width, SignLayoutKind layout)
{
    const SignLayoutInfo& l = signLayoutInfo(layout);
    return roundHalfEven(width * (static_cast<double>(l.proportionHeight) / l.proportionWidth));
}

int linkedWidth(int height, SignLayoutKind layout)
{
    const SignLayoutInfo& l = signLayoutInfo(layout);
    return roundHalfEven(height * (static_cast<double>(l.proportionWidth) / l.proportionHeight));
}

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
void linkFrom(LinkedSize& s, bool fromWidth, SignLayoutKind layout)
{
    for (int run = 0; run < 16; ++run, fromWidth = !fromWidth) {
        const bool changed = fromWidth ? write(s.height, linkedHeight(s.width, layout), kExportMaxHeight)
                                       : write(s.width, linkedWidth(s.height, layout), kExportMaxWidth);
        if (!changed)
            return;
    }
}

} // namespace

LinkedSize relinkedToLayout(LinkedSize size, SignLayoutKind layout, int minimum, int maxWidth, int maxHeight)
{
    const int height = linkedHeight(size.width, layout);
    const int kept = std::clamp(height, minimum, maxHeight);
    return {kept == height ? size.width : std::clamp(linkedWidth(kept, layout), minimum, maxWidth), kept};
}

LinkedSize settleLinkedSize(LinkedSize current, bool intoWidth, int value, SignLayoutKind layout)
{
    LinkedSize s = current;
    int& entered = intoWidth ? s.width : s.height;
    const int maximum = intoWidth ? kExportMaxWidth : kExportMaxHeight;
    if (entered == value)
        return s;
    entered = value; // typed: read as it stands while the field has the focus
    linkFrom(s, intoWidth, layout);
    // Leaving the field clamps what is still beyond the range, which links once more.
    if (entered < 1 || entered > maximum) {
        entered = std::clamp(entered, 1, maximum);
        linkFrom(s, intoWidth, layout);
    }
    return s;
}
