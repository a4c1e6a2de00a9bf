#pragma once
// The sign's backgrounds and frames in one table each: the key sign files and the tool call each,
// the label the window lists, its colour, the safety colour the standard look draws it in, and the
// family of signs it makes. The window's background list, the frame choice, the tool's names, the
// standard look and the ready-made signs' families all read these tables, by the list's items.

#include "document/FrameStyle.h"
#include "pixels/Color.h"

#include <QStringList>
#include <array>
#include <optional>

// The safety colours of the international standard for safety colours and safety signs, named
// there by their RAL numbers; these are the sRGB values commonly published for those RAL colours
// (screen approximations: print uses the RAL or CMYK values).
constexpr Color kSafetyRed = makeColor(0x9B, 0x24, 0x23);    // RAL 3001 signal red: prohibition, fire
constexpr Color kSafetyYellow = makeColor(0xF9, 0xA8, 0x00); // RAL 1003 signal yellow: warning
constexpr Color kSafetyBlue = makeColor(0x00, 0x53, 0x87);   // RAL 5005 signal blue: mandatory action
constexpr Color kSafetyGreen = makeColor(0x23, 0x7F, 0x52);  // RAL 6032 signal green: safe condition
constexpr Color kSafetyOrange = makeColor(0xD0, 0x5D, 0x29); // RAL 2010 signal orange: medium risk
constexpr Color kSafetyWhite = makeColor(0xEC, 0xEC, 0xE7);  // RAL 9003 signal white
constexpr Color kSafetyBlack = makeColor(0x2B, 0x2B, 0x2C);  // RAL 9004 signal black

// The families of signs, as the gallery groups ready-made signs.
enum class TemplateFamily { Prohibition, Warning, Mandatory, Escape, Fire, Information };

struct BackgroundChoice {
    const char* key;   // the tool's name: "cervena"
    const char* label; // the window's list: "Červená"
    Color colour;
    Color safety;          // as the standard look draws it (white stays the paper's white)
    TemplateFamily family; // of a sign without a frame on this background
};

// The window's background list, by item: "Bílá", "Červená", "Oranžová", "Žlutá", "Modrá", "Zelená".
inline constexpr std::array<BackgroundChoice, 6> kBackgroundChoices = {{
    {"bila", "Bílá", Color{0xFFFFFF}, kWhite, TemplateFamily::Information},
    {"cervena", "Červená", Color{0x0000F2}, kSafetyRed, TemplateFamily::Fire},
    {"oranzova", "Oranžová", Color{0x327CFF}, kSafetyOrange, TemplateFamily::Information},
    {"zluta", "Žlutá", Color{0x00FFFF}, kSafetyYellow, TemplateFamily::Information},
    {"modra", "Modrá", Color{0xFF0000}, kSafetyBlue, TemplateFamily::Information},
    {"zelena", "Zelená", Color{0x408040}, kSafetyGreen, TemplateFamily::Escape},
}};

// The item after the colours, "Jiná...", which asks for any colour.
constexpr int kOtherBackgroundItem = static_cast<int>(kBackgroundChoices.size());

struct FrameChoice {
    FrameStyle style;
    const char* key;    // sign files and the tool: "zakaz"
    const char* label;  // the frame choice: "Zákaz"
    int backgroundItem; // the background the frame brings, as an item of the list
    // The family of a sign with this frame; none: the background's.
    std::optional<TemplateFamily> family;
};

// The frame choice, in FrameStyle's order.
inline constexpr std::array<FrameChoice, 4> kFrameChoices = {{
    {FrameNone, "bez-ramecku", "Bez rámečku", 5, std::nullopt},
    {FrameProhibition, "zakaz", "Zákaz", 1, TemplateFamily::Prohibition},
    {FrameMandatory, "prikaz", "Příkaz", 4, TemplateFamily::Mandatory},
    {FrameWarning, "vystraha", "Výstraha", 3, TemplateFamily::Warning},
}};

// The list item of a colour, or -1 when the list has no item of it.
constexpr int itemOfBackground(Color color)
{
    for (int i = 0; i < kOtherBackgroundItem; ++i)
        if (kBackgroundChoices[static_cast<size_t>(i)].colour == color)
            return i;
    return -1;
}

// The colour of a list item; any other index (no item) is white.
constexpr Color backgroundOfItem(int index)
{
    return index >= 0 && index < kOtherBackgroundItem ? kBackgroundChoices[static_cast<size_t>(index)].colour : kWhite;
}

constexpr const FrameChoice& frameChoice(FrameStyle frame) { return kFrameChoices[static_cast<size_t>(frame) & 3]; }

// The list item each frame style selects: "Zelená", "Červená", "Modrá", "Žlutá".
constexpr int frameBackgroundItem(FrameStyle frame) { return frameChoice(frame).backgroundItem; }
constexpr Color frameBackground(FrameStyle frame) { return backgroundOfItem(frameBackgroundItem(frame)); }

// The family a sign belongs to by its frame and background: the prohibition, warning and
// mandatory frames by their own; without a frame, the background's (green escape, red fire, the
// rest information; a colour off the list information).
constexpr TemplateFamily signFamily(FrameStyle frame, Color background)
{
    if (const std::optional<TemplateFamily> own = frameChoice(frame).family)
        return *own;
    const int item = itemOfBackground(background);
    return item < 0 ? TemplateFamily::Information : kBackgroundChoices[static_cast<size_t>(item)].family;
}

// The item of a background's key ("cervena"); none for any other text.
std::optional<int> backgroundItemOfKey(const QString& key);

// The columns of the tables, in their order.
QStringList backgroundKeys();
QStringList backgroundLabels();
QStringList frameNames(); // "bez-ramecku", "zakaz", "prikaz", "vystraha"
QStringList frameLabels();
