#pragma once
// The sign's drawing calls as vector shapes and real text on a QPainter: for PDF, SVG and
// printing. Coordinates are the sign's pixels; the painter's transform maps them to the page.
// The shapes are the outlines the bitmap canvas fills, so both back-ends agree.

#include "pixels/SignFont.h"
#include "pixels/SignSurface.h"

#include <QFont>
#include <QFontMetrics>
#include <QRectF>
#include <functional>
#include <optional>

class QPainter;

class VectorCanvas : public SignSurface {
public:
    // The painter must be active; its state is restored by the caller if needed.
    explicit VectorCanvas(QPainter& painter);

    void setBrushColor(Color c) override { brush_ = c; }
    void setPenColor(Color c) override { pen_ = c; }
    void setFontName(const QString& name) override;
    void setFontColor(Color c) override { fontColor_ = c; }
    void setFontSize(int points) override;

    void fillRect(const Rect& r) override;
    void rectangle(const Rect& r) override;
    void ellipse(const Rect& r) override;
    void polygon(std::span<const Point> points) override;
    void textOut(int x, int y, const QString& text) override;
    // The source once, at its own resolution, scaled by the painter into the rectangle; keyed
    // pixels become transparent (an alpha mask).
    void stretchDraw(const Rect& r, Bitmap& source) override;
    void setPictogramInk(std::optional<Color> ink) override { ink_ = ink; }
    // Draws the picture as shapes instead of its bitmap: given the painter, the rectangle that
    // stretchDraw fills and the ink every drawn shape takes (none: its own colour).
    // Draws the picture `source` stands for into the rectangle; false: draws nothing, and the
    // bitmap is drawn instead.
    using PictureDrawing =
        std::function<bool(QPainter&, const QRectF&, std::optional<Color> ink, const Bitmap& source)>;
    void setPictureDrawing(PictureDrawing draw) { pictureDrawing_ = std::move(draw); }
    // Text as the glyphs' outlines instead of text in the font, for a file read where the font
    // is missing (a cutting plotter, a print shop); it can then no longer be searched.
    void setTextAsOutlines(bool outlines) { textAsOutlines_ = outlines; }

private:
    bool hasText() const { return font_.drawsText(); }

    QPainter& painter_;
    Color brush_ = kWhite;
    Color pen_ = kBlack;
    Color fontColor_ = kBlack;
    SignFont font_;
    PictureDrawing pictureDrawing_;
    std::optional<Color> ink_;
    bool textAsOutlines_ = false;
};

// The picture as drawn by stretchDraw: RGB32 when nothing is keyed, else ARGB32 with keyed pixels
// transparent. A transparent pixel takes the colour of an opaque neighbour, so a viewer that
// smooths colour and mask apart shows no fringe of the key colour. With `ink`, a keyed picture's
// drawn pixels are that colour at the coverage their smooth edges have.
QImage keyedImage(const Bitmap& source, std::optional<Color> ink = std::nullopt);
