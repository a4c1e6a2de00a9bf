#pragma once
// The export's width and height keep the proportions of the preview (246 x 347).

constexpr int kPreviewWidth = 246;
constexpr int kPreviewHeight = 347;
constexpr int kExportMaxWidth = 5000;
constexpr int kExportMaxHeight = 7050;

// rounded(width x (347 / 246)) and rounded(height x (246 / 347)), the quotient taken first.
int linkedHeight(int width);
int linkedWidth(int height);
