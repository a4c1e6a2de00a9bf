#pragma once
// Drawing the sign from its layout: its elements one after another, on the bitmap canvas or the
// vector surface alike. The layout (SignLayout.h) has found every number and colour before.

#include "document/SignRanges.h"
#include "pixels/Bitmap.h"
#include "pixels/Canvas.h"
#include "pixels/SignSurface.h"
#include "sign/SafetyColours.h"
#include "sign/SignLayout.h"

#include <span>
#include <variant>

// The colours of the content (signLook).
SignLook signLookOf(const SignContent& content);

// The whole sign as laid out, its elements in order, on a target that must start white in the
// rows the layout leaves white. `picture` is drawn into each picture box, whatever its own
// resolution.
void drawSign(SignSurface& surface, const SignLayout& layout, Bitmap& picture);
// The same with each picture box drawn from the picture it names, `pictures[i]`; a box naming
// none of them (beyond the list, or null) is left undrawn.
void drawSign(SignSurface& surface, const SignLayout& layout, std::span<Bitmap* const> pictures);

// The laid-out lines, each cell on the current brush, in the current face and colour, each line at
// its style's size (the surface at the block's size before).
void drawTextLines(SignSurface& surface, const TextBlock& text);

// The frame's shapes (the pictogram is drawn afterwards).
void drawFrame(SignSurface& surface, SignMode mode, const FrameGeometry& frame, Color background);

// A whole sign of `content` on `target`, laid out with the sign's font and `picture` as it is.
void renderSign(SignSurface& surface, const SignTarget& target, const SignContent& content, Bitmap& picture);
