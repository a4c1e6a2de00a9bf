#pragma once
// The background list of the window and the background each frame style brings.

#include "pixels/Color.h"
#include "sign/SignLayout.h"

// "Bílá", "Červená", "Oranžová", "Žlutá", "Modrá", "Zelená", by item index.
constexpr Color kBackgroundListColors[] = {Color{0xFFFFFF}, Color{0x0000F2}, Color{0x327CFF},
                                           Color{0x00FFFF}, Color{0xFF0000}, Color{0x408040}};

// The item after the six colours, "Jiná...", which asks for any colour.
constexpr int kOtherBackgroundItem = 6;

// The list item of a colour, or -1 when the list has no item of it.
constexpr int itemOfBackground(Color color)
{
    for (int i = 0; i < 6; ++i)
        if (kBackgroundListColors[i] == color)
            return i;
    return -1;
}

// The list item each frame style selects: "Zelená", "Červená", "Modrá", "Žlutá".
constexpr int kFrameBackgroundItem[] = {5, 1, 4, 3};

// The colour of a list item; any other index (no item) is white.
constexpr Color backgroundOfItem(int index) { return index >= 0 && index < 6 ? kBackgroundListColors[index] : kWhite; }

constexpr Color frameBackground(FrameStyle frame)
{
    return kBackgroundListColors[kFrameBackgroundItem[static_cast<int>(frame) & 3]];
}
