// The combination sign: the square with its frame and pictogram at the left, a white strip, and
// the text panel in the sign's colour filling the rest to the right, the text centred in it.
#include "sign/SafetyColours.h"
#include "sign/SignLayout.h"

namespace {

// The square's side, the panel and its text area on a sign of w x h at (left, top).
struct LandscapeParts {
    Rect square;
    Rect strip;
    Rect panel;
    TextArea text; // across the panel
};

LandscapeParts landscapeParts(const Rect& sign, int strip)
{
    LandscapeParts p;
    const int w = sign.width();
    const int h = sign.height();
    const int side = std::min(h, w / 2);
    const int squareTop = sign.top + (h - side) / 2;
    p.square = {sign.left, squareTop, sign.left + side, squareTop + side};
    p.strip = {sign.left + side, sign.top, std::min(sign.right, sign.left + side + strip), sign.bottom};
    p.panel = {p.strip.right, sign.top, sign.right, sign.bottom};
    p.text = {p.panel.width(), sign.top, h, sign.bottom, p.panel.left};
    return p;
}

} // namespace

template <>
SignLayout layOut<SignLayoutKind::Landscape>(const SignContent& content, PixelSize picture, const SignTarget& target,
                                             const TextMeasure& measure)
{
    const SignPlace place = placeSign(target, SignLayoutKind::Landscape);
    const bool preview = place.preview;
    const double scale = preview ? target.scale : 1.0;
    const int strip = preview ? scaledLength(kStripHeight, scale) : kStripHeight;
    const LandscapeParts parts = landscapeParts(place.sign, strip);

    // The text is fitted in the panel of the preview's own sign, as every output draws it.
    const LandscapeParts previewParts =
        landscapeParts(placeSign(previewTarget(), SignLayoutKind::Landscape).sign, kStripHeight);

    SignLayout layout;
    layout.mode = target.mode;
    layout.width = place.frameWidth;
    layout.height = place.frameHeight;
    layout.square = parts.square;
    layout.strip = parts.strip;
    layout.band = parts.panel;
    layout.text = layOutSignText(content, previewParts.text, target, parts.text, measure);
    const int side = parts.square.width();
    const PixelSize laidOut = preview ? picture : fitLongerSide(picture.width, picture.height, side);
    layout.frame = movedFrame(frameGeometry(content.frame, side, laidOut.width, laidOut.height, content.sizePercent),
                              parts.square.left, parts.square.top);

    const SignLook look = signLook(content.frame, content.background, content.textColor, content.standardLook);
    const PanelColours panel = textPanelColours(look, content.textPanel);
    const auto outline = [&](Color c) { return preview ? outlineColor(c) : c; };
    std::vector<SignElement>& e = layout.elements;
    if (preview) {
        // The frame white, and the sign's carrier outlined in it so its proportion shows.
        e.push_back(FillElement{{0, 0, layout.width, layout.height}, kWhite, std::nullopt});
        e.push_back(FillElement{place.sign, kWhite, kBlack});
    }
    e.push_back(FillElement{parts.panel, panel.background,
                            preview ? std::optional<Color>(outline(panel.background)) : std::nullopt});
    e.push_back(textElement(parts.text, layout.text, panel.text, panel.background));
    e.push_back(FrameElement{layout.frame, look.background, outline(look.background)});
    if (layout.frame.picture)
        e.push_back(PictureElement{*layout.frame.picture, 0, look.pictogramInk});
    if (look.barOverPictogram && content.frame == FrameProhibition)
        e.push_back(BarElement{layout.frame.bar, look.background, outline(look.background)});

    // The left edge is the square's column, white around a square shorter than the sign; the right
    // edge the panel's; the top and the bottom the square's, the strip's and the panel's in turn.
    const Rect& sign = place.sign;
    const Rect& square = parts.square;
    const std::optional<Color> squareColour =
        content.frame == FrameNone ? std::optional<Color>(look.background) : std::nullopt;
    const auto squareEdge = [&](bool touches) { return touches ? squareColour : std::optional<Color>(kWhite); };
    std::vector<EdgeRun> left;
    if (square.top > sign.top)
        left.push_back({sign.top, square.top, kWhite});
    left.push_back({square.top, square.bottom, squareColour});
    if (square.bottom < sign.bottom)
        left.push_back({square.bottom, sign.bottom, kWhite});
    const std::optional<Color> rightColour =
        parts.panel.width() > 0 ? std::optional<Color>(panel.background) : squareColour;
    const auto across = [&](bool touches) {
        std::vector<EdgeRun> runs{{sign.left, square.right, squareEdge(touches)}};
        if (parts.strip.width() > 0)
            runs.push_back({parts.strip.left, parts.strip.right, kWhite});
        if (parts.panel.width() > 0)
            runs.push_back({parts.panel.left, parts.panel.right, panel.background});
        return runs;
    };
    layout.edges = {left,
                    {{sign.top, sign.bottom, rightColour}},
                    across(square.top == sign.top),
                    across(square.bottom == sign.bottom)};
    // The square's column is white where its frame leaves it, all the way down.
    layout.rowsLeftWhite = place.sign.bottom;
    return layout;
}
