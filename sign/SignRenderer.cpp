#include "sign/SignRenderer.h"

namespace {

// The lines, each at its role's size and, when the colours are given, in its role's colour; the
// surface is at the block's size and its main colour before, and changed only where a line differs.
void drawStyledLines(SignSurface& surface, const TextBlock& text, std::optional<Color> colour,
                     std::optional<Color> secondLanguage)
{
    int points = text.points;
    bool second = false;
    for (const TextLine& line : text.lines) {
        if (const int size = textRolePoints(line.role, text.points); size != points)
            surface.setFontSize(points = size);
        if (const bool isSecond = line.role == TextRole::SecondLanguage; colour && isSecond != second) {
            second = isSecond;
            surface.setFontColor(second ? *secondLanguage : *colour);
        }
        surface.textOut(line.x, line.y, line.text);
    }
}

// The outlines of the preview's shapes; the export draws them in their fill.
Color outlineOf(SignMode mode, Color background)
{
    return mode == SignMode::Preview ? outlineColor(background) : background;
}

// Each element on the surface.
struct ElementDrawer {
    SignSurface& surface;
    Bitmap* every;                     // drawn into every picture box, when given
    std::span<Bitmap* const> pictures; // else each box's own

    void operator()(const FillElement& e) const
    {
        surface.setBrushColor(e.colour);
        if (e.outline)
            surface.setPenColor(*e.outline);
        surface.fillRect(e.rect);
        if (e.outline)
            surface.rectangle(e.rect);
    }
    void operator()(const TextElement& e) const
    {
        surface.setFontName(kSignFontName);
        surface.setFontColor(e.colour);
        surface.setFontSize(e.block.points);
        drawStyledLines(surface, e.block, e.colour, e.secondLanguageColour.value_or(e.colour));
    }
    void operator()(const FrameElement& e) const { drawFrameShapes(surface, e.frame, e.background, e.outline); }
    void operator()(const PictureElement& e) const
    {
        Bitmap* picture = every;
        if (!picture && e.picture >= 0 && static_cast<size_t>(e.picture) < pictures.size())
            picture = pictures[static_cast<size_t>(e.picture)];
        if (!picture)
            return;
        surface.setPictogramInk(e.ink);
        surface.stretchDraw(e.box, *picture);
        surface.setPictogramInk(std::nullopt);
    }
    void operator()(const BarElement& e) const
    {
        surface.setBrushColor(e.colour);
        surface.setPenColor(e.outline);
        surface.polygon(e.corners);
    }

    void operator()(const PolygonElement& e) const
    {
        surface.setBrushColor(e.colour);
        surface.setPenColor(e.colour);
        surface.polygon(e.corners);
    }

    static void drawFrameShapes(SignSurface& surface, const FrameGeometry& g, Color background, Color outline)
    {
        surface.setBrushColor(background);
        surface.setPenColor(outline);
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
};

} // namespace

SignLook signLookOf(const SignContent& content)
{
    return signLook(content.frame, content.background, content.textColor, content.standardLook);
}

void drawTextLines(SignSurface& surface, const TextBlock& text)
{
    drawStyledLines(surface, text, std::nullopt, std::nullopt);
}

void drawFrame(SignSurface& surface, SignMode mode, const FrameGeometry& g, Color background)
{
    ElementDrawer::drawFrameShapes(surface, g, background, outlineOf(mode, background));
}

void drawSign(SignSurface& surface, const SignLayout& layout, Bitmap& picture)
{
    const ElementDrawer drawer{surface, &picture, {}};
    for (const SignElement& element : layout.elements)
        std::visit(drawer, element);
}

void drawSign(SignSurface& surface, const SignLayout& layout, std::span<Bitmap* const> pictures)
{
    const ElementDrawer drawer{surface, nullptr, pictures};
    for (const SignElement& element : layout.elements)
        std::visit(drawer, element);
}

void renderSign(SignSurface& surface, const SignTarget& target, const SignContent& content, Bitmap& picture)
{
    const SignLayout layout =
        layOutSign(content, PixelSize{picture.width(), picture.height()}, target, SignTextMeasure());
    drawSign(surface, layout, picture);
}
