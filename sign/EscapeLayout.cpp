// The escape or fire sign with its direction arrow: the square with its frame and pictogram and,
// beside it on the side the arrow points to, a square of the same colour with the arrow in the
// contrast colour, a white strip between them and below them, and the band of text across the
// whole sign under both, centred in it (in the sign's colour, or white with black text).
#include "pixels/Rounding.h"
#include "sign/SafetyColours.h"
#include "sign/SignLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// The squares' side, where each lies and the band below them, on a sign at `sign`.
struct EscapeParts {
    int side = 0;
    Rect symbol;
    Rect arrow;
    Rect band;
    TextArea text;           // across the sign's width; its lines moved to the sign afterwards
    bool pairAcross = false; // the squares and the strip between them reach both edges
};

EscapeParts escapeParts(const Rect& sign, int strip, ArrowDirection direction)
{
    EscapeParts p;
    const int w = sign.width();
    const int h = sign.height();
    // The two squares fill the width; on a sign set lower than 4 : 3 they keep two thirds of the
    // height and stand in the middle, so the band keeps room for its text.
    p.side = std::max(0, std::min((w - strip) / 2, h * 2 / 3));
    const int pairWidth = 2 * p.side + strip;
    const int left = sign.left + std::max(0, w - pairWidth) / 2;
    const int top = sign.top;
    const Rect first{left, top, left + p.side, top + p.side};
    const Rect second{left + p.side + strip, top, left + pairWidth, top + p.side};
    const bool arrowFirst = arrowAtLeft(direction);
    p.arrow = arrowFirst ? first : second;
    p.symbol = arrowFirst ? second : first;
    const int bandTop = std::min(sign.bottom, top + p.side + strip);
    p.band = {sign.left, bandTop, sign.right, sign.bottom};
    p.text = {w, bandTop, sign.bottom - bandTop, sign.bottom, sign.left};
    return p;
}

} // namespace

std::vector<Point> arrowCorners(const Rect& square, ArrowDirection direction)
{
    const ArrowDirectionInfo& d = arrowDirectionInfo(direction);
    const double s = square.width();
    const double cx = square.left + s / 2;
    const double cy = square.top + s / 2;
    const double length = std::hypot(d.dx, d.dy);
    // Along the way it points, and across it to the right of that way.
    const double ux = d.dx / length;
    const double uy = d.dy / length;
    const double vx = -uy;
    const double vy = ux;
    // The arrow pointing right, in sides of the square from its centre: along, across (down).
    constexpr struct {
        double along;
        double across;
    } kShape[] = {{-0.35, -0.1}, {0.05, -0.1}, {0.05, -0.3}, {0.35, 0.0}, {0.05, 0.3}, {0.05, 0.1}, {-0.35, 0.1}};
    std::vector<Point> corners;
    corners.reserve(std::size(kShape));
    for (const auto& c : kShape)
        corners.push_back(Point{roundHalfEven(cx + s * (c.along * ux + c.across * vx)),
                                roundHalfEven(cy + s * (c.along * uy + c.across * vy))});
    return corners;
}

template <>
SignLayout layOut<SignLayoutKind::Escape>(const SignContent& content, PixelSize picture, const SignTarget& target,
                                          const TextMeasure& measure)
{
    const SignPlace place = placeSign(target, SignLayoutKind::Escape);
    const bool preview = place.preview;
    const double scale = preview ? target.scale : 1.0;
    const int strip = preview ? scaledLength(kStripHeight, scale) : kStripHeight;
    const EscapeParts parts = escapeParts(place.sign, strip, content.arrow);

    // The text is fitted in the band of the preview's own sign, as every output draws it.
    const EscapeParts previewParts =
        escapeParts(placeSign(previewTarget(), SignLayoutKind::Escape).sign, kStripHeight, content.arrow);

    SignLayout layout;
    layout.mode = target.mode;
    layout.width = place.frameWidth;
    layout.height = place.frameHeight;
    layout.square = parts.symbol;
    layout.strip = {place.sign.left, parts.symbol.bottom, place.sign.right, parts.band.top};
    layout.band = parts.band;
    layout.text = layOutSignText(content, previewParts.text, target, parts.text, measure);
    const int side = parts.side;
    const PixelSize laidOut = preview ? picture : fitLongerSide(picture.width, picture.height, side);
    layout.frame = movedFrame(frameGeometry(content.frame, side, laidOut.width, laidOut.height, content.sizePercent),
                              parts.symbol.left, parts.symbol.top);

    const SignLook look = signLook(content.frame, content.background, content.textColor, content.standardLook);
    const auto outline = [&](Color c) { return preview ? std::optional<Color>(outlineColor(c)) : std::nullopt; };
    std::vector<SignElement>& e = layout.elements;
    if (preview) {
        // The frame white, and the sign's carrier outlined in it so its proportion shows.
        e.push_back(FillElement{{0, 0, layout.width, layout.height}, kWhite, std::nullopt});
        e.push_back(FillElement{place.sign, kWhite, kBlack});
    }
    // The band in the sign's colour or white with black text, as the text panel is chosen.
    const PanelColours band = textPanelColours(look, content.textPanel);
    e.push_back(FillElement{parts.band, band.background, outline(band.background)});
    e.push_back(textElement(parts.text, layout.text, band.text, band.background));
    const Color frameOutline = preview ? outlineColor(look.background) : look.background;
    e.push_back(FrameElement{layout.frame, look.background, frameOutline});
    if (layout.frame.picture)
        e.push_back(PictureElement{*layout.frame.picture, 0, look.pictogramInk});
    if (look.barOverPictogram && content.frame == FrameProhibition)
        e.push_back(BarElement{layout.frame.bar, look.background, frameOutline});
    e.push_back(FillElement{parts.arrow, look.background, outline(look.background)});
    if (side > 0)
        e.push_back(PolygonElement{arrowCorners(parts.arrow, content.arrow), safetyContrastColour(look.background)});

    // Down each side its square's column (white beside squares that stand in the middle, one
    // colour where the square is: the arrow's always, the symbol's without a frame), the white
    // strip and the band; along the top the squares and the strip between them, along the bottom
    // the band.
    const Rect& sign = place.sign;
    const std::optional<Color> symbolColour =
        content.frame == FrameNone ? std::optional<Color>(look.background) : std::nullopt;
    const auto squareColour = [&](const Rect& square) {
        return square == parts.symbol ? symbolColour : std::optional<Color>(look.background);
    };
    const Rect& leftSquare = parts.symbol.left < parts.arrow.left ? parts.symbol : parts.arrow;
    const Rect& rightSquare = parts.symbol.left < parts.arrow.left ? parts.arrow : parts.symbol;
    const auto down = [&](const Rect& square, bool touches) {
        return std::vector<EdgeRun>{
            {sign.top, square.bottom, touches ? squareColour(square) : std::optional<Color>(kWhite)},
            {square.bottom, parts.band.top, kWhite},
            {parts.band.top, sign.bottom, band.background}};
    };
    std::vector<EdgeRun> top;
    if (leftSquare.left > sign.left)
        top.push_back({sign.left, leftSquare.left, kWhite});
    top.push_back({leftSquare.left, leftSquare.right, squareColour(leftSquare)});
    top.push_back({leftSquare.right, rightSquare.left, kWhite});
    top.push_back({rightSquare.left, rightSquare.right, squareColour(rightSquare)});
    if (rightSquare.right < sign.right)
        top.push_back({rightSquare.right, sign.right, kWhite});
    layout.edges = {down(leftSquare, leftSquare.left == sign.left),
                    down(rightSquare, rightSquare.right == sign.right),
                    top,
                    {{sign.left, sign.right, band.background}}};
    // Above the band the squares' rows are white where nothing is drawn.
    layout.rowsLeftWhite = parts.band.top;
    return layout;
}
