#pragma once
// The text's font as both canvases and the sign's layout keep it: the family that really draws
// for the face asked for, the size in points at 96 pixels per inch held as whole pixels, its
// metrics, measured once for each font, and the one measure of a line's width and height.

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QList>
#include <QString>
#include <optional>

// A line of text as the font lays it out on one line: its width in whole pixels, and, when asked
// for, its glyphs placed from the cell's top left.
struct LaidOutLine {
    int width = 0;
    QList<QGlyphRun> glyphs;
    QPointF origin; // where the glyph runs' own origin goes, from the cell's top left
};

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

    // The pixel size of a line in this font: every line is one line's height high, whatever its
    // text; both are 0 when the font draws no text.
    int lineWidth(const QString& text) const;
    int lineHeight() const;
    // The line laid out with its glyphs, for drawing it.
    LaidOutLine layOutLine(const QString& text) const;

private:
    QString name_;
    int points_ = 8;
    QFont font_;
    bool heavyByWeight_ = false; // the face is a family's heavy weight, not a family of its own
    mutable std::optional<QFontMetrics> metrics_;
};

// The face that draws for a requested one: "Arial black" and other faces missing on this
// machine fall back to a heavy sans with full Czech coverage. A weight above 0 is asked of the
// family where the heavy face is known only as the family's weight.
struct SignFontFace {
    QString family;
    int weight = 0;
};
SignFontFace resolveFontFace(const QString& requested);
// The characters of `text` that `font` has no glyph for, each once, in the order they come;
// spaces, line breaks and other controls are not drawn and never missing.
QString charactersMissingFrom(const QString& text, const QFont& font);

// Points at 96 pixels per inch to pixels, halves away from zero.
int pointsToPixels(int points);
