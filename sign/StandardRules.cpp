#include "sign/StandardRules.h"

#include "document/Backgrounds.h"
#include "sign/SafetyColours.h"

#include <QColor>
#include <QLocale>
#include <cmath>

SafetyHue safetyHueOf(Color background)
{
    const QColor q(colorRed(background), colorGreen(background), colorBlue(background));
    if (q.hsvSaturation() < 40)
        return q.value() > 200 ? SafetyHue::White : SafetyHue::Other;
    if (q.value() < 60)
        return SafetyHue::Other;
    const int hue = q.hsvHue();
    if (hue <= 12 || hue >= 340)
        return SafetyHue::Red;
    if (hue <= 33)
        return SafetyHue::Orange;
    if (hue <= 70)
        return SafetyHue::Yellow;
    if (hue >= 90 && hue <= 170)
        return SafetyHue::Green;
    if (hue >= 190 && hue <= 250)
        return SafetyHue::Blue;
    return SafetyHue::Other;
}

SafetyHue hueOfFrame(FrameStyle frame)
{
    switch (frame) {
    case FrameProhibition:
        return SafetyHue::Red;
    case FrameMandatory:
        return SafetyHue::Blue;
    case FrameWarning:
        return SafetyHue::Yellow;
    case FrameNone:
        break;
    }
    return SafetyHue::Other;
}

SignFamily familyOfSign(FrameStyle frame, Color background)
{
    switch (frame) {
    case FrameProhibition:
        return SignFamily::Prohibition;
    case FrameMandatory:
        return SignFamily::Mandatory;
    case FrameWarning:
        return SignFamily::Warning;
    case FrameNone:
        break;
    }
    switch (safetyHueOf(background)) {
    case SafetyHue::Green:
        return SignFamily::Rescue;
    case SafetyHue::Red:
        return SignFamily::Fire;
    default:
        return SignFamily::Information;
    }
}

std::optional<SignFamily> familyOfCatalogueKey(const QString& key)
{
    static const std::pair<const char*, SignFamily> kKeys[] = {
        {"zakazove", SignFamily::Prohibition}, {"vystrazne", SignFamily::Warning},
        {"prikazove", SignFamily::Mandatory},  {"zachranne", SignFamily::Rescue},
        {"pozarni", SignFamily::Fire},         {"informacni", SignFamily::Information},
    };
    for (const auto& [name, family] : kKeys)
        if (key == QLatin1String(name))
            return family;
    return std::nullopt;
}

QString familyName(SignFamily family)
{
    switch (family) {
    case SignFamily::Prohibition:
        return QStringLiteral("značka zákazu");
    case SignFamily::Warning:
        return QStringLiteral("výstražná značka");
    case SignFamily::Mandatory:
        return QStringLiteral("značka příkazu");
    case SignFamily::Rescue:
        return QStringLiteral("záchranná značka");
    case SignFamily::Fire:
        return QStringLiteral("značka požární ochrany");
    case SignFamily::Information:
        return QStringLiteral("informační tabulka");
    }
    return {};
}

FrameStyle frameOfFamily(SignFamily family)
{
    switch (family) {
    case SignFamily::Prohibition:
        return FrameProhibition;
    case SignFamily::Warning:
        return FrameWarning;
    case SignFamily::Mandatory:
        return FrameMandatory;
    default:
        return FrameNone;
    }
}

Color backgroundOfFamily(SignFamily family)
{
    // "Červená", "Žlutá", "Modrá", "Zelená" of the background list; information signs stay blue.
    switch (family) {
    case SignFamily::Prohibition:
    case SignFamily::Fire:
        return backgroundOfItem(1);
    case SignFamily::Warning:
        return backgroundOfItem(3);
    case SignFamily::Mandatory:
    case SignFamily::Information:
        return backgroundOfItem(4);
    case SignFamily::Rescue:
        return backgroundOfItem(5);
    }
    return kWhite;
}

double distanceFactor(SignFamily family, SignLighting lighting)
{
    switch (family) {
    case SignFamily::Prohibition:
    case SignFamily::Warning:
    case SignFamily::Mandatory:
        return kSafetySignDistanceFactor;
    default:
        return lighting == SignLighting::Internal ? kInternallyLitDistanceFactor : kRescueSignDistanceFactor;
    }
}

double symbolHeight(FrameStyle frame, double signWidth)
{
    // The discs and the square are the sign's width across; the triangle's base is too.
    return frame == FrameWarning ? kTriangleHeightFactor * signWidth : signWidth;
}

double signWidthForDistanceMm(FrameStyle frame, SignFamily family, SignLighting lighting, double distanceM)
{
    const double h = distanceM * 1000.0 / distanceFactor(family, lighting);
    return h / symbolHeight(frame, 1.0);
}

double symbolReadingDistanceM(FrameStyle frame, SignFamily family, SignLighting lighting, double signWidthMm)
{
    return symbolHeight(frame, signWidthMm) * distanceFactor(family, lighting) / 1000.0;
}

double letterHeightForDistanceMm(double distanceM) { return distanceM * 1000.0 / kTextDistanceFactor; }

double textReadingDistanceM(double letterHeightMm) { return letterHeightMm * kTextDistanceFactor / 1000.0; }

std::optional<double> leastSafetyColourShare(SignFamily family)
{
    switch (family) {
    case SignFamily::Prohibition:
        return 0.35;
    case SignFamily::Information:
        return std::nullopt;
    default:
        return 0.50;
    }
}

QString metresText(double metres)
{
    // Rounded down, as far as the sign surely reads: whole metres from 10 m up, tenths below them.
    const double shown = metres >= 10 ? std::floor(metres + 1e-9) : std::floor(metres * 10 + 1e-9) / 10;
    const bool whole = shown == std::floor(shown);
    return QLocale(QLocale::Czech).toString(shown, 'f', whole ? 0 : 1) + QStringLiteral(" m");
}
