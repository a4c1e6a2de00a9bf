#pragma once
// The lines of a text as a text box of a given width displays them: the user's line breaks and
// the box's own wraps at word boundaries (or anywhere in a word too long for the box).

#include <QFont>
#include <QString>
#include <QStringList>

// Each displayed line is one entry; an empty line between others counts, an empty last line does
// not, and an empty text has no lines. Spaces at a wrap are not part of the line.
QStringList wrapTextLines(const QString& text, const QFont& font, double width);
