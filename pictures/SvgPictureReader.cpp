// SVG through Qt's SVG module, once the file has passed our own check (SvgContentCheck.h). The
// outlines are drawn onto white at the size asked for, so the picture's empty background is the
// white that a loaded picture's transparent colour starts as.

#include "pictures/PictureLoader.h"
#include "pictures/PictureReaders.h"
#include "pictures/SvgContentCheck.h"
#include "pictures/SvgDrawing.h"
#include "pictures/SvgDrawingCost.h"
#include "pixels/Rounding.h"

#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace {

// The pixel size to draw at: the longer side `longerSide`, the other rounded from the
// proportions as fitLongerSide rounds (so fitting the result again changes nothing), but at
// least one pixel. With `longerSide` 0, the stated size rounded.
void drawingSize(const QString& displayName, const SvgProportions& p, int longerSide, long long& width,
                 long long& height)
{
    const auto atLeastOne = [](double v) { return std::max(1LL, std::llround(std::nearbyint(v))); };
    if (longerSide <= 0) {
        // Far beyond the pixel cap the size only needs to be big enough to be refused.
        const double limit = 1e12;
        width = atLeastOne(std::min(p.width, limit));
        height = atLeastOne(std::min(p.height, limit));
    } else if (p.width > p.height) {
        width = longerSide;
        height = atLeastOne(p.height / p.width * longerSide);
    } else {
        width = atLeastOne(p.width / p.height * longerSide);
        height = longerSide;
    }
    checkPictureSize(displayName, width, height);
}

} // namespace

SvgDrawing::SvgDrawing(const QByteArray& data, const QString& displayName)
    : renderer_(std::make_unique<QSvgRenderer>()), name_(displayName)
{
    const SvgStatedSize stated = checkSvgContent(data, displayName);

    QSvgRenderer& renderer = *renderer_;
    if (!renderer.load(data) || !renderer.isValid())
        throwUnreadable(displayName, QStringLiteral("soubor SVG nelze vykreslit (je poškozený, nebo jsou jeho rozměry "
                                                    "či souřadnice mimo rozsah)"));
    SvgProportions proportions = svgProportions(stated);
    if (proportions.width <= 0 || proportions.height <= 0) {
        // No size stated at all: Qt takes the drawing's own extent.
        const QSizeF own = renderer.viewBoxF().size();
        proportions = {own.width(), own.height()};
    }
    if (!(proportions.width > 0 && proportions.height > 0 && std::isfinite(proportions.width) &&
          std::isfinite(proportions.height)))
        throwUnreadable(displayName, QStringLiteral("obrázek SVG neudává svou velikost (chybí width, height i "
                                                    "viewBox) a nic nekreslí"));
    width_ = proportions.width;
    height_ = proportions.height;

    // Measured at one size whatever size is asked for, so the preview and the export agree.
    long long sampleWidth = 0, sampleHeight = 0;
    drawingSize(displayName, proportions, kSvgCostSampleSide, sampleWidth, sampleHeight);
    const double outline =
        svgOutlineLength(renderer, QSize(static_cast<int>(sampleWidth), static_cast<int>(sampleHeight)));
    const double ratio = outline / static_cast<double>(sampleWidth + sampleHeight);
    if (!(ratio <= kMaxSvgOutlineRatio))
        throwUnreadable(displayName,
                        QStringLiteral("obrázek SVG je na vykreslení příliš složitý (jeho obrysy jsou %1krát "
                                       "delší než jeho šířka a výška dohromady, program vykreslí nejvýše "
                                       "%2krát delší)")
                            .arg(QString::number(std::min(ratio, 1e9), 'f', 0))
                            .arg(kMaxSvgOutlineRatio));
    // Where the stated size and the view box differ in shape, the drawing is centred
    // unstretched, as SVG's default preserveAspectRatio says.
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
}

SvgDrawing::~SvgDrawing() = default;
SvgDrawing::SvgDrawing(SvgDrawing&&) noexcept = default;
SvgDrawing& SvgDrawing::operator=(SvgDrawing&&) noexcept = default;

QSize SvgDrawing::drawnSize(int longerSide) const
{
    long long width = 0, height = 0;
    drawingSize(name_, SvgProportions{width_, height_}, longerSide, width, height);
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

void SvgDrawing::draw(QPainter& painter, QSizeF size) const
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    const std::lock_guard<std::mutex> turn(*drawing_);
    renderer_->render(&painter, QRectF(QPointF(0, 0), size));
}

QImage decodeSvg(const QByteArray& data, const QString& displayName, int longerSide)
{
    const SvgDrawing drawing(data, displayName);
    const QSize size = drawing.drawnSize(longerSide);
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        throwUnreadable(displayName, QStringLiteral("nedostatek paměti"));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        drawing.draw(painter, QSizeF(size));
    }
    return image;
}
