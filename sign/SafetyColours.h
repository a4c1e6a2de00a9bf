#pragma once
// The standard look: a sign drawn in the safety colours (document/Backgrounds.h), and with the
// contrast colour each takes.

#include "document/Backgrounds.h"
#include "document/FrameStyle.h"
#include "document/TextPanel.h"
#include "pixels/Color.h"

#include <optional>

// The safety colour a colour of the background list stands for; any other colour is kept as
// chosen. White stays the paper's white.
Color safetyBackground(Color background);

// The symbol and text colour that reads on `background`: white or black, whichever has the
// larger contrast ratio with it (white on red, blue and green, black on yellow, orange and white).
Color safetyContrastColour(Color background);

// The contrast ratio of two colours from their relative luminance, 1 to 21.
double contrastRatio(Color a, Color b);

// The colours a sign is drawn in. Without the standard look, those composed; with it, the
// background made its safety colour, the text in its contrast colour, the pictogram's ink white
// where the pictogram lies on a colour that takes white (not inside the prohibition's white disc)
// and the prohibition's bar drawn over the pictogram.
struct SignLook {
    Color background = kWhite;
    Color textColor = kBlack;
    std::optional<Color> pictogramInk; // none: the pictogram as it is
    bool barOverPictogram = false;
};
SignLook signLook(FrameStyle frame, Color background, Color textColor, bool standard);

// The text panel's fill and its text's colour: the look's background and text colour, or white
// with black text.
struct PanelColours {
    Color background = kWhite;
    Color text = kBlack;
};
PanelColours textPanelColours(const SignLook& look, TextPanel panel);
