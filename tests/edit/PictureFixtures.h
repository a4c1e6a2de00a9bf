#pragma once
// Small pictures whose pixels all differ, and an exact comparison that names the first
// differing pixel.

#include "edit/PixelProgress.h"
#include "pixels/Bitmap.h"
#include "pixels/Color.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The colour of the fixture's pixel (x, y): x in the low 12 bits, y above, so each pixel can be
// traced back to where it came from.
inline Color tagOf(int x, int y)
{
    return Color{(static_cast<std::uint32_t>(y) << 12) | static_cast<std::uint32_t>(x)};
}

inline std::unique_ptr<Bitmap> taggedPicture(int w, int h)
{
    auto picture = std::make_unique<Bitmap>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture->setPixel(x, y, tagOf(x, y));
    return picture;
}

// Exact, including the top byte of the raw pixels, which must stay 0xFF in full colour.
inline ::testing::AssertionResult samePixels(const Bitmap& actual, const Bitmap& expected)
{
    if (actual.width() != expected.width() || actual.height() != expected.height())
        return ::testing::AssertionFailure() << "size " << actual.width() << "x" << actual.height() << ", expected "
                                             << expected.width() << "x" << expected.height();
    for (int y = 0; y < actual.height(); ++y) {
        const QRgb* a = actual.constScanLine(y);
        const QRgb* e = expected.constScanLine(y);
        for (int x = 0; x < actual.width(); ++x)
            if (a[x] != e[x])
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << std::hex << a[x] << ", expected " << e[x];
    }
    return ::testing::AssertionSuccess();
}

// Writes down every progress call as text, e.g. "begin Negativ 3", "line 0", "alive", "end".
class RecordingProgress : public PixelProgress {
public:
    void begin(const QString& caption, int lines) override
    {
        calls.push_back("begin " + caption.toStdString() + " " + std::to_string(lines));
    }
    void line(int index) override { calls.push_back("line " + std::to_string(index)); }
    void keepAlive() override { calls.push_back("alive"); }
    void end() override { calls.push_back("end"); }

    std::vector<std::string> calls;
};

// Shrinks a 4-row picture to 2 x 2 the first time the loop lets the window run, as a click
// reaching the picture in between could.
class Shrinking : public RecordingProgress {
public:
    explicit Shrinking(Bitmap& b) : bitmap(b) {}
    void keepAlive() override
    {
        RecordingProgress::keepAlive();
        if (bitmap.height() == 4)
            bitmap.setSize(2, 2);
    }
    Bitmap& bitmap;
};
