#pragma once
// The safety colours of the international standard for safety colours and safety signs, named
// there by their RAL numbers; these are the sRGB values commonly published for those RAL colours
// (screen approximations: print uses the RAL or CMYK values). The standard look draws a sign
// with them, and with the contrast colour each takes.

#include "pixels/Color.h"
#include "sign/SignLayout.h"

#include <optional>

constexpr Color kSafetyRed = makeColor(0x9B, 0x24, 0x23);    // RAL 3001 signal red: prohibition, fire
constexpr Color kSafetyYellow = makeColor(0xF9, 0xA8, 0x00); // RAL 1003 signal yellow: warning
constexpr Color kSafetyBlue = makeColor(0x00, 0x53, 0x87);   // RAL 5005 signal blue: mandatory action
constexpr Color kSafetyGreen = makeColor(0x23, 0x7F, 0x52);  // RAL 6032 signal green: safe condition
constexpr Color kSafetyOrange = makeColor(0xD0, 0x5D, 0x29); // RAL 2010 signal orange: medium risk
constexpr Color kSafetyWhite = makeColor(0xEC, 0xEC, 0xE7);  // RAL 9003 signal white
constexpr Color kSafetyBlack = makeColor(0x2B, 0x2B, 0x2C);  // RAL 9004 signal black

// The safety colour a colour of the background list stands for; any other colour is kept as
// chosen. White stays the paper's white.
Color safetyBackground(Color background);

// The symbol and text colour that reads on `background`: white or black, whichever has the
// larger contrast ratio with it (white on red, blue and green, black on yellow, orange and white).
Color safetyContrastColour(Color background);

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
