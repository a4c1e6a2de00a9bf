// A symbol-only sticker: the square with its frame and pictogram, the whole sign, without text.
#include "sign/SafetyColours.h"
#include "sign/SignLayout.h"

template <>
SignLayout layOut<SignLayoutKind::SymbolOnly>(const SignContent& content, PixelSize picture, const SignTarget& target,
                                              const TextMeasure&)
{
    const SignPlace place = placeSign(target, SignLayoutKind::SymbolOnly);
    const bool preview = place.preview;
    const Rect& sign = place.sign;
    const int side = std::min(sign.width(), sign.height());
    const int left = sign.left + (sign.width() - side) / 2;
    const int top = sign.top + (sign.height() - side) / 2;

    SignLayout layout;
    layout.mode = target.mode;
    layout.width = place.frameWidth;
    layout.height = place.frameHeight;
    layout.square = {left, top, left + side, top + side};
    layout.strip = {left, top + side, left + side, top + side};
    layout.band = layout.strip;
    layout.text.fits = true;
    const PixelSize laidOut = preview ? picture : fitLongerSide(picture.width, picture.height, side);
    layout.frame =
        movedFrame(frameGeometry(content.frame, side, laidOut.width, laidOut.height, content.sizePercent), left, top);

    const SignLook look = signLook(content.frame, content.background, content.textColor, content.standardLook);
    const auto outline = [&](Color c) { return preview ? outlineColor(c) : c; };
    std::vector<SignElement>& e = layout.elements;
    if (preview)
        e.push_back(FillElement{{0, 0, layout.width, layout.height}, kWhite, std::nullopt});
    e.push_back(FrameElement{layout.frame, look.background, outline(look.background)});
    if (layout.frame.picture)
        e.push_back(PictureElement{*layout.frame.picture, 0, look.pictogramInk});
    if (look.barOverPictogram && content.frame == FrameProhibition)
        e.push_back(BarElement{layout.frame.bar, look.background, outline(look.background)});
    // One colour down the edges only without a frame filling the sign's height.
    const bool filled = content.frame == FrameNone && side == sign.height() && side == sign.width();
    layout.edges = edgesDownBothSides(
        {{sign.top, sign.bottom, filled ? std::optional<Color>(look.background) : std::nullopt}}, sign);
    layout.rowsLeftWhite = sign.bottom;
    return layout;
}
