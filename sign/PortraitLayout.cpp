// Today's sign: the square with its frame and pictogram, a white strip, and the band of text below.
#include "sign/SafetyColours.h"
#include "sign/SignLayout.h"

template <>
SignLayout layOut<SignLayoutKind::Portrait>(const SignContent& content, PixelSize picture, const SignTarget& target,
                                            const TextMeasure& measure)
{
    SignLayout layout;
    layout.mode = target.mode;
    // The preview has its lengths at its scale and its text in its 100-pixel band; an export
    // centres the text in the rest of the target below the square, and lays out the pictogram
    // fitted to the square as its pictogram is made.
    const bool preview = target.mode == SignMode::Preview;
    const auto scaled = [&](int length) { return preview ? scaledLength(length, target.scale) : length; };
    const int W = scaled(target.width);
    const int H = scaled(target.height);
    const int bandTop = W + scaled(kStripHeight);
    const int textBandHeight = preview ? scaled(kPreviewBandHeight) : H - W;
    const TextArea textArea{W, bandTop, textBandHeight, H};
    const PixelSize laidOut = preview ? picture : fitLongerSide(picture.width, picture.height, W);
    layout.width = W;
    layout.height = H;
    layout.square = {0, 0, W, W};
    layout.strip = {0, W, W, bandTop};
    layout.band = {0, bandTop, W, bandTop + H};
    // The text is fitted in the band of the preview's sign, as every output draws it.
    layout.text = layOutSignText(content, kPreviewTextArea, target, textArea, measure);
    layout.frame = frameGeometry(content.frame, W, laidOut.width, laidOut.height, content.sizePercent);

    // The elements in the order drawn: the white base of the preview, the band, the text, the
    // frame, the pictogram, and the prohibition's bar over it where the look asks for it.
    const SignLook look = signLook(content.frame, content.background, content.textColor, content.standardLook);
    const PanelColours band = textPanelColours(look, content.textPanel);
    const auto outline = [&](Color c) { return preview ? outlineColor(c) : c; };
    std::vector<SignElement>& e = layout.elements;
    if (preview)
        e.push_back(FillElement{{0, 0, W, H}, kWhite, std::nullopt});
    e.push_back(FillElement{layout.band, band.background,
                            preview ? std::optional<Color>(outline(band.background)) : std::nullopt});
    e.push_back(textElement(textArea, layout.text, band.text, band.background));
    e.push_back(FrameElement{layout.frame, look.background, outline(look.background)});
    if (layout.frame.picture)
        e.push_back(PictureElement{*layout.frame.picture, 0, look.pictogramInk});
    if (look.barOverPictogram && content.frame == FrameProhibition)
        e.push_back(BarElement{layout.frame.bar, look.background, outline(look.background)});
    // Down the edges: the square (one colour without a frame), the white strip, the band.
    layout.edges =
        edgesDownBothSides({{0, W, content.frame == FrameNone ? std::optional<Color>(look.background) : std::nullopt},
                            {W, bandTop, kWhite},
                            {bandTop, bandTop + H, band.background}},
                           {0, 0, W, H});
    // Above the band the square and the strip are white where nothing is drawn.
    layout.rowsLeftWhite = layout.band.top;
    return layout;
}
