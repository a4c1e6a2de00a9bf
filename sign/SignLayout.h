#pragma once
// The numbers of the sign's layout: frames, picture rectangles, text positions, fitting.
// Pure functions; every value is computed in floating point and rounded at the end.

#include "pixels/Color.h"
#include "pixels/Geometry.h"

#include <array>
#include <optional>

enum FrameStyle { FrameNone = 0, FrameProhibition = 1, FrameMandatory = 2, FrameWarning = 3 };

// The frame style of an item of the frame choice; no item (or any other) is the nearest style.
constexpr FrameStyle frameStyleOfItem(int item)
{
    return static_cast<FrameStyle>(item < FrameNone ? FrameNone : item > FrameWarning ? FrameWarning : item);
}

// The window's preview, 246 x 347 pixels: the sign's proportion, and the scale of its text sizes.
constexpr int kPreviewWidth = 246;
constexpr int kPreviewHeight = 347;

// The white strip between the square and the text band, in pixels at every size.
constexpr int kStripHeight = 10;
// The preview centres its text in a band of this height, whatever its own height.
constexpr int kPreviewBandHeight = 100;

struct FrameGeometry {
    FrameStyle style = FrameNone;
    int W = 0;
    Rect square;                          // (0, 0, W, W): FrameNone square, the discs' box
    int ringWidth = 0;                    // l of FrameProhibition and FrameWarning
    int m = 0;                            // FrameProhibition: half the bar's thickness across
    Rect innerDisc;                       // FrameProhibition
    std::array<Point, 4> bar{};           // FrameProhibition
    int triangleHeight = 0;               // FrameWarning: T
    int triangleOffset = 0;               // FrameWarning: o
    int border = 0;                       // FrameWarning: s
    std::array<Point, 3> outerTriangle{}; // FrameWarning
    std::array<Point, 3> innerTriangle{}; // FrameWarning
    // Where the pictogram goes; none for a pictogram without width, which has no proportion.
    std::optional<Rect> picture;
};

// The frame on a square of side W for a pictogram of pw x ph pixels. sizePercent, when given,
// scales the picture's base length (L x percent / 100); without it the base length stays.
FrameGeometry frameGeometry(FrameStyle style, int W, int pw, int ph, std::optional<int> sizePercent);

// Text lines: the block of n lines of height h centred in a band starting at bandTop.
int textBlockTop(int bandTop, int bandHeight, int lineCount, int lineHeight);
int textLineLeft(int W, int lineWidth);

// Outlines are black on an exactly white background, else in the background colour.
Color outlineColor(Color background);
// Text colour that reads on the background: white when the channels' average is 72 or less.
Color automaticTextColor(Color background);

// The size a picture of tw x th is fitted to with its longer side `side`.
struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};
PixelSize fitLongerSide(int tw, int th, int side);

// Export font size: the preview's size scaled by export width over preview width.
int exportFontPoints(int exportWidth, int previewWidth, int points);
