#pragma once
// A bitmap of colour pixels with its own drawing surface, as every part of the program draws:
// the working pictogram, the preview surface and the export's sign.

#include "pixels/Color.h"

#include <QImage>
#include <cstdint>
#include <memory>
#include <optional>

class Canvas;

class Bitmap {
public:
    Bitmap();                      // empty, 0 x 0
    Bitmap(int width, int height); // white
    ~Bitmap();
    Bitmap(const Bitmap&) = delete; // the surface refers to its bitmap
    Bitmap& operator=(const Bitmap&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool isEmpty() const { return width_ <= 0 || height_ <= 0; }

    // Old pixels stay at the top left, unscaled; new pixels are white, or the brush colour once
    // the surface has been used.
    void setWidth(int width);
    void setHeight(int height);
    void setSize(int width, int height);

    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color c);

    // Direct access to a row of 0xFFRRGGBB pixels, for the pixel loops.
    QRgb* scanLine(int y);
    const QRgb* constScanLine(int y) const;

    // Replaces the pixels by an image of format RGB32, without a copy.
    void adopt(QImage&& rgb32);

    // When this bitmap is stretch-drawn, pixels of exactly this colour are left undrawn.
    void setTransparent(bool on) { transparent_ = on; }
    void setTransparentColor(Color c) { transparentColor_ = c; }
    bool transparent() const { return transparent_; }
    Color transparentColor() const { return transparentColor_; }

    Canvas& canvas();

    // The pixels as Qt sees them (null when the bitmap is empty).
    const QImage& image() const { return image_; }
    QImage& mutableImage();

    // Bumped by every change of the pixels, so drawn copies can be reused until then. A loop
    // that writes through rows taken earlier and lets the window draw meanwhile bumps it again
    // when it is done, or a copy of the half-done picture would stand for the finished one.
    std::uint64_t generation() const { return generation_; }
    void touch() { ++generation_; }

    // Frees the scaled copy kept from the last stretch-draw of this bitmap.
    void dropScaledCopy() { scaledCopy_ = {}; }

private:
    friend class Canvas; // keys the pixels in place while drawing and restores them
    void resize(int width, int height);

    // The last scaled copy drawn from this bitmap, reused while nothing has changed (the preview
    // draws the same pictogram at the same size again and again).
    struct ScaledCopy {
        std::uint64_t generation = 0;
        bool keyed = false;
        Color key{};
        std::optional<Color> ink;
        QImage image;
    };
    ScaledCopy scaledCopy_;

    // Whether all pixels have one colour, as found at a generation: such a picture is drawn as
    // a fill at any size (the blank square at export size, a hundred megabytes of one colour).
    struct OneColour {
        bool checked = false;
        std::uint64_t generation = 0;
        std::optional<QRgb> colour;
    };
    OneColour oneColour_;

    QImage image_;
    int width_ = 0;
    int height_ = 0;
    bool transparent_ = false;
    Color transparentColor_ = kWhite;
    std::unique_ptr<Canvas> canvas_;
    std::uint64_t generation_ = 0;
};
