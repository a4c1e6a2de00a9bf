#pragma once
// Drawing the sign from its layout: the white base and the text band, the text block, the frame
// and the pictogram, in that order. One sequence for every output; the layout (SignLayout.h)
// has found every number before.

#include "document/SignRanges.h"
#include "pixels/Bitmap.h"
#include "pixels/Canvas.h"
#include "pixels/SignSurface.h"
#include "sign/SafetyColours.h"
#include "sign/SignLayout.h"

// The colours of the content (signLook).
SignLook signLookOf(const SignContent& content);

// The whole sign as laid out: in the preview's mode on a white base with the band and the shapes
// outlined, in the export's on a target that must start white. `picture` is drawn into the
// frame's picture rectangle, whatever its own resolution.
void drawSign(SignSurface& surface, const SignLayout& layout, const SignLook& look, Bitmap& picture);

// The laid-out lines, each cell on the current brush, in the current font.
void drawTextLines(SignSurface& surface, const TextBlock& text);

// The frame's shapes (the pictogram is drawn afterwards).
void drawFrame(SignSurface& surface, SignMode mode, const FrameGeometry& frame, Color background);

// A whole sign of `content` on `target`, laid out with the sign's font and `picture` as it is.
void renderSign(SignSurface& surface, const SignTarget& target, const SignContent& content, Bitmap& picture);
