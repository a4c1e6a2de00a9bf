#pragma once
// The layouts a sign can have, in one table: the name sign files give each, its Czech name, and
// the proportion of its sign (the export's width and height are linked in it). A new layout is a
// row here and one file in sign/ that lays it out (layOut<its kind> in sign/SignLayout.h); the
// sign library finds that function by the row, and a row without it does not link.

#include <QString>
#include <QStringList>
#include <array>

// Portrait: today's sign, the square with its frame and pictogram above the band of text.
// Landscape: the combination sign, the square at the left and the text panel at its right.
// TextOnly: a text plate or supplementary sign, the text on its colour over the whole carrier.
// SymbolOnly: a sticker of the square alone, without text.
// MultiSymbol: two to four safety signs side by side, each in its own square, one band of text
// under them all (the sign's pictures, one a symbol).
enum class SignLayoutKind { Portrait = 0, Landscape = 1, TextOnly = 2, SymbolOnly = 3, MultiSymbol = 4 };

struct SignLayoutInfo {
    SignLayoutKind kind;
    const char* key;   // in sign files: "na-vysku"
    const char* label; // Czech: "Na výšku"
    // The sign's width to its height, as whole numbers (the preview's 246 x 347 for portrait).
    int proportionWidth;
    int proportionHeight;
};

inline constexpr std::array<SignLayoutInfo, 5> kSignLayouts = {{
    {SignLayoutKind::Portrait, "na-vysku", "Na výšku", 246, 347},
    {SignLayoutKind::Landscape, "na-sirku", "Na šířku", 2, 1},
    {SignLayoutKind::TextOnly, "jen-text", "Jen text", 2, 1},
    {SignLayoutKind::SymbolOnly, "jen-symbol", "Jen symbol", 1, 1},
    // The A series' sheet on its side, as such notices are sold.
    {SignLayoutKind::MultiSymbol, "vice-symbolu", "Více symbolů", 297, 210},
}};

// The symbols of a sign of several: at least two, at most one a picture the sign can hold.
constexpr int kMinSymbols = 2;
constexpr int kMaxSymbols = 4;

constexpr const SignLayoutInfo& signLayoutInfo(SignLayoutKind kind)
{
    return kSignLayouts[static_cast<size_t>(kind) < kSignLayouts.size() ? static_cast<size_t>(kind) : 0];
}

// The layouts' names in sign files, in the enum's order.
QStringList signLayoutNames();
// Their Czech names, in the same order (the window's list).
QStringList signLayoutLabels();
