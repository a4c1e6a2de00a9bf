#pragma once
// The sign's physical size, for PDF, SVG and print.

// The physical size's range: 10 mm up to A0 (841 x 1189 mm); A4's width to start with.
constexpr int kVectorMinMm = 10;
constexpr int kVectorMaxWidthMm = 841;
constexpr int kVectorMaxHeightMm = 1189;
constexpr int kVectorStartWidthMm = 210;

struct PageSizeMm {
    int width = kVectorStartWidthMm;
    int height = 296; // the sign's proportion
    friend bool operator==(const PageSizeMm&, const PageSizeMm&) = default;
};
