#include "sign/SignRenderer.h"

#include <cmath>

void drawSignBase(SignSurface& canvas, SignMode mode, int W, int H, Color background)
{
    const Rect band{0, W + kStripHeight, W, W + kStripHeight + H};
    if (mode == SignMode::Preview) {
        canvas.setBrushColor(kWhite);
        canvas.fillRect({0, 0, W, H});
        canvas.setBrushColor(background);
        canvas.setPenColor(outlineColor(background));
        canvas.fillRect(band);
        canvas.rectangle(band);
    } else {
        canvas.setBrushColor(background);
        canvas.setPenColor(background);
        canvas.fillRect(band);
    }
}

void drawTextBlock(SignSurface& canvas, const QStringList& lines, int W, int bandTop, int bandHeight)
{
    const int n = static_cast<int>(lines.size());
    if (n == 0)
        return;
    const int h = canvas.textHeight(lines.front());
    const int top = textBlockTop(bandTop, bandHeight, n, h);
    for (int i = 0; i < n; ++i)
        canvas.textOut(textLineLeft(W, canvas.textWidth(lines[i])), top + i * h, lines[i]);
}

bool textBlockFits(const SignSurface& canvas, const QStringList& lines, int W, int H, int bandTop, int bandHeight)
{
    const int n = static_cast<int>(lines.size());
    if (n == 0)
        return true;
    // The block's height first: it needs no line laid out, and fitting tries many sizes.
    const int h = canvas.textHeight(lines.front());
    const int top = textBlockTop(bandTop, bandHeight, n, h);
    if (top < bandTop || static_cast<long long>(top) + static_cast<long long>(n) * h > H)
        return false;
    for (const QString& line : lines)
        if (canvas.textWidth(line) > W)
            return false;
    return true;
}

int previewTextPoints(const QStringList& lines, int points, bool fit)
{
    if (!fit || points <= kSmallestFittedPoints)
        return points;
    // Measured on a canvas of its own: the font's metrics do not depend on the target.
    Bitmap measure(1, 1);
    Canvas& canvas = measure.canvas();
    canvas.setFontName(kSignFontName);
    const int bandTop = kPreviewWidth + kStripHeight;
    for (int size = points; size > kSmallestFittedPoints; --size) {
        canvas.setFontSize(size);
        if (textBlockFits(canvas, lines, kPreviewWidth, kPreviewHeight, bandTop, kPreviewBandHeight))
            return size;
    }
    return kSmallestFittedPoints;
}

void drawFrame(SignSurface& canvas, SignMode mode, const FrameGeometry& g, Color background)
{
    const Color outline = mode == SignMode::Preview ? outlineColor(background) : background;
    canvas.setBrushColor(background);
    canvas.setPenColor(outline);
    switch (g.style) {
    case FrameNone:
        canvas.rectangle(g.square);
        break;
    case FrameProhibition:
        canvas.ellipse(g.square);
        canvas.setBrushColor(kWhite);
        canvas.ellipse(g.innerDisc);
        canvas.setBrushColor(background);
        canvas.polygon(g.bar);
        break;
    case FrameMandatory:
        canvas.ellipse(g.square);
        break;
    case FrameWarning:
        canvas.setBrushColor(kBlack);
        canvas.setPenColor(kBlack);
        canvas.polygon(g.outerTriangle);
        canvas.setBrushColor(background);
        canvas.setPenColor(background);
        canvas.polygon(g.innerTriangle);
        break;
    }
}

void drawPictogram(SignSurface& canvas, const FrameGeometry& frame, Bitmap& picture)
{
    if (frame.picture)
        canvas.stretchDraw(*frame.picture, picture);
}

void drawFrameAndPictogram(SignSurface& canvas, SignMode mode, const FrameGeometry& frame, const SignLook& look,
                           Bitmap& picture)
{
    drawFrame(canvas, mode, frame, look.background);
    canvas.setPictogramInk(look.pictogramInk);
    drawPictogram(canvas, frame, picture);
    canvas.setPictogramInk(std::nullopt);
    if (look.barOverPictogram && frame.style == FrameProhibition) {
        canvas.setBrushColor(look.background);
        canvas.setPenColor(mode == SignMode::Preview ? outlineColor(look.background) : look.background);
        canvas.polygon(frame.bar);
    }
}

void renderSign(SignSurface& canvas, SignMode mode, int W, int H, const SignContent& content, Bitmap& picture)
{
    const SignLook look = signLook(content.frame, content.background, content.textColor, content.standardLook);
    drawSignBase(canvas, mode, W, H, look.background);
    canvas.setFontName(kSignFontName);
    canvas.setFontColor(look.textColor);
    canvas.setFontSize(content.fontPoints);
    const int bandHeight = mode == SignMode::Preview ? kPreviewBandHeight : H - W;
    drawTextBlock(canvas, content.lines, W, W + kStripHeight, bandHeight);
    const PixelSize laidOut = content.pictureLayoutSize.value_or(PixelSize{picture.width(), picture.height()});
    const FrameGeometry frame = frameGeometry(content.frame, W, laidOut.width, laidOut.height, content.sizePercent);
    drawFrameAndPictogram(canvas, mode, frame, look, picture);
}

void renderScaledPreview(SignSurface& canvas, double scale, int W, int H, const SignContent& content, Bitmap& picture)
{
    const auto scaled = [scale](int length) { return static_cast<int>(std::lround(length * scale)); };
    const int w = scaled(W);
    const int h = scaled(H);
    const int bandTop = w + scaled(kStripHeight);
    const Rect band{0, bandTop, w, bandTop + h};
    const SignLook look = signLook(content.frame, content.background, content.textColor, content.standardLook);
    canvas.setBrushColor(kWhite);
    canvas.fillRect({0, 0, w, h});
    canvas.setBrushColor(look.background);
    canvas.setPenColor(outlineColor(look.background));
    canvas.fillRect(band);
    canvas.rectangle(band);
    canvas.setFontName(kSignFontName);
    canvas.setFontColor(look.textColor);
    canvas.setFontSize(scaled(content.fontPoints));
    drawTextBlock(canvas, content.lines, w, bandTop, scaled(kPreviewBandHeight));
    const PixelSize laidOut = content.pictureLayoutSize.value_or(PixelSize{picture.width(), picture.height()});
    const FrameGeometry frame = frameGeometry(content.frame, w, laidOut.width, laidOut.height, content.sizePercent);
    drawFrameAndPictogram(canvas, SignMode::Preview, frame, look, picture);
}
