#pragma once
// Drawing the sign: background and text band, text block, frame, pictogram. The preview draws
// step by step (it has a control to set in between); the export and the tools draw a whole sign.

#include "pixels/Bitmap.h"
#include "pixels/Canvas.h"
#include "pixels/SignSurface.h"
#include "sign/SafetyColours.h"
#include "sign/SignLayout.h"
#include "sign/SignRanges.h"

#include <QStringList>
#include <optional>

// The preview outlines its shapes and text band; the export draws them in the background
// colour only.
enum class SignMode { Preview, Export };

inline const QString kSignFontName = QStringLiteral("Arial black");

// White base (preview only) and the text band from y = W + 10 down past the bottom. Leaves the
// brush in the background colour and the pen in the outline colour of the mode.
void drawSignBase(SignSurface& canvas, SignMode mode, int W, int H, Color background);

// The lines centred in the band, each cell on the current brush. The font is set by the caller.
void drawTextBlock(SignSurface& canvas, const QStringList& lines, int W, int bandTop, int bandHeight);

// Whether the lines, in the surface's current font, fit the sign: no line wider than W, and the
// block, centred in the band as drawTextBlock puts it, between the band's top and the bottom H.
bool textBlockFits(const SignSurface& canvas, const QStringList& lines, int W, int H, int bandTop, int bandHeight);

// Fitting makes the text no smaller than this, though the window's size field starts at 10: a
// smaller size keeps text on the sign that would otherwise run off it, but below 5 points the
// preview's letters are too few pixels to be read, so such text is reported as not fitting.
constexpr int kSmallestFittedPoints = 5;

// The size of the sign's text in the preview's points: `points`, or with `fit` the largest size
// from kSmallestFittedPoints up to `points` at which the lines fit the preview's 246 x 347 sign,
// centred in its band (kSmallestFittedPoints when none does; never larger than `points`). This is
// the one place the fitted size is found: every output draws it scaled to its own width as the
// unfitted size is (exportFontPoints), so an export shows the text as the preview does.
int previewTextPoints(const QStringList& lines, int points, bool fit);

// The frame's shapes (the pictogram is drawn afterwards).
void drawFrame(SignSurface& canvas, SignMode mode, const FrameGeometry& frame, Color background);

// The pictogram into the frame's picture rectangle, its transparent colour left undrawn.
void drawPictogram(SignSurface& canvas, const FrameGeometry& frame, Bitmap& picture);

// The frame in the look's background, the pictogram in the look's ink, and the prohibition's bar
// over the pictogram where the look asks for it.
void drawFrameAndPictogram(SignSurface& canvas, SignMode mode, const FrameGeometry& frame, const SignLook& look,
                           Bitmap& picture);

// Everything a whole sign needs, for the export and the command-line tools.
struct SignContent {
    FrameStyle frame = FrameNone;
    Color background = kStartBackground;
    Color textColor = kBlack;
    QStringList lines;
    int fontPoints = kTextSizeStart; // already scaled to the target
    std::optional<int> sizePercent;  // applied to the picture's base length when given
    // The pictogram's size for the layout, when the picture drawn has another resolution (the
    // vector output embeds it at its own); without it the picture's own size.
    std::optional<PixelSize> pictureLayoutSize;
    // Drawn in the safety colours with their contrast colours (signLook).
    bool standardLook = false;
};

// The preview of a W x H sign drawn `scale` times as large, for a screen with more pixels per
// point: the preview's own layout (strip, band, outlines) with every length scaled.
void renderScaledPreview(SignSurface& canvas, double scale, int W, int H, const SignContent& content, Bitmap& picture);

// A whole sign on a W x H target. In Export mode the target must start white.
void renderSign(SignSurface& canvas, SignMode mode, int W, int H, const SignContent& content, Bitmap& picture);
