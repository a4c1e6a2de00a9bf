#include "sign/SignRenderer.h"

namespace {

// The outlines of the preview's shapes; the export draws them in their fill.
Color outlineOf(SignMode mode, Color background)
{
    return mode == SignMode::Preview ? outlineColor(background) : background;
}

// White base (preview only) and the text band from below the strip down past the bottom. Leaves
// the brush in the background colour and the pen in the outline colour of the mode.
void drawBase(SignSurface& surface, const SignLayout& layout, Color background)
{
    if (layout.mode == SignMode::Preview) {
        surface.setBrushColor(kWhite);
        surface.fillRect({0, 0, layout.width, layout.height});
    }
    surface.setBrushColor(background);
    surface.setPenColor(outlineOf(layout.mode, background));
    surface.fillRect(layout.band);
    if (layout.mode == SignMode::Preview)
        surface.rectangle(layout.band);
}

// The frame in the look's background, the pictogram in the look's ink, and the prohibition's bar
// over the pictogram where the look asks for it.
void drawFrameAndPictogram(SignSurface& surface, SignMode mode, const FrameGeometry& frame, const SignLook& look,
                           Bitmap& picture)
{
    drawFrame(surface, mode, frame, look.background);
    surface.setPictogramInk(look.pictogramInk);
    if (frame.picture)
        surface.stretchDraw(*frame.picture, picture);
    surface.setPictogramInk(std::nullopt);
    if (look.barOverPictogram && frame.style == FrameProhibition) {
        surface.setBrushColor(look.background);
        surface.setPenColor(outlineOf(mode, look.background));
        surface.polygon(frame.bar);
    }
}

} // namespace

SignLook signLookOf(const SignContent& content)
{
    return signLook(content.frame, content.background, content.textColor, content.standardLook);
}

void drawTextLines(SignSurface& surface, const TextBlock& text)
{
    for (const TextLine& line : text.lines)
        surface.textOut(line.x, line.y, line.text);
}

void drawFrame(SignSurface& surface, SignMode mode, const FrameGeometry& g, Color background)
{
    surface.setBrushColor(background);
    surface.setPenColor(outlineOf(mode, background));
    switch (g.style) {
    case FrameNone:
        surface.rectangle(g.square);
        break;
    case FrameProhibition:
        surface.ellipse(g.square);
        surface.setBrushColor(kWhite);
        surface.ellipse(g.innerDisc);
        surface.setBrushColor(background);
        surface.polygon(g.bar);
        break;
    case FrameMandatory:
        surface.ellipse(g.square);
        break;
    case FrameWarning:
        surface.setBrushColor(kBlack);
        surface.setPenColor(kBlack);
        surface.polygon(g.outerTriangle);
        surface.setBrushColor(background);
        surface.setPenColor(background);
        surface.polygon(g.innerTriangle);
        break;
    }
}

void drawSign(SignSurface& surface, const SignLayout& layout, const SignLook& look, Bitmap& picture)
{
    drawBase(surface, layout, look.background);
    surface.setFontName(kSignFontName);
    surface.setFontColor(look.textColor);
    surface.setFontSize(layout.text.points);
    drawTextLines(surface, layout.text);
    drawFrameAndPictogram(surface, layout.mode, layout.frame, look, picture);
}

void renderSign(SignSurface& surface, const SignTarget& target, const SignContent& content, Bitmap& picture)
{
    const SignLayout layout =
        layOutSign(content, PixelSize{picture.width(), picture.height()}, target, SignTextMeasure());
    drawSign(surface, layout, signLookOf(content), picture);
}
