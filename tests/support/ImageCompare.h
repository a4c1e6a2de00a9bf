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
