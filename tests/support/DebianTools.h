#pragma once
// Tests that check a written file with an independent reader start Debian's programs for it
// (ImageMagick, poppler, qpdf, librsvg, pngcheck, giflib's and libjpeg's tools, xmllint). A
// Windows build has none of them, and under wine they would run as Linux programs that cannot be
// waited for: there such a test is skipped, saying so.

#include <gtest/gtest.h>

#if defined(_WIN32)
#define SKIP_WITHOUT_DEBIAN_TOOLS()                                                                                    \
    GTEST_SKIP() << "checks its files with Debian's own programs (ImageMagick, poppler, qpdf, librsvg, …), "         \
                    "which Windows does not have"
#else
#define SKIP_WITHOUT_DEBIAN_TOOLS() static_cast<void>(0)
#endif

// True under wine, which runs the Windows build on Linux here: a few things of Windows it does not
// do as Windows does.
bool runningUnderWine();
