#pragma once
// The drawing surface of a bitmap: brush, pen and font, and the drawing operations of the sign.
// Shapes and text are antialiased; axis-aligned fills are pixel exact.

#include "pixels/Bitmap.h"
#include "pixels/BoxedPicture.h"
#include "pixels/Color.h"
#include "pixels/CoverageRasteriser.h"
#include "pixels/Geometry.h"
#include "pixels/PictureScaling.h"
#include "pixels/SignFont.h"
#include "pixels/SignSurface.h"

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QList>
#include <QRect>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

class QPainter;

class Canvas : public SignSurface {
public:
    explicit Canvas(Bitmap& target);

    // A new surface has a white brush and a black one-pixel pen.
    Color brushColor() const { return brush_; }
    void setBrushColor(Color c) { brush_ = c; }
    Color penColor() const { return pen_; }
    void setPenColor(Color c) { pen_ = c; }

    // Size in points at 96 pixels per inch. A size of 0 or less draws no text.
    void setFontName(const QString& name);
    QString fontName() const { return font_.name(); }
    void setFontColor(Color c) { fontColor_ = c; }
    Color fontColor() const { return fontColor_; }
    void setFontSize(int points);
    int fontSize() const { return font_.points(); }
    // The face that really draws, after substitution of a missing one.
    QFont font() const { return font_.font(); }

    void fillRect(const Rect& r);                // brush only
    void rectangle(const Rect& r);               // brush inside, pen outline inside the box
    void ellipse(const Rect& r);                 // brush inside, pen outline inside the box
    void polygon(std::span<const Point> points); // closed, brush inside, pen outline
    void polygon(std::initializer_list<Point> points) { polygon(std::span(points.begin(), points.size())); }
    void textOut(int x, int y, const QString& text); // the cell behind the glyphs in the brush
    int textWidth(const QString& text) const;
    int textHeight(const QString& text) const;
    // Source scaled smoothly into the rectangle; its transparent colour, when set, stays undrawn
    // and never bleeds into the neighbouring pixels, and the smooth edges along it are drawn as
    // their ink at its coverage (pixels/KeyedEdges.h). An empty or inside-out rectangle draws
    // nothing. Throws std::bad_alloc when the scaled copy cannot be made.
    void stretchDraw(const Rect& r, Bitmap& source);
    void setPictogramInk(std::optional<Color> ink) { ink_ = ink; }

    // Makes the scaled copies that stretchDraw paints (scaledPicture); a null image means the
    // memory ran out. Tests put in one that fails.
    using PictureScaler = QImage (*)(QImage& picture, QSize size, std::optional<QRgb> key);
    void setPictureScaler(PictureScaler scaler) { scaler_ = scaler; }

    // From now on a stretch-draw of `standIn` paints `picture`'s rows into the rectangle instead
    // of scaling the bitmap (null: none). The bitmap only stands for the picture.
    void setBoxedPicture(const Bitmap* standIn, BoxedPicture* picture)
    {
        boxedStandIn_ = standIn;
        boxed_ = picture;
    }

    // Draws on another bitmap from now on, keeping what was made for the drawing so far (laid
    // out lines, shapes' coverage): the bands of a page take turns in a few bitmaps.
    void setTarget(Bitmap& target) { target_ = &target; }

    // Makes the target a band of a taller page: its rows are the page's rows [top, top + its
    // height) of a page `pageHeight` rows high. Every drawing call keeps the page's coordinates
    // and gives the band's rows exactly the pixels the whole page would have there. The scaled
    // copy of a stretch-drawn picture is kept in the picture whatever its size, for the next band
    // (Bitmap::dropScaledCopy frees it).
    void setPageBand(int top, int pageHeight)
    {
        top_ = top;
        pageHeight_ = pageHeight;
    }

private:
    // A line of text as the current font lays it out, kept for the next render of the same line.
    struct ShapedLine {
        QString text;
        std::uint64_t lastUse = 0;
        int width = 0;
        QList<QGlyphRun> glyphs;
        QPointF origin;   // of the glyphs, from the cell's top left
        QRect inkBox;     // around the glyphs, from the cell's top left
        QRect inkedBox;   // the part of the ink box that `ink` covers; empty before it is made
        CoverageMask ink; // the glyphs' coverage, from the cell's top left
    };

    bool begin(QPainter& p) const;
    PixelRows pixels();
    int pageHeight(const PixelRows& px) const { return pageHeight_ < 0 ? px.height : pageHeight_; }
    bool banded() const { return pageHeight_ >= 0; }
    // A rectangle of the page in the target's rows.
    Rect inTarget(const Rect& r) const { return {r.left, r.top - top_, r.right, r.bottom - top_}; }
    // Whether page rows [top, bottom) meet the target's rows.
    bool meetsRows(int top, int bottom, const PixelRows& px) const { return bottom > top_ && top < top_ + px.height; }
    bool hasText() const { return font_.drawsText(); }
    // Drops the lines laid out with the font before.
    void fontChanged();
    ShapedLine& shapedLine(const QString& text) const;
    ShapedLine layOut(const QString& text) const;
    CoverageMask inkMask(const ShapedLine& line, const QRect& box) const;
    void painterPolygon(std::span<const Point> points);
    // The coverage of a shape drawn before with the same key, or null.
    const CoverageMask* keptMask(const std::vector<int>& key);
    // Where to put the coverage of a new shape, in place of the one unused longest.
    CoverageMask& newMask(std::vector<int> key);
    // The layers added to the rasteriser, rasterised into a new kept mask.
    const CoverageMask& keepRasterised(std::vector<int> key, const PixelRows& px);
    // Paints a shape's layers, the pen's first and the brush's inside it; an export-sized
    // coverage is dropped afterwards.
    void paintInPenAndBrush(const CoverageMask& mask, const PixelRows& px);
    void dropIfLarge(const CoverageMask& mask);
    void drawBoxed(const Rect& page);
    // The colour of every pixel of a picture of one colour (alpha aside), else none.
    static std::optional<QRgb> oneColourOf(Bitmap& source);

    // A shape's coverage, kept for the next render: the preview draws the same frame again and
    // again, and only the colours may change.
    struct KeptMask {
        std::vector<int> key;
        std::uint64_t lastUse = 0;
        CoverageMask mask;
    };

    Bitmap* target_;
    Color brush_ = kWhite;
    Color pen_ = kBlack;
    Color fontColor_ = kBlack;
    SignFont font_;

    // A line at a size of the face: a sign's text may have lines of several sizes (a heading).
    struct LineKey {
        int points = 0;
        QString text;
        friend bool operator==(const LineKey&, const LineKey&) = default;
    };
    struct LineHash {
        std::size_t operator()(const LineKey& key) const { return qHash(key.text, static_cast<size_t>(key.points)); }
    };
    // Every line of a long text is kept, at each of its sizes, so a key typed in it lays out only
    // the line it changes.
    mutable std::unordered_map<LineKey, ShapedLine, LineHash> shaped_;
    mutable std::uint64_t lineUses_ = 0;
    CoverageRasteriser rasteriser_;
    std::vector<KeptMask> masks_;
    std::uint64_t maskUses_ = 0;
    PictureScaler scaler_ = &scaledPicture;
    const Bitmap* boxedStandIn_ = nullptr;
    BoxedPicture* boxed_ = nullptr;
    std::optional<Color> ink_;
    int top_ = 0;         // the page's row the target's first row is
    int pageHeight_ = -1; // the page's height; below 0 the target is the whole page
};
