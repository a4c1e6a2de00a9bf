#include "sign/SignLayout.h"

#include "pixels/Rounding.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace {

double applySize(double L, std::optional<int> sizePercent) { return sizePercent ? L * *sizePercent / 100 : L; }

// Centred rectangle of w x h in the square of side W.
Rect centred(int W, double w, double h)
{
    return {roundHalfEven((W - w) / 2), roundHalfEven((W - h) / 2), roundHalfEven((W + w) / 2),
            roundHalfEven((W + h) / 2)};
}

} // namespace

FrameGeometry frameGeometry(FrameStyle style, int W, int pw, int ph, std::optional<int> sizePercent)
{
    FrameGeometry g;
    g.style = style;
    g.W = W;
    g.square = {0, 0, W, W};
    const bool hasPicture = pw > 0;
    const double ratio = hasPicture ? static_cast<double>(ph) / pw : 0.0;

    switch (style) {
    case FrameNone: {
        if (!hasPicture)
            break;
        const double a = std::atan(ratio);
        double L = ratio > 1 ? W / std::sin(a) : W / std::cos(a);
        L = applySize(L, sizePercent) - 25;
        g.picture = centred(W, L * std::cos(a), L * std::sin(a));
        break;
    }
    case FrameProhibition: {
        const int l = W / 10;
        const int m = roundHalfEven(l / std::sqrt(2.0));
        g.ringWidth = l;
        g.m = m;
        g.innerDisc = {l, l, W - l, W - l};
        const int B = l + m;
        g.bar = {Point{B, B + m}, Point{B + m, B}, Point{W - B, W - B - m}, Point{W - B - m, W - B}};
        if (!hasPicture)
            break;
        double L = W / 2.0 - l - 1;
        L = applySize(L, sizePercent);
        const double a = std::atan(ratio);
        g.picture = centred(W, 2 * L * std::cos(a), 2 * L * std::sin(a));
        break;
    }
    case FrameMandatory: {
        if (!hasPicture)
            break;
        const double L = applySize(W / 2.0, sizePercent);
        const double a = std::atan(ratio);
        g.picture = centred(W, 2 * L * std::cos(a), 2 * L * std::sin(a));
        break;
    }
    case FrameWarning: {
        const int T = roundHalfEven(std::sqrt(3.0) * W / 2);
        const int o = (W - T) / 2;
        const int l = W / 10;
        const int s = roundHalfEven(l / std::sqrt(5.0));
        g.triangleHeight = T;
        g.triangleOffset = o;
        g.ringWidth = l;
        g.border = s;
        g.outerTriangle = {Point{W, T + o}, Point{0, T + o}, Point{W / 2, o}};
        g.innerTriangle = {Point{W - 2 * s, T + o - s}, Point{2 * s, T + o - s}, Point{W / 2, o + l}};
        if (!hasPicture)
            break;
        // The constants are radians as they stand, not exact thirds of pi.
        const double a = std::atan(2.0 * ph / pw);
        double L = std::sin(1.04) * (W / 2.0 - 2 * s) / std::sin(2.1 - a);
        L = applySize(L, sizePercent);
        const double w = L * std::cos(a);
        const double h = L * std::sin(a);
        const int base = T + o - s;
        g.picture = Rect{roundHalfEven(W / 2.0 - w), roundHalfEven(base - h), roundHalfEven(W / 2.0 + w), base};
        break;
    }
    }
    return g;
}

int textBlockTop(int bandTop, int bandHeight, int lineCount, int lineHeight)
{
    return bandTop + divTrunc(bandHeight - lineCount * lineHeight, 2);
}

int textLineLeft(int W, int lineWidth) { return divTrunc(W - lineWidth, 2); }

Color outlineColor(Color background) { return background == kWhite ? kBlack : background; }

Color automaticTextColor(Color background)
{
    const int average = (colorRed(background) + colorGreen(background) + colorBlue(background)) / 3;
    return average <= 72 ? kWhite : kBlack;
}

PixelSize fitLongerSide(int tw, int th, int side)
{
    if (tw > th)
        return {side, roundHalfEven(static_cast<double>(th) / tw * side)};
    if (th <= 0)
        return {0, 0};
    return {roundHalfEven(static_cast<double>(tw) / th * side), side};
}

int exportFontPoints(int exportWidth, int previewWidth, int points)
{
    return roundHalfEven(static_cast<double>(exportWidth) / previewWidth * points);
}

int scaledLength(int length, double scale) { return static_cast<int>(std::lround(length * scale)); }

int textRolePoints(TextRole role, int points)
{
    const auto scaled = [&](int numerator, int denominator) {
        return points > 0 ? std::max(1, roundHalfEven(static_cast<double>(points) * numerator / denominator)) : points;
    };
    switch (role) {
    case TextRole::Main:
        return points;
    case TextRole::Heading:
        return scaled(kHeadingScaleNumerator, kHeadingScaleDenominator);
    case TextRole::SecondLanguage:
        return scaled(kSecondLanguageScaleNumerator, kSecondLanguageScaleDenominator);
    }
    return points;
}

Color secondLanguageColour(Color text, Color background)
{
    const auto mixed = [](int t, int b) { return t + roundHalfEven((b - t) / 3.0); };
    return makeColor(mixed(colorRed(text), colorRed(background)), mixed(colorGreen(text), colorGreen(background)),
                     mixed(colorBlue(text), colorBlue(background)));
}

std::vector<StyledLine> styledLines(const QStringList& lines, TextStyles styles)
{
    std::vector<StyledLine> styled;
    styled.reserve(static_cast<size_t>(lines.size()));
    bool secondLanguage = false;
    for (const QString& line : lines) {
        if (styles.secondLanguage && isSecondLanguageSeparator(line)) {
            secondLanguage = true;
            continue;
        }
        TextRole role = secondLanguage ? TextRole::SecondLanguage : TextRole::Main;
        if (styles.heading && styled.empty() && !secondLanguage)
            role = TextRole::Heading;
        styled.push_back({line, role});
    }
    return styled;
}

namespace {

// The height of each role's lines at a main size, measured once for a block: the main text's,
// and a style's only where the lines have it (fitting tries many sizes).
struct RoleHeights {
    int main = 0;
    int heading = 0;
    int secondLanguage = 0;

    RoleHeights(int points, const std::vector<StyledLine>& lines, const TextMeasure& measure)
        : main(measure.lineHeight(points))
    {
        const auto has = [&](TextRole role) {
            return std::any_of(lines.begin(), lines.end(), [&](const StyledLine& l) { return l.role == role; });
        };
        if (has(TextRole::Heading))
            heading = measure.lineHeight(textRolePoints(TextRole::Heading, points));
        if (has(TextRole::SecondLanguage))
            secondLanguage = measure.lineHeight(textRolePoints(TextRole::SecondLanguage, points));
    }
    int of(TextRole role) const
    {
        switch (role) {
        case TextRole::Main:
            return main;
        case TextRole::Heading:
            return heading;
        case TextRole::SecondLanguage:
            return secondLanguage;
        }
        return main;
    }
    // The block's height: every line's together.
    long long total(const std::vector<StyledLine>& lines) const
    {
        long long sum = 0;
        for (const StyledLine& line : lines)
            sum += of(line.role);
        return sum;
    }
};

// Whether a block `height` high starting at `top` lies between the band's top and the bottom.
bool blockInside(const TextArea& area, long long top, long long height)
{
    return top >= area.bandTop && top + height <= area.bottom;
}

// The top of a block `height` high centred in the band, as textBlockTop centres n lines of h.
long long styledBlockTop(const TextArea& area, long long height)
{
    return area.bandTop + (area.bandHeight - height) / 2;
}

} // namespace

TextBlock layOutText(const QStringList& lines, TextStyles styles, int points, const TextArea& area,
                     const TextMeasure& measure)
{
    TextBlock block;
    block.points = points;
    block.previewPoints = points;
    const std::vector<StyledLine> styled = styledLines(lines, styles);
    if (styled.empty())
        return block;
    const RoleHeights heights(points, styled, measure);
    const long long height = heights.total(styled);
    const long long top = styledBlockTop(area, height);
    block.lineHeight = heights.main;
    block.fits = blockInside(area, top, height);
    block.lines.reserve(styled.size());
    long long y = top;
    for (const StyledLine& line : styled) {
        const int width = measure.lineWidth(line.text, textRolePoints(line.role, points));
        block.lines.push_back(
            {line.text, area.left + textLineLeft(area.width, width), static_cast<int>(y), width, line.role});
        y += heights.of(line.role);
        if (width > area.width)
            block.fits = false;
    }
    return block;
}

namespace {

// The widest of the lines, each at its role's size when the main text is at `points`.
int widestLine(const std::vector<StyledLine>& lines, int points, const TextMeasure& measure)
{
    int widest = 0;
    for (const StyledLine& line : lines)
        widest = std::max(widest, measure.lineWidth(line.text, textRolePoints(line.role, points)));
    return widest;
}

} // namespace

int fittedTextPoints(const QStringList& lines, TextStyles styles, int points, bool fit, const TextMeasure& measure)
{
    return fittedTextPointsIn(lines, styles, points, fit, kPreviewTextArea, measure);
}

int fittedTextPointsIn(const QStringList& lines, TextStyles styles, int points, bool fit, const TextArea& area,
                       const TextMeasure& measure)
{
    if (!fit || points <= kSmallestFittedPoints || lines.isEmpty())
        return points;
    const std::vector<StyledLine> styled = styledLines(lines, styles);
    const int width = fittedTextWidth(area.width);
    for (int size = points; size > kSmallestFittedPoints; --size) {
        // The block's height first: it needs no line measured, and fitting tries many sizes.
        const long long height = RoleHeights(size, styled, measure).total(styled);
        if (!blockInside(area, styledBlockTop(area, height), height))
            continue;
        bool narrow = true;
        for (const StyledLine& line : styled)
            if (measure.lineWidth(line.text, textRolePoints(line.role, size)) > width) {
                narrow = false;
                break;
            }
        if (narrow)
            return size;
    }
    return kSmallestFittedPoints;
}

int fittedTargetPoints(const QStringList& lines, TextStyles styles, int points, int floor, const TextArea& area,
                       const TextMeasure& measure)
{
    if (points <= floor || lines.isEmpty())
        return points;
    const std::vector<StyledLine> styled = styledLines(lines, styles);
    const int width = fittedTextWidth(area.width);
    const auto fits = [&](int size) {
        const long long height = RoleHeights(size, styled, measure).total(styled);
        return blockInside(area, styledBlockTop(area, height), height) && widestLine(styled, size, measure) <= width;
    };
    const int widest = widestLine(styled, points, measure);
    if (widest <= width && fits(points))
        return points;
    // Widths grow about as the size does: start from the size in proportion, then step to the
    // largest that fits, a few sizes at most even at the largest targets. A block too high for
    // its band is rare and steps down from there.
    int size =
        std::clamp(static_cast<int>(static_cast<long long>(points) * width / std::max(widest, 1)), floor, points - 1);
    while (size < points - 1 && fits(size + 1))
        ++size;
    while (size > floor && !fits(size))
        --size;
    return size;
}

namespace {

int targetPoints(const SignTarget& target, int previewPoints)
{
    return target.mode == SignMode::Preview ? scaledLength(previewPoints, target.scale)
                                            : exportFontPoints(target.width, kPreviewWidth, previewPoints);
}

} // namespace

TextBlock layOutSignText(const SignContent& content, const TextArea& previewArea, const SignTarget& target,
                         const TextArea& area, const TextMeasure& measure)
{
    const int previewPoints = fittedTextPointsIn(content.lines, content.textStyles, content.textPoints, content.fitText,
                                                 previewArea, measure);
    int points = targetPoints(target, previewPoints);
    // The fitted size keeps its margin and its band at this target's own size too.
    if (content.fitText)
        points = fittedTargetPoints(content.lines, content.textStyles, points,
                                    targetPoints(target, kSmallestFittedPoints), area, measure);
    TextBlock block = layOutText(content.lines, content.textStyles, points, area, measure);
    block.previewPoints = previewPoints;
    return block;
}

TextElement textElement(const TextArea& area, const TextBlock& block, Color textColour, Color background)
{
    return TextElement{area, block, textColour, secondLanguageColour(textColour, background)};
}

namespace {

using LayOutFunction = SignLayout (*)(const SignContent&, PixelSize, const SignTarget&, const TextMeasure&);

// Each layout's function, in the order of the layouts' table, made from the table itself.
template <size_t... I>
constexpr std::array<LayOutFunction, sizeof...(I)> layOutFunctions(std::index_sequence<I...>)
{
    return {&layOut<kSignLayouts[I].kind>...};
}
constexpr auto kLayOut = layOutFunctions(std::make_index_sequence<kSignLayouts.size()>());

} // namespace

SignLayout layOutSign(const SignContent& content, PixelSize picture, const SignTarget& target,
                      const TextMeasure& measure)
{
    return kLayOut[signLayoutRow(content.layout)](content, picture, target, measure);
}

SignEdgeRuns edgesDownBothSides(const std::vector<EdgeRun>& runs, const Rect& sign)
{
    SignEdgeRuns e;
    e.left = runs;
    e.right = runs;
    const auto colourAt = [&](int row) -> std::optional<Color> {
        for (const EdgeRun& r : runs)
            if (row >= r.from && row < r.to)
                return r.colour;
        return std::nullopt;
    };
    e.top = {{sign.left, sign.right, colourAt(sign.top)}};
    e.bottom = {{sign.left, sign.right, colourAt(sign.bottom - 1)}};
    return e;
}

int drawnBelowBottom(const SignLayout& layout)
{
    int bottom = layout.height;
    for (const SignElement& e : layout.elements) {
        if (const auto* fill = std::get_if<FillElement>(&e))
            bottom = std::max(bottom, fill->rect.bottom);
        else if (const auto* text = std::get_if<TextElement>(&e))
            for (const TextLine& line : text->block.lines)
                bottom = std::max(bottom, line.y + text->block.lineHeight);
    }
    return bottom - layout.height;
}

SignPlace placeSign(const SignTarget& target, SignLayoutKind layout)
{
    SignPlace p;
    p.preview = target.mode == SignMode::Preview;
    p.frameWidth = p.preview ? scaledLength(target.width, target.scale) : target.width;
    p.frameHeight = p.preview ? scaledLength(target.height, target.scale) : target.height;
    if (!p.preview) {
        p.sign = {0, 0, p.frameWidth, p.frameHeight};
        return p;
    }
    p.sign = signInFrame(layout, p.frameWidth, p.frameHeight);
    return p;
}

Rect signInFrame(SignLayoutKind layout, int frameWidth, int frameHeight)
{
    const SignLayoutInfo& info = signLayoutInfo(layout);
    int w = frameWidth;
    int h = roundHalfEven(static_cast<double>(w) * info.proportionHeight / info.proportionWidth);
    if (h > frameHeight) {
        h = frameHeight;
        w = std::min(frameWidth, roundHalfEven(static_cast<double>(h) * info.proportionWidth / info.proportionHeight));
    }
    const int left = (frameWidth - w) / 2;
    const int top = (frameHeight - h) / 2;
    return {left, top, left + w, top + h};
}

int signTargetPoints(const SignPlace& place, double scale, int previewPoints)
{
    return place.preview ? scaledLength(previewPoints, scale)
                         : exportFontPoints(place.sign.width(), kPreviewWidth, previewPoints);
}

FrameGeometry movedFrame(FrameGeometry g, int dx, int dy)
{
    const auto moveRect = [&](Rect& r) { r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; };
    const auto movePoint = [&](Point& p) { p = Point{p.x + dx, p.y + dy}; };
    moveRect(g.square);
    moveRect(g.innerDisc);
    for (Point& p : g.bar)
        movePoint(p);
    for (Point& p : g.outerTriangle)
        movePoint(p);
    for (Point& p : g.innerTriangle)
        movePoint(p);
    if (g.picture)
        moveRect(*g.picture);
    return g;
}
