#pragma once
// What an SVG file must be before Qt's SVG module may draw it: well-formed XML within the limits
// of PictureLoader.h, without references to other files or addresses and without entities that
// could grow into a huge text. Qt's module would follow a local file name in an <image>, expand
// one entity many thousands of times, and draw "use" chains of any length; it gets to see only
// files that passed this check.

#include <QByteArray>
#include <QString>

// The size the file states for itself, in CSS pixels; 0 where it states none.
struct SvgStatedSize {
    double width = 0;
    double height = 0;
    double viewBoxWidth = 0;
    double viewBoxHeight = 0;
};

// Throws PictureReadError, naming `displayName`, when the file breaks a rule.
SvgStatedSize checkSvgContent(const QByteArray& data, const QString& displayName);

// The picture's proportions from what it states: width and height where both are given, else
// what the view box adds to them. Empty (0 x 0) when it states neither.
struct SvgProportions {
    double width = 0;
    double height = 0;
};
SvgProportions svgProportions(const SvgStatedSize& stated);
