#pragma once
// Image comparison for tests: exact unless a tolerance is given, and a failing comparison
// writes actual, expected and difference PNGs for a look.

#include <QImage>
#include <QString>
#include <gtest/gtest.h>

// Passes when every pixel's channels differ by at most `tolerance`. On failure the three
// pictures go to the test output folder (or /tmp) under `name`.
::testing::AssertionResult imagesEqual(const QImage& actual, const QImage& expected, const QString& name,
                                       int tolerance = 0);

// Passes when a picture another program rendered (poppler, librsvg) differs from the bitmap only
// along antialiased edges: under 1 % of the pixels more than 96 apart in a channel, and under 3
// apart on average. Renderers smooth edges and scale pictures each their own way, so an exact
// comparison would test their rasterisers, not the sign. On failure the pictures are written as
// imagesEqual writes them.
::testing::AssertionResult imagesNearlyEqual(const QImage& rendered, const QImage& expected, const QString& name);
