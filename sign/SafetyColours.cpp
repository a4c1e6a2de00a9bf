/*
 * Works out the colours of a sign from its frame, background and text colour. signLook either
 * passes the composed colours through or swaps the background for its safety colour and derives
 * the text and ink from that; textPanelColours then picks the panel's pair from the look.
 */
#include "sign/SafetyColours.h"

#include "document/Backgrounds.h"

#include <algorithm>
#include <cmath>

namespace {

// Relative luminance of an sRGB colour, as contrast ratios are worked out.
double luminance(Color c)
{
    const auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colorRed(c)) + 0.7152 * linear(colorGreen(c)) + 0.0722 * linear(colorBlue(c));
}

} // namespace

Color safetyBackground(Color background)
{
    const int item = itemOfBackground(background);
    return item < 0 ? background : kBackgroundChoices[static_cast<size_t>(item)].safety;
}

Color safetyContrastColour(Color background)
{
    // The ratios cross at a luminance of about 0.179: darker backgrounds take white, lighter ones
    // black, and a tie goes to white.
    const double l = luminance(background);
    const double onWhite = 1.05 / (l + 0.05);
    const double onBlack = (l + 0.05) / 0.05;
    return onWhite >= onBlack ? kWhite : kBlack;
}

double contrastRatio(Color a, Color b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

SignLook signLook(FrameStyle frame, Color background, Color textColor, bool standard)
{
    if (!standard)
        return {background, textColor, std::nullopt, false};
    SignLook look;
    look.background = safetyBackground(background);
    // The contrast is taken against the safety colour, not the chosen one, so the background must
    // be set first.
    look.textColor = safetyContrastColour(look.background);
    // The prohibition's pictogram lies on the white disc and stays as it is.
    if (frame != FrameProhibition && look.textColor == kWhite)
        look.pictogramInk = kWhite;
    look.barOverPictogram = frame == FrameProhibition;
    return look;
}

PanelColours textPanelColours(const SignLook& look, TextPanel panel)
{
    if (panel == TextPanel::White)
        return {kWhite, kBlack};
    return {look.background, look.textColor};
}
