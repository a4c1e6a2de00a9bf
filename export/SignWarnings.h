#pragma once
// What the user is told about a sign that will not come out as it was composed, in the window and
// by the tool alike: the text band cut off by a height too small for the width, and characters the
// sign's font has no glyph for. Each is one Czech sentence; an empty one when all is well.

#include <QString>
#include <QStringList>

// A bitmap `width` x `height` pixels: its text band starts at width + 10, and a lower sign has
// none (nor, lower than its width, the bottom of its square).
QString bandCutWarning(int width, int height);

// The characters of `text` the sign's font cannot draw, each once; and the sentence naming them.
QString charactersTheSignCannotDraw(const QString& text);
QString missingCharactersWarning(const QString& text);
