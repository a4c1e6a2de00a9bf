/*
 * Draws filled shapes, text and scaled bitmaps with QPainter into the image of the target Bitmap.
 * Each drawing call opens its own painter through begin() and ends it when the local painter goes
 * out of scope, so only the colours and the font in the members carry over from one call to the
 * next. On a target without pixels the drawing calls do nothing. Shapes are outlined in pen_ and
 * filled with brush_; text is drawn in fontColor_ on a box of brush_. stretchDraw keeps its last
 * small scaled copy inside the source bitmap, not in the canvas.
 */
#include "sign/Canvas.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Moves a point from a pixel's corner to its middle, so that a one-pixel pen covers whole pixels:
// (3, 5) becomes (3.5, 5.5), and a horizontal line there fills row 5 instead of half of rows 4 and
// 5.
QPointF centre(const Point& p) { return QPointF(p.x + 0.5, p.y + 0.5); }

} // namespace

int pointsToPixels(int points)
{
    // Windows' MulDiv(points, 96, 72): rounded, halves away from zero.
    const long long num = static_cast<long long>(points) * 96;
    // Half the divisor, added before the truncating division: 10 points give (960 + 36) / 72 = 13.
    // Negative values are negated first, so -10 gives -13.
    const long long half = 36;
    return static_cast<int>(num >= 0 ? (num + half) / 72 : -((-num + half) / 72));
}

QString resolveFontFamily(const QString& requested)
{
    const QStringList families = QFontDatabase::families();
    auto has = [&](const QString& f) { return families.contains(f, Qt::CaseInsensitive); };
    // An installed family wins over the substitutes, which are tried in order only for "Arial
    // black". When none of them is installed the name goes back unchanged, and the choice is left
    // to Qt's own font matching.
    if (has(requested))
        return requested;
    static const char* const kHeavy[] = {"Inter Black", "Lato Black", "Roboto Black", "DejaVu Sans"};
    if (requested.compare(QLatin1String("Arial black"), Qt::CaseInsensitive) == 0) {
        for (const char* f : kHeavy)
            if (has(QLatin1String(f)))
                return QLatin1String(f);
    }
    return requested;
}

Canvas::Canvas(Bitmap& target) : target_(target)
{
    setFontName(QStringLiteral("Arial black"));
}

void Canvas::setFontName(const QString& name)
{
    if (name == fontName_)
        return;
    // Keeps the name as asked for, not the family it resolved to, so that the comparison above
    // works on requested names.
    fontName_ = name;
    font_.setFamily(resolveFontFamily(name));
    font_.setStyleStrategy(QFont::PreferAntialias);
    setFontSize(fontPoints_);
}

void Canvas::setFontSize(int points)
{
    fontPoints_ = points;
    // A size of zero or less is remembered, but font_ keeps its earlier pixel size, as
    // setPixelSize needs a positive value.
    if (points > 0)
        font_.setPixelSize(std::max(1, pointsToPixels(points)));
}

bool Canvas::begin(QPainter& p) const
{
    QImage& img = target_.mutableImage();
    if (img.isNull())
        return false;
    p.begin(&img);
    return p.isActive();
}

void Canvas::fillRect(const Rect& r)
{
    QPainter p;
    if (!begin(p))
        return;
    p.fillRect(QRect(r.left, r.top, r.width(), r.height()), toQColor(brush_));
}

void Canvas::rectangle(const Rect& r)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    QPainter p;
    if (!begin(p))
        return;
    // Outline inside the box, one pixel wide; all of it exact fills.
    const QColor pen = toQColor(pen_);
    p.fillRect(QRect(r.left, r.top, r.width(), r.height()), toQColor(brush_));
    p.fillRect(QRect(r.left, r.top, r.width(), 1), pen);
    // right and bottom lie one past the last painted pixel, hence the - 1: with top 10 and bottom
    // 14 the last outline row is 13.
    p.fillRect(QRect(r.left, r.bottom - 1, r.width(), 1), pen);
    p.fillRect(QRect(r.left, r.top, 1, r.height()), pen);
    p.fillRect(QRect(r.right - 1, r.top, 1, r.height()), pen);
}

void Canvas::ellipse(const Rect& r)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    QPainter p;
    if (!begin(p))
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The one-pixel outline inside the box as two filled discs: much cheaper than stroking.
    const QRectF box(r.left, r.top, r.width(), r.height());
    // The inner disc is one pixel smaller on every side, so a box of 10 x 6 gets one of 8 x 4. At
    // a side of 2 or less nothing would be left of it, and the whole box is drawn in the pen
    // colour alone.
    if (pen_ != brush_ && r.width() > 2 && r.height() > 2) {
        p.setBrush(toQColor(pen_));
        p.drawEllipse(box);
        p.setBrush(toQColor(brush_));
        p.drawEllipse(box.adjusted(1, 1, -1, -1));
    } else {
        p.setBrush(toQColor(pen_ != brush_ ? pen_ : brush_));
        p.drawEllipse(box);
    }
}

void Canvas::polygon(std::span<const Point> points)
{
    // Two points are enough and give a line; drawPolygon joins the last point to the first by
    // itself.
    if (points.size() < 2)
        return;
    QPainter p;
    if (!begin(p))
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(toQColor(pen_), 1.0));
    p.setBrush(toQColor(brush_));
    std::vector<QPointF> pts;
    pts.reserve(points.size());
    for (const Point& pt : points)
        pts.push_back(centre(pt));
    p.drawPolygon(pts.data(), static_cast<int>(pts.size()));
}

int Canvas::textWidth(const QString& text) const
{
    if (!hasText())
        return 0;
    return QFontMetrics(font_).horizontalAdvance(text);
}

int Canvas::textHeight(const QString&) const
{
    if (!hasText())
        return 0;
    return QFontMetrics(font_).height();
}

void Canvas::textOut(int x, int y, const QString& text)
{
    if (!hasText())
        return;
    QPainter p;
    if (!begin(p))
        return;
    const QFontMetrics fm(font_);
    // The background box has the size that textWidth and textHeight report, so callers can lay out
    // text by those two.
    p.fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), toQColor(brush_));
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font_);
    p.setPen(toQColor(fontColor_));
    // drawText takes the baseline, while y is the top of the text box; the ascent is the distance
    // between them.
    p.drawText(QPoint(x, y + fm.ascent()), text);
}

void Canvas::stretchDraw(const Rect& r, Bitmap& source)
{
    if (r.width() <= 0 || r.height() <= 0 || source.isEmpty())
        return;
    QPainter p;
    if (!begin(p))
        return;
    const QSize size(r.width(), r.height());
    const bool keyed = source.transparent();
    const Color keyColor = source.transparentColor();

    Bitmap::ScaledCopy& cache = source.scaledCopy_;
    // The copy fits only while size, source generation and keying are unchanged; the key colour
    // counts only for a keyed source, so changing it on an unkeyed one keeps the copy.
    if (!cache.image.isNull() && cache.image.size() == size && cache.generation == source.generation() &&
        cache.keyed == keyed && (!keyed || cache.key == keyColor)) {
        p.drawImage(r.left, r.top, cache.image);
        return;
    }
    QImage scaled;
    if (!keyed) {
        const QImage& img = source.image();
        // At equal size there is nothing to scale; the source is drawn directly and the cache
        // stays as it was.
        if (img.size() == size) {
            p.drawImage(r.left, r.top, img);
            return;
        }
        scaled = img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        // Keyed pixels become fully transparent black in place, so the image can be read as
        // premultiplied ARGB without a copy: smoothing then mixes only drawn colours, and no
        // fringe of the key colour appears. The key pixels are put back afterwards.
        QImage& pixels = source.image_;
        const QRgb key = toQRgb(keyColor);
        const int w = pixels.width();
        const int h = pixels.height();
        for (int y = 0; y < h; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
            for (int x = 0; x < w; ++x)
                if (line[x] == key)
                    line[x] = 0;
        }
        {
            // The view borrows the bitmap's memory, so it must be drawn or scaled before the loop
            // below writes the key back. Its scope ends here for that reason.
            const QImage view(pixels.bits(), w, h, pixels.bytesPerLine(), QImage::Format_ARGB32_Premultiplied);
            if (view.size() == size)
                p.drawImage(r.left, r.top, view);
            else
                scaled = view.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        for (int y = 0; y < h; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
            for (int x = 0; x < w; ++x)
                if (line[x] == 0)
                    line[x] = key;
        }
        // Null either because the same-size view was already drawn above or because scaling
        // failed; neither may replace the cache.
        if (scaled.isNull())
            return;
    }
    p.drawImage(r.left, r.top, scaled);
    // Small copies are kept for the next draw; export-sized ones are not worth their memory.
    constexpr qint64 kCachedPixels = 1024 * 1024;
    // Widened before multiplying so that a large size cannot overflow int. A copy of 1024 x 1024
    // is still kept; a larger one also releases the copy held before.
    if (static_cast<qint64>(size.width()) * size.height() <= kCachedPixels)
        cache = {source.generation(), keyed, keyColor, std::move(scaled)};
    else
        cache = {};
}
