#pragma once
// How the sign's layout measures its text. Every output lays its lines out through one of these,
// and the one the program uses measures in the sign's own font (SignFont), as the surfaces then
// draw it; a test gives the layout lines of the sizes it needs.

#include "pixels/SignFont.h"

#include <QHash>
#include <QString>
#include <utility>

// The face the sign's text is drawn in.
inline const QString kSignFontName = QStringLiteral("Arial black");

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // At `points` (96 pixels per inch): the height of every line, and the width of one. Both are
    // 0 for a size of 0 or less, which draws no text.
    virtual int lineHeight(int points) const = 0;
    virtual int lineWidth(const QString& line, int points) const = 0;
};

// The sign's face, "Arial black" or what stands in for it. The widths it measured are kept (a few
// thousand lines' worth), so that a measure kept from render to render measures only the lines
// that changed.
class SignTextMeasure : public TextMeasure {
public:
    SignTextMeasure();
    int lineHeight(int points) const override;
    int lineWidth(const QString& line, int points) const override;

private:
    void setPoints(int points) const;

    mutable SignFont font_;
    mutable QHash<std::pair<int, QString>, int> kept_; // by the font's pixel size and the line
};
