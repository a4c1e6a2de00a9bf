#pragma once
// The ranges and starting values of the sign's own numbers, for every control, option and file
// that gives them.

#include "pixels/Color.h"

// The text's size in the preview's points.
constexpr int kTextSizeMin = 10;
constexpr int kTextSizeMax = 40;
constexpr int kTextSizeStart = 15;
// The picture's size, in per cent of its base length.
constexpr int kPictureSizeMin = 50;
constexpr int kPictureSizeMax = 150;
constexpr int kPictureSizeStart = 100;
// A new sign's background: green, the colour of a sign without a frame.
constexpr Color kStartBackground{0x408040};

// The export's size in pixels.
constexpr int kExportMaxWidth = 5000;
constexpr int kExportMaxHeight = 7050;
// The size a new sign is exported at.
constexpr int kExportStartWidth = 500;
constexpr int kExportStartHeight = 705;
