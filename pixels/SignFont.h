#pragma once
// The text's font as both canvases keep it: the family that really draws for the face asked for,
// the size in points at 96 pixels per inch held as whole pixels, and its metrics, measured once
// for each font.

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <optional>

class SignFont {
public:
    // Each returns true when the font that draws changed, so that a canvas can drop whatever it
    // measured or laid out with the old one.
    bool setName(const QString& name);
    // A size of 0 or less draws no text.
    bool setPoints(int points);

    const QString& name() const { return name_; }
    int points() const { return points_; }
    bool drawsText() const { return points_ > 0; }
    // The face that really draws, after substitution of a missing one.
    const QFont& font() const { return font_; }
    const QFontMetrics& metrics() const;

private:
    QString name_;
    int points_ = 8;
    QFont font_;
    mutable std::optional<QFontMetrics> metrics_;
};

// The family that draws for a requested face: "Arial black" and other faces missing on this
// machine fall back to a heavy sans with full Czech coverage.
QString resolveFontFamily(const QString& requested);
// Points at 96 pixels per inch to pixels, halves away from zero.
int pointsToPixels(int points);
