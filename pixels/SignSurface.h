#pragma once
// What the sign's drawing steps need of a surface: brush, pen and font, and the shapes. The
// bitmap's Canvas draws them in pixels; the VectorCanvas draws the same calls as paths and text
// on any QPainter device (PDF, SVG, a printer). Neither measures text for the sign: its layout
// has placed every line already, with the sign's font (SignFont).

#include "pixels/Bitmap.h"
#include "pixels/Color.h"
#include "pixels/Geometry.h"

#include <QString>
#include <optional>
#include <span>

class SignSurface {
public:
    virtual ~SignSurface() = default;

    virtual void setBrushColor(Color c) = 0;
    virtual void setPenColor(Color c) = 0;
    virtual void setFontName(const QString& name) = 0;
    virtual void setFontColor(Color c) = 0;
    // Size in points at 96 pixels per inch. A size of 0 or less draws no text.
    virtual void setFontSize(int points) = 0;

    virtual void fillRect(const Rect& r) = 0;                    // brush only
    virtual void rectangle(const Rect& r) = 0;                   // brush inside, pen outline inside the box
    virtual void ellipse(const Rect& r) = 0;                     // brush inside, pen outline inside the box
    virtual void polygon(std::span<const Point> points) = 0;     // closed, brush inside, pen outline
    virtual void textOut(int x, int y, const QString& text) = 0; // the cell behind the glyphs in the brush
    // Source scaled into the rectangle; its transparent colour, when set, stays undrawn.
    virtual void stretchDraw(const Rect& r, Bitmap& source) = 0;
    // From now on a keyed source's drawn pixels are drawn in `ink`, each at the coverage it has,
    // so a black pictogram becomes a white one with edges as clean; none: drawn as they are. A
    // source without a transparent colour is always drawn as it is.
    virtual void setPictogramInk(std::optional<Color> ink) = 0;
};
