#pragma once
// The colours of a sign's text panel (the portrait sign's band, the combination sign's panel, the
// text plate): in the sign's colour with its text colour, the safety colour with its contrast
// colour under the standard look; or white with black text, as a supplementary sign may be
// beside a sign of any colour.

#include <QStringList>

enum class TextPanel { SignColour = 0, White = 1 };

// The names sign files and the tool give them, in the enum's order.
QStringList textPanelNames();
// Their Czech names, in the same order (the window's menu).
QStringList textPanelLabels();
