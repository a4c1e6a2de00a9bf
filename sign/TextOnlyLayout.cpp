// A text plate or supplementary sign: the sign's colour over the whole carrier and its text
// centred on it, without a square or pictogram.
#include "sign/SafetyColours.h"
#include "sign/SignLayout.h"

template <>
SignLayout layOut<SignLayoutKind::TextOnly>(const SignContent& content, PixelSize, const SignTarget& target,
                                            const TextMeasure& measure)
{
    const SignPlace place = placeSign(target, SignLayoutKind::TextOnly);
    const bool preview = place.preview;
    const auto areaOf = [](const Rect& sign) {
        return TextArea{sign.width(), sign.top, sign.height(), sign.bottom, sign.left};
    };
    const TextArea area = areaOf(place.sign);

    SignLayout layout;
    layout.mode = target.mode;
    layout.width = place.frameWidth;
    layout.height = place.frameHeight;
    layout.square = {place.sign.left, place.sign.top, place.sign.left, place.sign.top};
    layout.strip = layout.square;
    layout.band = place.sign;
    layout.text = layOutSignText(content, areaOf(placeSign(previewTarget(), SignLayoutKind::TextOnly).sign), target,
                                 area, measure);
    layout.frame.style = FrameNone;

    // The colours as the portrait sign's band has them, whatever frame the sign names.
    const PanelColours look = textPanelColours(
        signLook(FrameNone, content.background, content.textColor, content.standardLook), content.textPanel);
    std::vector<SignElement>& e = layout.elements;
    if (preview)
        e.push_back(FillElement{{0, 0, layout.width, layout.height}, kWhite, std::nullopt});
    e.push_back(FillElement{place.sign, look.background,
                            preview ? std::optional<Color>(outlineColor(look.background)) : std::nullopt});
    e.push_back(textElement(area, layout.text, look.text, look.background));
    layout.edges = edgesDownBothSides({{place.sign.top, place.sign.bottom, look.background}}, place.sign);
    layout.rowsLeftWhite = 0;
    return layout;
}
