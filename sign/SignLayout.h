#pragma once
// The numbers of the sign's layout: frames, picture rectangles, text positions, fitting.
// Pure functions; every value is computed in floating point and rounded at the end. layOutSign
// gives all of them for one target at once, and every output draws from what it returns: the
// preview and its sharp copy, the export and its bands, PDF, SVG and printing, and the tools.

#include "document/ArrowDirections.h"
#include "document/FrameStyle.h"
#include "document/SignLayouts.h"
#include "document/SignRanges.h"
#include "document/TextPanel.h"
#include "document/TextStyles.h"
#include "pixels/Color.h"
#include "pixels/Geometry.h"
#include "sign/TextMeasure.h"

#include <QStringList>
#include <array>
#include <optional>
#include <variant>
#include <vector>

// The window's preview, 246 x 347 pixels: the sign's proportion, and the scale of its text sizes.
constexpr int kPreviewWidth = 246;
constexpr int kPreviewHeight = 347;

// The white strip between the square and the text band, in pixels at every size.
constexpr int kStripHeight = 10;
// The preview centres its text in a band of this height, whatever its own height.
constexpr int kPreviewBandHeight = 100;

struct FrameGeometry {
    FrameStyle style = FrameNone;
    int W = 0;
    Rect square;                          // (0, 0, W, W): FrameNone square, the discs' box
    int ringWidth = 0;                    // l of FrameProhibition and FrameWarning
    int m = 0;                            // FrameProhibition: half the bar's thickness across
    Rect innerDisc;                       // FrameProhibition
    std::array<Point, 4> bar{};           // FrameProhibition
    int triangleHeight = 0;               // FrameWarning: T
    int triangleOffset = 0;               // FrameWarning: o
    int border = 0;                       // FrameWarning: s
    std::array<Point, 3> outerTriangle{}; // FrameWarning
    std::array<Point, 3> innerTriangle{}; // FrameWarning
    // Where the pictogram goes; none for a pictogram without width, which has no proportion.
    std::optional<Rect> picture;
};

// The frame on a square of side W for a pictogram of pw x ph pixels. sizePercent, when given,
// scales the picture's base length (L x percent / 100); without it the base length stays.
FrameGeometry frameGeometry(FrameStyle style, int W, int pw, int ph, std::optional<int> sizePercent);

// Text lines: the block of n lines of height h centred in a band starting at bandTop.
int textBlockTop(int bandTop, int bandHeight, int lineCount, int lineHeight);
int textLineLeft(int W, int lineWidth);

// What a line of the sign's text is drawn as (TextStyles): the main text, the heading (the first
// line, larger) or the second language (after the separator line, smaller and lighter).
enum class TextRole { Main, Heading, SecondLanguage };

// The heading and the second language in proportion to the main text's size, at every size of
// every target, so that fitting keeps them in proportion: half as large again, and three quarters.
constexpr int kHeadingScaleNumerator = 3;
constexpr int kHeadingScaleDenominator = 2;
constexpr int kSecondLanguageScaleNumerator = 3;
constexpr int kSecondLanguageScaleDenominator = 4;
// A line's size in points when the main text is at `points` (rounded, never below 1 where the
// main text is drawn at all).
int textRolePoints(TextRole role, int points);
// The second language's colour: the text's, a third of the way toward the background it lies on.
Color secondLanguageColour(Color text, Color background);

// The lines of the text as they are drawn in `styles`: each with its role, the separator lines
// left out where the second language is chosen (and drawn as any line where it is not).
struct StyledLine {
    QString text;
    TextRole role = TextRole::Main;
};
std::vector<StyledLine> styledLines(const QStringList& lines, TextStyles styles);

// A line of a text block as it is drawn: its cell's top left, its width, and its role, which
// gives its size (textRolePoints of the block's points) and colour.
struct TextLine {
    QString text;
    int x = 0;
    int y = 0;
    int width = 0;
    TextRole role = TextRole::Main;
    friend bool operator==(const TextLine&, const TextLine&) = default;
};

// Where a text block goes: centred across a target `width` pixels wide from `left`, and down in
// the band from `bandTop`, `bandHeight` high, of a target that ends at `bottom`.
struct TextArea {
    int width = 0;
    int bandTop = 0;
    int bandHeight = 0;
    int bottom = 0;
    int left = 0;
};

// The band of the portrait sign in the preview, where its text is fitted.
constexpr TextArea kPreviewTextArea{kPreviewWidth, kPreviewWidth + kStripHeight, kPreviewBandHeight, kPreviewHeight};

struct TextBlock {
    int points = 0;        // the main text's size on the target
    int previewPoints = 0; // the size in the preview's points it was scaled from (fitted or not)
    int lineHeight = 0;    // h: the main text's text height, every line's but a styled one's
    std::vector<TextLine> lines;
    // No line wider than the target, and the block between the band's top and the bottom.
    bool fits = true;
};

// The lines in `styles`, the main text at `points`, measured by `measure`, centred in the area:
// each line as high as its size's text height, one under the other.
TextBlock layOutText(const QStringList& lines, TextStyles styles, int points, const TextArea& area,
                     const TextMeasure& measure);

// Fitting makes the text no smaller than this, though the window's size field starts at 10: a
// smaller size keeps text on the sign that would otherwise run off it, but below 5 points the
// preview's letters are too few pixels to be read, so such text is reported as not fitting.
constexpr int kSmallestFittedPoints = 5;

// Fitted text keeps this much of the sign's width free at each side: 4 %, whole pixels, never
// less (10 pixels of the preview's 246).
constexpr int fittedTextMargin(int width) { return width > 0 ? (width * 4 + 99) / 100 : 0; }
// The width a fitted line may take on a target `width` pixels wide.
constexpr int fittedTextWidth(int width) { return width - 2 * fittedTextMargin(width); }

// The size of the sign's text in the preview's points: `points`, or with `fit` the largest size
// from kSmallestFittedPoints up to `points` at which the lines fit the preview's 246 x 347 sign,
// each within fittedTextWidth and the block centred in its band (kSmallestFittedPoints when none
// does; never larger than `points`). Every output scales it to its own width as the unfitted size
// is, so an export shows the text as the preview does; since a font's widths and heights do not
// grow exactly with its size, and a layout's strips and gaps are not in proportion at every size,
// an output where that scaled size would reach into the margin or out of its band draws the
// largest size below it that keeps it inside there (fittedTargetPoints).
// The sizes are the main text's; the heading and the second language are fitted with it, each at
// its own size in proportion (textRolePoints).
int fittedTextPoints(const QStringList& lines, TextStyles styles, int points, bool fit, const TextMeasure& measure);
// The same for a layout whose text lies in `area` of its preview-sized sign: the lines within
// fittedTextWidth of the area's width and the block inside the area.
int fittedTextPointsIn(const QStringList& lines, TextStyles styles, int points, bool fit, const TextArea& area,
                       const TextMeasure& measure);

// The largest size from `floor` up to `points` at which every line, at its style's size, is at
// most fittedTextWidth of the area's width wide and the block, centred in the area's band, lies
// inside the area; `floor` when none does (and `points` when it is not above `floor`).
int fittedTargetPoints(const QStringList& lines, TextStyles styles, int points, int floor, const TextArea& area,
                       const TextMeasure& measure);

// Outlines are black on an exactly white background, else in the background colour.
Color outlineColor(Color background);
// Text colour that reads on the background: white when the channels' average is 72 or less.
Color automaticTextColor(Color background);

// The size a picture of tw x th is fitted to with its longer side `side`.
struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};
PixelSize fitLongerSide(int tw, int th, int side);

// Export font size: the preview's size scaled by export width over preview width.
int exportFontPoints(int exportWidth, int previewWidth, int points);

// The preview outlines its shapes and text band and centres its text in a band of 100 pixels;
// the export draws its shapes in the background colour only and centres the text in the rest of
// the target below the square.
enum class SignMode { Preview, Export };

// Everything a whole sign is drawn from, but the pictogram's pixels.
struct SignContent {
    SignLayoutKind layout = SignLayoutKind::Portrait;
    ArrowDirection arrow = ArrowDirection::Left; // the escape sign's
    FrameStyle frame = FrameNone;
    Color background = kStartBackground;
    Color textColor = kBlack;
    QStringList lines;
    int textPoints = kTextSizeStart; // the window's text size, in the preview's points
    bool fitText = false;            // made smaller where it would not fit (never larger)
    TextStyles textStyles;           // the heading and the second language
    std::optional<int> sizePercent;  // applied to the picture's base length when given
    // Drawn in the safety colours with their contrast colours (signLook).
    bool standardLook = false;
    // A sign of several symbols: each symbol's picture, in order, with its size as drawn (as
    // layOutSign's `picture` is given) and its size in per cent. Empty: the one picture given to
    // layOutSign with `sizePercent` is the first symbol, and the rest are blank squares.
    struct Symbol {
        PixelSize picture;
        std::optional<int> sizePercent;
    };
    std::vector<Symbol> symbols;
    // The text panel in the sign's colour, or white with black text (textPanelColours).
    TextPanel textPanel = TextPanel::SignColour;
};

// The symbols a sign of several draws of `pictures` pictures: kMinSymbols to kMaxSymbols.
int symbolCountOf(int pictures);

// Where a sign is drawn: the window's preview of W x H, drawn `scale` times as large for a screen
// with more pixels per point (its every length scaled), or an export of W x H.
struct SignTarget {
    SignMode mode = SignMode::Export;
    int width = 0;
    int height = 0;
    double scale = 1.0; // the preview's only
};
constexpr SignTarget previewTarget(double scale = 1.0, int W = kPreviewWidth, int H = kPreviewHeight)
{
    return {SignMode::Preview, W, H, scale};
}
constexpr SignTarget exportTarget(int W, int H) { return {SignMode::Export, W, H, 1.0}; }

// What a sign is drawn of, one element after another in the order the list gives; every surface
// replays the list (drawSign). Colours are those the sign is drawn in, its look applied.
//
// A rectangle filled with a colour; with an outline (the preview's), its edge drawn around it too.
struct FillElement {
    Rect rect;
    Color colour;
    std::optional<Color> outline;
};
// A frame's shapes in the background colour, outlined in `outline` (the fill's colour on an export).
struct FrameElement {
    FrameGeometry frame;
    Color background;
    Color outline;
};
// One of the sign's pictures drawn into its box: `picture` says which (0: the first). With an
// ink, the picture's every drawn pixel in that colour (the standard look's white pictogram).
struct PictureElement {
    Rect box;
    int picture = 0;
    std::optional<Color> ink;
};
// A polygon of four corners over what is drawn before it: the prohibition's bar over its pictogram.
struct BarElement {
    std::array<Point, 4> corners{};
    Color colour;
    Color outline;
};
// A block of text lines in the sign's face, laid out in its area; the second language's lines in
// their own colour (secondLanguageColour) where one is given, else in the text's.
struct TextElement {
    TextArea area;
    TextBlock block;
    Color colour;
    std::optional<Color> secondLanguageColour;
};
// A shape of its own, filled and edged in one colour: the escape sign's direction arrow.
struct PolygonElement {
    std::vector<Point> corners;
    Color colour;
};
using SignElement = std::variant<FillElement, FrameElement, PictureElement, BarElement, TextElement, PolygonElement>;

// The direction arrow in a square: its seven corners, from the tail's corner on the left of the
// way it points, round by the head's tip. Straight, the arrow is 0.7 of the side long from tip to
// tail, its shaft 0.2 wide, its head 0.6 wide and 0.3 long with a right angle at the tip, centred
// in the square; a diagonal one is the same arrow turned by 45 degrees about the centre. Each
// corner is rounded to the nearest pixel, halves to the even one.
std::vector<Point> arrowCorners(const Rect& square, ArrowDirection direction);

// A run along one edge of a sign: rows down its left or right edge, columns along its top or its
// bottom, from `from` up to `to`, and its colour where the sign is that one colour out to the edge
// (none: not one colour, as where a ring touches the edge, which lies on white beyond it).
struct EdgeRun {
    int from = 0;
    int to = 0;
    std::optional<Color> colour;
    friend bool operator==(const EdgeRun&, const EdgeRun&) = default;
};
// The runs along each edge in order: the sides' from the top, the top's and bottom's from the left.
struct SignEdgeRuns {
    std::vector<EdgeRun> left;
    std::vector<EdgeRun> right;
    std::vector<EdgeRun> top;
    std::vector<EdgeRun> bottom;
};
// A sign of rows each one colour at both its sides (the portrait sign): `runs` down both sides of
// the sign at `sign`, along its top the colour of its first row, along its bottom its last row's.
SignEdgeRuns edgesDownBothSides(const std::vector<EdgeRun>& runs, const Rect& sign);

// Every number of a sign on its target, in the target's pixels.
struct SignLayout {
    SignMode mode = SignMode::Export;
    int width = 0;
    int height = 0;
    Rect square; // the frame and the pictogram
    Rect strip;  // white, between the square and the band
    Rect band;   // the text band's fill, from below the strip down past the bottom of the target
    TextBlock text;
    FrameGeometry frame; // with the pictogram's rectangle
    // A sign of several symbols: each symbol's square, in order (`square` and `frame` are the
    // first's). Empty for the layouts of one.
    std::vector<Rect> symbols;
    // What the sign is drawn of, in order.
    std::vector<SignElement> elements;
    // What lies along the sign's four edges, out to the edge; the bleed carries it on beyond the
    // sign, and two signs of a sheet that touch share the colour their edges have in common.
    SignEdgeRuns edges;
    // The rows from the top that the elements leave partly undrawn, so an export starts them white;
    // every row below is filled across the whole width.
    int rowsLeftWhite = 0;
};

// A layout: the sign of `content` on `target`, as layOutSign describes. Each row of the layouts'
// table (document/SignLayouts.h) is laid out by its own specialisation, defined in a file of its
// own (`template <> SignLayout layOut<SignLayoutKind::Portrait>(…)` in PortraitLayout.cpp);
// layOutSign finds it by the row's kind, so a row without its file does not link.
template <SignLayoutKind Kind>
SignLayout layOut(const SignContent& content, PixelSize picture, const SignTarget& target, const TextMeasure& measure);

// Where a sign of a layout lies on its target, in the target's pixels: an export is all sign;
// the preview (its lengths at its scale) shows the sign whole in the layout's own proportion,
// centred in its frame, the rest of the frame white.
struct SignPlace {
    bool preview = false;
    int frameWidth = 0; // the target's, scaled in the preview
    int frameHeight = 0;
    Rect sign;
};
SignPlace placeSign(const SignTarget& target, SignLayoutKind layout);
// The sign of a layout as large as it fits in a frame of w x h in its own proportion, centred:
// the preview's place of it, and that of every small picture of a sign (the gallery, the sheets).
Rect signInFrame(SignLayoutKind layout, int w, int h);
// The sign's text size on a target whose sign is `signWidth` wide, from the preview's points.
int signTargetPoints(const SignPlace& place, double scale, int previewPoints);
// The sign's text as every layout lays it out: its size fitted (with fitText) in `previewArea`, the
// text area of the layout's sign at the preview's size; scaled to the target as signTargetPoints
// scales it and, fitted, kept within its margin across `area` there; laid out in `area`, the
// target's text area, in the content's styles.
TextBlock layOutSignText(const SignContent& content, const TextArea& previewArea, const SignTarget& target,
                         const TextArea& area, const TextMeasure& measure);
// The text element of a block on a background, in the text colour and the second language's.
TextElement textElement(const TextArea& area, const TextBlock& block, Color textColour, Color background);

// The frame moved by (dx, dy), its every point with it.
FrameGeometry movedFrame(FrameGeometry frame, int dx, int dy);

// The sign of `content` on `target` in the content's layout, its text measured by `measure`.
// `picture` is the size of the pictogram drawn: the preview lays it out as it is (the window's
// picture, whatever its scale), an export fitted with its longer side the export's width, as the
// export's pictogram is made.
SignLayout layOutSign(const SignContent& content, PixelSize picture, const SignTarget& target,
                      const TextMeasure& measure);

// The side of each symbol's square on a sign of several symbols `width` x `height` pixels: as many
// squares as fit side by side with a gap of a tenth of their side between them and around them,
// and below them a band of text at least a quarter of their side high.
int multiSymbolSide(int width, int height, int symbols);
// Which symbol of a sign of several lies at `point` of its layout (none: no symbol there).
std::optional<int> symbolAt(const SignLayout& layout, Point point);

// How far the elements reach below the bottom of the target (the portrait band is drawn on past
// it): a surface that keeps no clip, as an SVG, covers that much below the sign.
int drawnBelowBottom(const SignLayout& layout);

// The preview's lengths drawn `scale` times as large, as the layouts scale them.
int scaledLength(int length, double scale);
