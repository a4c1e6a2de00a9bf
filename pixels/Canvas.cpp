#include "pixels/Canvas.h"

#include "pixels/KeyedEdges.h"
#include "pixels/ParallelRows.h"
#include "pixels/ShapeOutlines.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

namespace {

QPointF centre(const Point& p) { return QPointF(p.x + 0.5, p.y + 0.5); }

// A keyed picture's scaled copy (premultiplied ARGB) with every drawn pixel made `ink` at the
// coverage it has: its edges stay as smooth and as free of the key as they were.
void inkedInPlace(QImage& scaled, Color ink)
{
    const QRgb opaque = toQRgb(ink);
    for (int y = 0; y < scaled.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(scaled.scanLine(y));
        for (int x = 0; x < scaled.width(); ++x) {
            const int a = qAlpha(row[x]);
            row[x] =
                a == 255 ? opaque : qRgba(qRed(opaque) * a / 255, qGreen(opaque) * a / 255, qBlue(opaque) * a / 255, a);
        }
    }
}

// The first number of a kept shape's key.
constexpr int kEllipseShape = 1;
constexpr int kPolygonShape = 2;

// Exact fill of the part of the rectangle inside the pixels; right and bottom edges excluded.
void fillRows(const PixelRows& px, const Rect& r, QRgb colour)
{
    const int left = std::max(r.left, 0);
    const int right = std::min(r.right, px.width);
    const int top = std::max(r.top, 0);
    const int bottom = std::min(r.bottom, px.height);
    if (left >= right || top >= bottom)
        return;
    forEachRowPiece(bottom - top, kParallelRowGrain, isLargePicture(right - left, bottom - top), [&](int from, int to) {
        for (int y = top + from; y < top + to; ++y)
            fillPixels(px.bits + y * px.stride + left, right - left, colour);
    });
}

} // namespace

Canvas::Canvas(Bitmap& target) : target_(&target) { setFontName(QStringLiteral("Arial black")); }

void Canvas::setFontName(const QString& name)
{
    if (font_.setName(name))
        fontChanged();
}

void Canvas::setFontSize(int points)
{
    // The lines are kept by their size: switching between a text's sizes keeps them all.
    font_.setPoints(points);
}

void Canvas::fontChanged() { shaped_.clear(); }

bool Canvas::begin(QPainter& p) const
{
    QImage& img = target_->mutableImage();
    if (img.isNull())
        return false;
    p.begin(&img);
    return p.isActive();
}

PixelRows Canvas::pixels()
{
    QImage& img = target_->mutableImage();
    if (img.isNull())
        return {};
    if (img.format() != QImage::Format_RGB32 && img.format() != QImage::Format_ARGB32)
        img.convertTo(QImage::Format_RGB32);
    return {reinterpret_cast<QRgb*>(img.bits()), img.bytesPerLine() / qsizetype(sizeof(QRgb)), img.width(),
            img.height()};
}

void Canvas::fillRect(const Rect& r) { fillRows(pixels(), inTarget(r), toQRgb(brush_)); }

void Canvas::rectangle(const Rect& page)
{
    if (page.width() <= 0 || page.height() <= 0)
        return;
    const Rect r = inTarget(page);
    // Outline inside the box, one pixel wide; all of it exact fills.
    const PixelRows px = pixels();
    const QRgb pen = toQRgb(pen_);
    fillRows(px, r, toQRgb(brush_));
    fillRows(px, {r.left, r.top, r.right, r.top + 1}, pen);
    fillRows(px, {r.left, r.bottom - 1, r.right, r.bottom}, pen);
    fillRows(px, {r.left, r.top, r.left + 1, r.bottom}, pen);
    fillRows(px, {r.right - 1, r.top, r.right, r.bottom}, pen);
}

void Canvas::ellipse(const Rect& r)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const PixelRows px = pixels();
    if (px.bits == nullptr)
        return;
    // The pen's disc with the brush's one pixel inside it, composited in one pass: the two meet
    // without a seam, and where they are one colour the outer disc alone draws.
    const bool outlined = pen_ != brush_ && r.width() > 2 && r.height() > 2;
    std::vector<int> key{kEllipseShape, r.left,   r.top,     r.right, r.bottom,
                         outlined,      px.width, px.height, top_,    pageHeight(px)};
    const CoverageMask* mask = keptMask(key);
    if (mask == nullptr) {
        rasteriser_.addLayer(ellipsePolygon(r.left, r.top, r.right, r.bottom));
        if (outlined)
            rasteriser_.addLayer(ellipsePolygon(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1));
        mask = &keepRasterised(std::move(key), px);
    }
    paintInPenAndBrush(*mask, px);
}

void Canvas::polygon(std::span<const Point> points)
{
    if (points.size() < 2)
        return;
    const PixelRows px = pixels();
    if (px.bits == nullptr)
        return;
    const bool filled = pen_ != brush_;
    std::vector<int> key{kPolygonShape, filled, px.width, px.height, top_, pageHeight(px)};
    for (const Point& pt : points) {
        key.push_back(pt.x);
        key.push_back(pt.y);
    }
    const CoverageMask* mask = keptMask(key);
    if (mask == nullptr) {
        // The pen is centred on the lines between pixel centres.
        const std::vector<PointF> path = pixelCentrePath(points);
        if (path.size() < 2)
            return;
        // A shape in one colour is its outline moved out, which holds for a concave one as well
        // (the arrow); one with an outline of its own needs the inside of a convex one.
        if (filled && !isConvexPolygon(path)) {
            painterPolygon(points); // never one of the sign's shapes
            return;
        }
        rasteriser_.addLayer(outsetPolygon(path, 0.5));
        if (filled) {
            const std::vector<PointF> inside = insetPolygon(path, 0.5);
            if (!inside.empty())
                rasteriser_.addLayer(inside);
        }
        mask = &keepRasterised(std::move(key), px);
    }
    paintInPenAndBrush(*mask, px);
}

const CoverageMask* Canvas::keptMask(const std::vector<int>& key)
{
    for (KeptMask& kept : masks_) {
        if (kept.key == key) {
            kept.lastUse = ++maskUses_;
            return &kept.mask;
        }
    }
    return nullptr;
}

const CoverageMask& Canvas::keepRasterised(std::vector<int> key, const PixelRows& px)
{
    CoverageMask& mask = newMask(std::move(key));
    rasteriser_.rasterise(px.width, pageHeight(px), top_, top_ + px.height, mask);
    return mask;
}

void Canvas::paintInPenAndBrush(const CoverageMask& mask, const PixelRows& px)
{
    const QRgb colours[] = {toQRgb(pen_), toQRgb(brush_)};
    mask.paintAt(px, 0, -top_, std::span(colours, static_cast<std::size_t>(mask.layers())));
    dropIfLarge(mask);
}

CoverageMask& Canvas::newMask(std::vector<int> key)
{
    constexpr std::size_t kKeptMasks = 8; // a frame has at most three shapes
    KeptMask* slot = nullptr;
    if (masks_.size() < kKeptMasks) {
        slot = &masks_.emplace_back();
    } else {
        slot = &*std::min_element(masks_.begin(), masks_.end(),
                                  [](const KeptMask& a, const KeptMask& b) { return a.lastUse < b.lastUse; });
    }
    slot->key = std::move(key);
    slot->lastUse = ++maskUses_;
    return slot->mask;
}

void Canvas::dropIfLarge(const CoverageMask& mask)
{
    // An export's shapes are drawn once; their coverage is not worth keeping.
    constexpr std::size_t kKeptBytes = 256 * 1024;
    if (mask.bytes() <= kKeptBytes)
        return;
    std::erase_if(masks_, [&](const KeptMask& kept) { return &kept.mask == &mask; });
}

void Canvas::painterPolygon(std::span<const Point> points)
{
    QPainter p;
    if (!begin(p))
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(0, -top_);
    p.setPen(QPen(toQColor(pen_), 1.0));
    p.setBrush(toQColor(brush_));
    std::vector<QPointF> pts;
    pts.reserve(points.size());
    for (const Point& pt : points)
        pts.push_back(centre(pt));
    p.drawPolygon(pts.data(), static_cast<int>(pts.size()));
}

Canvas::ShapedLine& Canvas::shapedLine(const QString& text) const
{
    // The same lines come back render after render, all of a long text's. When too many are
    // kept, those not asked for lately (the versions of a line as it was typed) go.
    constexpr std::size_t kKeptLines = 2048;
    const std::uint64_t use = ++lineUses_;
    LineKey key{font_.points(), text};
    if (const auto found = shaped_.find(key); found != shaped_.end()) {
        found->second.lastUse = use;
        return found->second;
    }
    if (shaped_.size() >= kKeptLines)
        std::erase_if(shaped_, [&](const auto& kept) { return kept.second.lastUse + kKeptLines / 2 < use; });
    if (shaped_.size() >= kKeptLines)
        shaped_.clear();
    ShapedLine& line = shaped_.emplace(std::move(key), layOut(text)).first->second;
    line.lastUse = use;
    return line;
}

Canvas::ShapedLine Canvas::layOut(const QString& text) const
{
    ShapedLine line;
    line.text = text;
    LaidOutLine laidOut = font_.layOutLine(text);
    line.width = laidOut.width;
    line.glyphs = std::move(laidOut.glyphs);
    line.origin = laidOut.origin;
    // The run's box comes from the font's metrics, which can leave out a part of a glyph (an
    // accent); the outlines themselves say where the ink is.
    QRectF ink;
    for (const QGlyphRun& run : line.glyphs) {
        ink = ink.united(run.boundingRect());
        const QRawFont font = run.rawFont();
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i)
            ink = ink.united(font.pathForGlyph(indexes[i]).boundingRect().translated(positions[i]));
    }
    // Two pixels to spare for hinting and the antialiased edge.
    if (!ink.isEmpty())
        line.inkBox = ink.translated(line.origin).toAlignedRect().adjusted(-2, -2, 2, 2);
    return line;
}

int Canvas::textWidth(const QString& text) const
{
    if (!hasText())
        return 0;
    return shapedLine(text).width;
}

int Canvas::textHeight(const QString&) const { return font_.lineHeight(); }

void Canvas::textOut(int x, int y, const QString& text)
{
    if (!hasText())
        return;
    const PixelRows px = pixels();
    if (px.bits == nullptr)
        return;
    ShapedLine& line = shapedLine(text);
    fillRows(px, inTarget({x, y, x + line.width, y + font_.lineHeight()}), toQRgb(brush_));
    // Each line is drawn by Qt once, as coverage; each render, and each band of a page, then
    // paints only that. A large line's coverage is made for the columns of the page alone.
    constexpr qint64 kWholeInkPixels = 256 * 1024;
    QRect box = line.inkBox;
    if (qint64(box.width()) * box.height() > kWholeInkPixels)
        box = box.intersected(QRect(-x, box.top(), px.width, box.height()));
    // A line whose ink lies outside the target's rows (below the sign, or in another band) draws
    // nothing, and needs no coverage.
    if (box.isEmpty() || !meetsRows(y + box.top(), y + box.top() + box.height(), px))
        return;
    if (line.inkedBox != box) {
        line.ink = inkMask(line, box);
        line.inkedBox = box;
    }
    const QRgb colour = toQRgb(fontColor_);
    line.ink.paintAt(px, x, y - top_, std::span(&colour, 1));
}

CoverageMask Canvas::inkMask(const ShapedLine& line, const QRect& box) const
{
    // Black on white as Qt blends text itself; the darkness is the coverage, so black text comes
    // out exactly as Qt would draw it. A tall line is drawn a strip of rows at a time; the strips
    // depend on the line alone, so every band of a page gets the same coverage.
    constexpr int kStripRows = 256;
    QImage glyphs(box.width(), std::min(box.height(), kStripRows), QImage::Format_RGB32);
    if (glyphs.isNull())
        throw std::bad_alloc();
    int stripTop = -kStripRows;
    const auto drawStrip = [&](int top) {
        glyphs.fill(Qt::white);
        QPainter p(&glyphs);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setPen(Qt::black);
        for (const QGlyphRun& run : line.glyphs)
            p.drawGlyphRun(line.origin - QPointF(box.left(), box.top() + top), run);
        stripTop = top;
    };
    int rowY = -1;
    const QRgb* row = nullptr;
    return CoverageMask::fromCoverage(box.left(), box.top(), box.width(), box.height(), [&](int x, int y) {
        if (y != rowY) {
            if (y >= stripTop + kStripRows)
                drawStrip(y - y % kStripRows);
            row = reinterpret_cast<const QRgb*>(glyphs.constScanLine(y - stripTop));
            rowY = y;
        }
        const QRgb p = row[x] | 0xFF000000u;
        if (p == 0xFFFFFFFFu || p == 0xFF000000u)
            return static_cast<std::uint8_t>(~p & 0xFFu); // most pixels: none or full
        return static_cast<std::uint8_t>(255 - (qRed(p) + qGreen(p) + qBlue(p) + 1) / 3);
    });
}

std::optional<QRgb> Canvas::oneColourOf(Bitmap& source)
{
    Bitmap::OneColour& known = source.oneColour_;
    if (known.checked && known.generation == source.generation())
        return known.colour;
    const QImage& image = source.image_;
    std::optional<QRgb> colour = image.pixel(0, 0) | 0xFF000000u;
    for (int y = 0; y < image.height() && colour; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((row[x] | 0xFF000000u) != *colour) {
                colour.reset();
                break;
            }
    }
    known = {true, source.generation(), colour};
    return colour;
}

void Canvas::drawBoxed(const Rect& page)
{
    const PixelRows px = pixels();
    // Only the rows of the rectangle that this target holds are made.
    const int first = std::max(page.top, top_);
    const int last = std::min(page.bottom, top_ + px.height);
    if (first >= last)
        return;
    QImage rows = boxed_->rows(QSize(page.width(), page.height()), first - page.top, last - page.top);
    if (rows.isNull())
        throw std::bad_alloc();
    if (ink_) {
        rows = rows.copy();
        inkedInPlace(rows, *ink_);
    }
    QPainter p;
    if (!begin(p))
        return;
    p.drawImage(page.left, first - top_, rows);
}

void Canvas::stretchDraw(const Rect& page, Bitmap& source)
{
    if (page.width() <= 0 || page.height() <= 0 || source.isEmpty())
        return;
    if (!meetsRows(page.top, page.bottom, pixels()))
        return;
    if (boxed_ && &source == boxedStandIn_) {
        drawBoxed(page);
        return;
    }
    const Rect r = inTarget(page);
    const bool keyed = source.transparent();
    const Color keyColor = source.transparentColor();
    // One colour scales to itself: filled, or left out when it is the transparent one.
    if (const std::optional<QRgb> colour = oneColourOf(source)) {
        if (!keyed || *colour != toQRgb(keyColor))
            fillRows(pixels(), r, keyed && ink_ ? toQRgb(*ink_) : *colour);
        return;
    }
    QPainter p;
    if (!begin(p))
        return;
    const QSize size(r.width(), r.height());

    Bitmap::ScaledCopy& cache = source.scaledCopy_;
    if (!cache.image.isNull() && cache.image.size() == size && cache.generation == source.generation() &&
        cache.keyed == keyed && (!keyed || (cache.key == keyColor && cache.ink == ink_))) {
        p.drawImage(r.left, r.top, cache.image);
        return;
    }
    // The source's pixels are changed for the time of the scaling only, and put back.
    QImage& pixels = source.image_;
    QImage scaled;
    if (keyed) {
        const QRgb key = toQRgb(keyColor);
        const UnblendedEdges edges(pixels, key);
        scaled = scaler_(pixels, size, key);
        if (ink_ && !scaled.isNull())
            inkedInPlace(scaled, *ink_);
    } else {
        if (pixels.size() == size) {
            p.drawImage(r.left, r.top, pixels);
            return;
        }
        scaled = scaler_(pixels, size, std::nullopt);
    }
    // Leaving the pictogram out would give a sign without it, and no word why.
    if (scaled.isNull())
        throw std::bad_alloc();
    p.drawImage(r.left, r.top, scaled);
    // Small copies are kept for the next draw; export-sized ones are not worth their memory.
    // A page drawn in bands needs its copy for every band it meets.
    constexpr qint64 kCachedPixels = 1024 * 1024;
    if (banded() || static_cast<qint64>(size.width()) * size.height() <= kCachedPixels)
        cache = {source.generation(), keyed, keyColor, ink_, std::move(scaled)};
    else
        cache = {};
}
