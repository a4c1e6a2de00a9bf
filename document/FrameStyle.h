#pragma once
// The sign's frame styles, as the frame choice lists them.

enum FrameStyle { FrameNone = 0, FrameProhibition = 1, FrameMandatory = 2, FrameWarning = 3 };

// The frame style of an item of the frame choice; no item (or any other) is the nearest style.
constexpr FrameStyle frameStyleOfItem(int item)
{
    return static_cast<FrameStyle>(item < FrameNone ? FrameNone : item > FrameWarning ? FrameWarning : item);
}
