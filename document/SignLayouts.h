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
// Escape: an escape or fire sign, its square beside a square of the same colour with the direction
// arrow (document/ArrowDirections.h), and the text band below both.
// The numbers are kept for good; the table finds a kind's row by searching it.
enum class SignLayoutKind { Portrait = 0, Landscape = 1, TextOnly = 2, SymbolOnly = 3, MultiSymbol = 4, Escape = 5 };

struct SignLayoutInfo {
    SignLayoutKind kind;
    const char* key;   // in sign files: "na-vysku"
    const char* label; // Czech: "Na výšku"
    // The sign's width to its height, as whole numbers (the preview's 246 x 347 for portrait).
    int proportionWidth;
    int proportionHeight;
};

inline constexpr std::array<SignLayoutInfo, 6> kSignLayouts = {{
    {SignLayoutKind::Portrait, "na-vysku", "Na výšku", 246, 347},
    {SignLayoutKind::Landscape, "na-sirku", "Na šířku", 2, 1},
    {SignLayoutKind::TextOnly, "jen-text", "Jen text", 2, 1},
    {SignLayoutKind::SymbolOnly, "jen-symbol", "Jen symbol", 1, 1},
    // The A series' sheet on its side, as such notices are sold.
    {SignLayoutKind::MultiSymbol, "vice-symbolu", "Více symbolů", 297, 210},
    {SignLayoutKind::Escape, "unikova-cesta", "Úniková cesta", 4, 3},
}};

// The symbols of a sign of several: at least two, at most one a picture the sign can hold.
constexpr int kMinSymbols = 2;
constexpr int kMaxSymbols = 4;

// The row of the table a layout has; a kind the table lacks is the first row's.
constexpr size_t signLayoutRow(SignLayoutKind kind)
{
    for (size_t i = 0; i < kSignLayouts.size(); ++i)
        if (kSignLayouts[i].kind == kind)
            return i;
    return 0;
}

constexpr const SignLayoutInfo& signLayoutInfo(SignLayoutKind kind) { return kSignLayouts[signLayoutRow(kind)]; }

// The layout of a row of the table; a row past its end is the first.
constexpr SignLayoutKind signLayoutOfRow(long long row)
{
    return kSignLayouts[row >= 0 && static_cast<size_t>(row) < kSignLayouts.size() ? static_cast<size_t>(row) : 0].kind;
}

// The layouts' names in sign files, in the table's order.
QStringList signLayoutNames();
// Their Czech names, in the same order (the window's list).
QStringList signLayoutLabels();
