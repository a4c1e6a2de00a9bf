#pragma once
// The window's face and the text box the sign's lines come from, shared with the tools so that
// a text wraps into the same lines with or without the window.

#include <QFont>

// The window's face ("MS Sans Serif", drawn here by a face with Arial's metrics) at a height in
// pixels.
QFont windowFace(int pixelHeight);

// The face of the text box and the width its lines wrap at (its 249-pixel field less the frame,
// the document margins and the cursor).
QFont textBoxFont();
constexpr double kTextBoxWrapWidth = 238;
