#pragma once
// The rules safety signs are sized and coloured by, as numbers: the families of signs, the distance
// factor that gives a sign's size from the distance it is read at, the letter height of text for
// that distance, and the contrast of two colours. Pure functions, no drawing.
//
// Sources: the size from distance h = L / Z and its factors as DIN 4844-1 and ASR A1.3 give them
// (ČSN ISO 3864-1 gives the same relation); EN 1838 for escape signs lit from inside; the shares of
// the safety colour from the EU directive 92/58/EEC (in Czech law NV 375/2017 Sb.).

#include "document/PrintSetup.h"
#include "pixels/Color.h"
#include "sign/SafetyColours.h"
#include "sign/SignLayout.h"

#include <QString>
#include <optional>

enum class SignFamily { Prohibition, Warning, Mandatory, Rescue, Fire, Information };

// How the sign is lit (SignLighting, with the page setup): only escape, fire and information signs
// read further lit from inside.

// The safety colour a background stands for, by its hue: the background list's colours, the
// standard's and colours near them.
enum class SafetyHue { Red, Orange, Yellow, Green, Blue, White, Other };
SafetyHue safetyHueOf(Color background);
// The hue a frame's family is coloured in; Other for a sign without a frame.
SafetyHue hueOfFrame(FrameStyle frame);

// The family a sign's frame and background make: the three frames their own; a sign without a frame
// is a rescue sign on green, a fire sign on red and an information sign on anything else.
SignFamily familyOfSign(FrameStyle frame, Color background);
// The family of a catalogue's family key ("zakazove", "vystrazne", …); none for another key.
std::optional<SignFamily> familyOfCatalogueKey(const QString& key);
// "značka zákazu", "výstražná značka", … as a finding names the family.
QString familyName(SignFamily family);
// The frame and the background list's colour that sign of the family is made with.
FrameStyle frameOfFamily(SignFamily family);
Color backgroundOfFamily(SignFamily family);

// Z: the sign's height h (a disc's diameter, a rectangle's height, 0.817 x a triangle's base) times
// Z is the furthest distance it is recognised from.
constexpr double kSafetySignDistanceFactor = 40;     // prohibition, warning, mandatory
constexpr double kRescueSignDistanceFactor = 100;    // rescue, fire, information; lit from outside
constexpr double kInternallyLitDistanceFactor = 200; // rescue, fire, information lit from inside
// Letters of height h are read from h x 300.
constexpr double kTextDistanceFactor = 300;
// The height that counts for a warning triangle, as a share of its base.
constexpr double kTriangleHeightFactor = 0.817;

double distanceFactor(SignFamily family, SignLighting lighting);
// The length h of the symbol of a sign `signWidth` wide in its frame (the square is the sign's width).
double symbolHeight(FrameStyle frame, double signWidth);

// The width in millimetres a sign needs to be recognised from `distanceM` metres, and the distance
// in metres a sign of `signWidthMm` is recognised from.
double signWidthForDistanceMm(FrameStyle frame, SignFamily family, SignLighting lighting, double distanceM);
double symbolReadingDistanceM(FrameStyle frame, SignFamily family, SignLighting lighting, double signWidthMm);
// The letter height text needs for `distanceM`, and the distance letters of `heightMm` read from.
double letterHeightForDistanceMm(double distanceM);
double textReadingDistanceM(double letterHeightMm);

// The least share of the sign's area its safety colour takes: 35 % of a prohibition sign's disc
// (the red ring and bar), 50 % of the others; none for information signs, which have no such rule.
std::optional<double> leastSafetyColourShare(SignFamily family);

// The contrast of two colours is contrastRatio (sign/SafetyColours.h).
// Text and symbols are read on a ground with this contrast ratio at the least.
constexpr double kLeastContrastRatio = 3.0;

// A length in metres as a finding says it: "18 m", "2,5 m", "0,4 m".
QString metresText(double metres);
