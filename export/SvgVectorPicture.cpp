#include "export/SvgVectorPicture.h"

#include "edit/Transforms.h"
#include "pictures/EngineDevice.h"
#include "pictures/SvgDrawing.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <functional>

// The shapes after the colour mapping, in the loaded picture's pixels, each filled with one colour.
struct Shape {
    QPainterPath area;
    QColor color;
    qreal opacity = 1;
};

namespace {

// A shape's colour after the negative and the mask; none when it is the transparent colour.
std::optional<QColor> mappedColor(const QColor& c, const PictureRecord& record, Color transparentColor)
{
    const Color k = fromQRgb(RecordedColours(record)(toQRgb(fromQColor(c))));
    if (k == transparentColor)
        return std::nullopt;
    QColor out = toQColor(k);
    out.setAlpha(c.alpha());
    return out;
}

// Shapes beyond this many are drawn as pixels: each shape of the transparent colour is cut out of
// all shapes before it.
constexpr int kMaxShapes = 2000;
// Cut-outs are worked out this many times enlarged, so the curves they flatten stay smooth on the
// largest paper.
constexpr qreal kCutScale = 64;

// Receives what the SVG renderer paints and keeps it as shapes with their colours mapped. A shape
// of the transparent colour is not drawn, and, as its pixels do in the bitmap, it takes away
// whatever was drawn under it. Whatever cannot be kept so (pictures, gradients, patterns,
// clipping, other blending) makes the drawing one for pixels only.
class ShapeCollector final : public QPaintEngine {
public:
    using ColorMap = std::function<std::optional<QColor>(const QColor&)>;

    explicit ShapeCollector(ColorMap map) : QPaintEngine(AllFeatures), map_(std::move(map)) {}

    bool drawable() const { return drawable_; }
    std::vector<Shape> takeShapes() { return std::move(shapes_); }

    // The picture's empty background, white as in the pixels, as the first shape.
    void addBackground(const QRectF& area)
    {
        if (const auto c = map_(Qt::white)) {
            QPainterPath path;
            path.addRect(area);
            add(path, *c);
        }
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen)
            pen_ = state.pen();
        if (dirty & DirtyBrush)
            brush_ = state.brush();
        if (dirty & DirtyTransform)
            transform_ = state.transform();
        if (dirty & DirtyOpacity)
            opacity_ = state.opacity();
        if ((dirty & (DirtyClipPath | DirtyClipRegion)) && state.clipOperation() != Qt::NoClip)
            drawable_ = false;
        if ((dirty & DirtyClipEnabled) && state.isClipEnabled())
            drawable_ = false;
        if ((dirty & DirtyCompositionMode) && state.compositionMode() != QPainter::CompositionMode_SourceOver)
            drawable_ = false;
    }

    void drawPath(const QPainterPath& path) override { paint(path, true); }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        if (count <= 0)
            return;
        QPainterPath path;
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        path.moveTo(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        if (mode != PolylineMode)
            path.closeSubpath();
        paint(path, mode != PolylineMode);
    }

    // Pictures inside the drawing are pixels: the bitmap is drawn instead.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { drawable_ = false; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
    {
        drawable_ = false;
    }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { drawable_ = false; }

private:
    void paint(const QPainterPath& path, bool fill)
    {
        if (!drawable_)
            return;
        // The fill first, then the outline over it, as a painter draws them.
        if (fill && brush_.style() != Qt::NoBrush) {
            if (brush_.style() != Qt::SolidPattern) {
                drawable_ = false;
                return;
            }
            QPainterPath area = transform_.map(path);
            area.setFillRule(path.fillRule());
            shape(area, brush_.color());
        }
        if (pen_.style() != Qt::NoPen) {
            if (pen_.brush().style() != Qt::SolidPattern || pen_.isCosmetic()) {
                drawable_ = false;
                return;
            }
            QPainterPathStroker stroker(pen_);
            shape(transform_.map(stroker.createStroke(path)), pen_.color());
        }
    }

    void shape(const QPainterPath& area, const QColor& color)
    {
        if (area.isEmpty())
            return;
        if (const auto mapped = map_(color)) {
            add(area, *mapped);
            return;
        }
        // The transparent colour: it takes away what lies under it. Only a fully opaque shape
        // leaves exact transparent pixels; a see-through one is a blend, and drawn by pixels.
        if (color.alpha() != 255 || opacity_ < 1) {
            drawable_ = false;
            return;
        }
        const QPainterPath cut = QTransform::fromScale(kCutScale, kCutScale).map(area);
        const QTransform back = QTransform::fromScale(1 / kCutScale, 1 / kCutScale);
        for (Shape& s : shapes_) {
            if (!s.area.intersects(area))
                continue;
            s.area = back.map(QTransform::fromScale(kCutScale, kCutScale).map(s.area).subtracted(cut));
        }
    }

    void add(const QPainterPath& area, const QColor& color)
    {
        if (shapes_.size() >= kMaxShapes) {
            drawable_ = false;
            return;
        }
        shapes_.push_back({area, color, opacity_});
    }

    ColorMap map_;
    QPen pen_;
    QBrush brush_;
    QTransform transform_;
    qreal opacity_ = 1;
    bool drawable_ = true;
    std::vector<Shape> shapes_;
};

// Where the turns and mirrors take each point of the loaded picture, as fractions of its width
// and height: found by doing them to a small picture whose pixels name their places, so the
// drawing turns exactly as the bitmap does.
QTransform orientationOf(const PictureRecord& record)
{
    constexpr int W = 2, H = 3;
    auto probe = std::make_unique<Bitmap>(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            probe->setPixel(x, y, makeColor(x, y, 0));
    PictureRecord orientation = record;
    orientation.negated = false;
    orientation.mask = {};
    ReplayPictureRecord(probe, orientation);
    const int w = probe->width(), h = probe->height();
    // The pixel centres of three pixels, before and after, in fractions of the sides.
    QPointF after[3];
    const QPoint before[3] = {{0, 0}, {1, 0}, {0, 1}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color c = probe->pixel(x, y);
            for (int i = 0; i < 3; ++i)
                if (colorRed(c) == before[i].x() && colorGreen(c) == before[i].y())
                    after[i] = QPointF((x + 0.5) / w, (y + 0.5) / h);
        }
    const QPointF origin((0 + 0.5) / W, (0 + 0.5) / H);
    const QPointF stepX = QPointF(1.0 / W, 0), stepY = QPointF(0, 1.0 / H);
    // after = A * before + t, from three points: the columns of A are the images of the steps.
    const QPointF ax = (after[1] - after[0]) / stepX.x();
    const QPointF ay = (after[2] - after[0]) / stepY.y();
    const QPointF t =
        after[0] - QPointF(ax.x() * origin.x() + ay.x() * origin.y(), ax.y() * origin.x() + ay.y() * origin.y());
    return QTransform(ax.x(), ax.y(), ay.x(), ay.y(), t.x(), t.y());
}

} // namespace

std::optional<SvgVectorPicture> SvgVectorPicture::make(const SvgDrawing& drawing, PixelSize loadedSize,
                                                       const PictureRecord& record, Color transparentColor)
{
    if (loadedSize.width <= 0 || loadedSize.height <= 0)
        return std::nullopt;
    const QRectF area(0, 0, loadedSize.width, loadedSize.height);

    ShapeCollector collector([&](const QColor& c) { return mappedColor(c, record, transparentColor); });
    collector.addBackground(area);
    EngineDevice device(QSize(loadedSize.width, loadedSize.height), collector);
    {
        // As the reader draws it, the drawing's own render hints and proportions included.
        QPainter painter(&device);
        drawing.draw(painter, area.size());
    }
    if (!collector.drawable())
        return std::nullopt;

    SvgVectorPicture picture;
    picture.shapes_ = std::make_shared<const std::vector<Shape>>(collector.takeShapes());
    picture.loadedSize_ = loadedSize;
    picture.orientation_ = orientationOf(record);
    return picture;
}

void SvgVectorPicture::draw(QPainter& painter, const QRectF& target, std::optional<Color> ink) const
{
    // The loaded picture's pixels -> fractions of its sides -> turned and mirrored -> the target.
    const QTransform toTarget = QTransform::fromScale(1.0 / loadedSize_.width, 1.0 / loadedSize_.height) *
                                orientation_ * QTransform::fromScale(target.width(), target.height()) *
                                QTransform::fromTranslate(target.left(), target.top()) * painter.worldTransform();
    painter.save();
    painter.setTransform(toTarget);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal opacity = painter.opacity();
    for (const Shape& s : *shapes_) {
        painter.setOpacity(opacity * s.opacity);
        painter.setBrush(ink ? toQColor(*ink) : s.color);
        painter.drawPath(s.area);
    }
    painter.restore();
}
