#pragma once
// An SVG pictogram drawn as vectors into PDF, SVG and print, with the picture operations done to
// it: turns and mirrors become a transform, the negative and the mask a mapping of each shape's
// colour, and shapes of the transparent colour are left out, so the drawing is the pixels the
// bitmap export shows, only sharp at any size. The picture's empty background is white, as the
// pixels have it, and mapped and keyed like any other colour.

#include "edit/PictureRecord.h"
#include "pixels/Color.h"
#include "sign/SignLayout.h"

#include <QByteArray>
#include <QRectF>
#include <QTransform>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class SvgDrawing;
struct Shape;

class SvgVectorPicture {
public:
    // None when the drawing holds what only pixels can show as the bitmap export does: embedded
    // pictures, gradients, patterns, clipping or other blending. `drawing` is the picture source's,
    // checked once when it was read; `loadedSize` is the picture's size as loaded, before any turn.
    static std::optional<SvgVectorPicture> make(const SvgDrawing& drawing, PixelSize loadedSize,
                                                const PictureRecord& record, Color transparentColor);

    // Draws the picture as the bitmap export's stretchDraw places it: fitted into `target` after
    // the operations (in the painter's coordinates). With `ink`, every shape drawn is that colour.
    void draw(QPainter& painter, const QRectF& target, std::optional<Color> ink = std::nullopt) const;

private:
    SvgVectorPicture() = default;
    std::shared_ptr<const std::vector<Shape>> shapes_; // in the loaded picture's pixels
    PixelSize loadedSize_{};
    QTransform orientation_; // the turns and mirrors, in fractions of the sides
};
