#pragma once
// How the sign goes out to a printer or a print shop: the resolution written into bitmaps, the
// paper of PDF and print, bleed and crop marks, sheets of several signs, and an SVG's text as
// outlines.

#include <QSizeF>
#include <QString>
#include <QStringList>

constexpr int kDpiMin = 1;
constexpr int kDpiMax = 9600;
// The resolution of print, which a bitmap carries unless the user sets another.
constexpr int kDpiStart = 300;

// How a sign is lit: from outside (as most are), or from inside (an escape sign with its own lamp),
// which makes it read from further away.
enum class SignLighting { Normal, Internal };

// The paper of PDF and print. "Velikost tabelky" is a page of the sign's own size, as before
// there was a choice.
enum class Paper { SignSize, A0, A1, A2, A3, A4, A5, A6, A7, Letter };

constexpr int kMarginMaxMm = 100;
constexpr int kMarginStartMm = 10; // what an office printer leaves unprinted, with room to spare
constexpr int kBleedMaxMm = 20;
constexpr int kBleedStartMm = 3; // what print shops ask for
constexpr int kCopiesMax = 1000;
constexpr int kGapMaxMm = 100;
// The furthest a sign is sized for, in metres: beyond it the sign outgrows A0.
constexpr int kDistanceMaxM = 1000;

struct PrintSetup {
    int dpi = kDpiStart; // written into BMP, JPEG and PNG
    Paper paper = Paper::SignSize;
    bool landscape = false;
    int marginMm = kMarginStartMm; // on every side of the paper
    // On a paper: the sign as large as fits inside the margin, else at its size in millimetres.
    bool fitPaper = true;
    // For a print shop: the background runs `bleedMm` beyond the trimmed sign, with crop marks.
    bool cropMarks = false;
    int bleedMm = kBleedStartMm;
    // More than one: a sheet of that many copies at the sign's size, `gapMm` apart.
    int copies = 1;
    int gapMm = 0;
    // An SVG's text as the glyphs' outlines, so it looks the same where the font is missing.
    bool svgOutlines = false;
    // The distance the sign is to be read from, in metres (0: not said), and how it is lit; the
    // check of the standard measures its symbol and text against it. Sizing the sign for it may
    // round its width up to the next paper of the A series.
    int distanceM = 0;
    SignLighting lighting = SignLighting::Normal;
    bool roundToPaper = false;
    friend bool operator==(const PrintSetup&, const PrintSetup&) = default;
};

// The papers' names in sign files and options, in Paper's order: "tabelka", "a0" … "a7", "letter";
// and as the window shows them: "Velikost tabelky", "A0" … "A7", "Letter".
QStringList paperNames();
QStringList paperLabels();
// The lightings' names in sign files and options, in SignLighting's order: "zvenku", "zevnitr".
QStringList lightingNames();

// The paper's size in millimetres, turned for landscape. Not for Paper::SignSize.
QSizeF paperSizeMm(Paper paper, bool landscape);
