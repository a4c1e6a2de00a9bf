#pragma once
// How the sign goes out to a printer or a print shop: the resolution written into bitmaps.

constexpr int kDpiMin = 1;
constexpr int kDpiMax = 9600;
// The resolution of print, which a bitmap carries unless the user sets another.
constexpr int kDpiStart = 300;

struct PrintSetup {
    int dpi = kDpiStart; // written into BMP, JPEG and PNG
    friend bool operator==(const PrintSetup&, const PrintSetup&) = default;
};
