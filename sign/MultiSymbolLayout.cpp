// A sign of several symbols: two to four safety signs side by side, each its own square with its
// frame and pictogram, with an even white gap between and around them, and one band of text in
// the sign's colour across the whole width under them.
#include "pixels/Rounding.h"
#include "sign/SafetyColours.h"
#include "sign/SignLayout.h"

#include <algorithm>

namespace {

// The parts of a sign of `count` symbols at `sign`.
struct MultiParts {
    std::vector<Rect> squares;
    Rect band;
    TextArea text; // across the sign's width
};

MultiParts multiParts(const Rect& sign, int count)
{
    MultiParts p;
    const int side = multiSymbolSide(sign.width(), sign.height(), count);
    const int gap = roundHalfEven(side / 10.0);
    const int row = count * side + (count - 1) * gap;
    const int left = sign.left + (sign.width() - row) / 2;
    const int top = sign.top + gap;
    for (int i = 0; i < count; ++i)
        p.squares.push_back({left + i * (side + gap), top, left + i * (side + gap) + side, top + side});
    const int bandTop = std::min(sign.bottom, top + side + gap);
    p.band = {sign.left, bandTop, sign.right, sign.bottom};
    p.text = {sign.width(), bandTop, sign.bottom - bandTop, sign.bottom, sign.left};
    return p;
}

} // namespace

int symbolCountOf(int pictures) { return std::clamp(pictures, kMinSymbols, kMaxSymbols); }

int multiSymbolSide(int width, int height, int symbols)
{
    // n squares and n + 1 gaps of a tenth: 10 W / (11 n + 1); the square, two gaps and a band of
    // a quarter: 1.45 of the side, so 20 H / 29.
    const long long n = std::max(symbols, 1);
    const long long across = 10LL * std::max(width, 0) / (11 * n + 1);
    const long long down = 20LL * std::max(height, 0) / 29;
    return static_cast<int>(std::min(across, down));
}

std::optional<int> symbolAt(const SignLayout& layout, Point point)
{
    for (size_t i = 0; i < layout.symbols.size(); ++i) {
        const Rect& r = layout.symbols[i];
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

template <>
SignLayout layOut<SignLayoutKind::MultiSymbol>(const SignContent& content, PixelSize picture, const SignTarget& target,
                                               const TextMeasure& measure)
{
    // Each symbol's picture; without a list, the one picture first and blank squares after it.
    std::vector<SignContent::Symbol> symbols = content.symbols;
    if (symbols.empty())
        symbols.push_back({picture, content.sizePercent});
    const int count = symbolCountOf(static_cast<int>(symbols.size()));
    symbols.resize(static_cast<size_t>(count), SignContent::Symbol{PixelSize{1, 1}, std::nullopt});

    const SignPlace place = placeSign(target, SignLayoutKind::MultiSymbol);
    const bool preview = place.preview;
    const MultiParts parts = multiParts(place.sign, count);

    // The text is fitted in the band of the preview's own sign, as every output draws it.
    const MultiParts previewParts = multiParts(placeSign(previewTarget(), SignLayoutKind::MultiSymbol).sign, count);

    SignLayout layout;
    layout.mode = target.mode;
    layout.width = place.frameWidth;
    layout.height = place.frameHeight;
    layout.symbols = parts.squares;
    layout.square = parts.squares.front();
    layout.strip = {place.sign.left, layout.square.bottom, place.sign.right, parts.band.top};
    layout.band = parts.band;
    layout.text = layOutSignText(content, previewParts.text, target, parts.text, measure);

    const SignLook look = signLook(content.frame, content.background, content.textColor, content.standardLook);
    const PanelColours band = textPanelColours(look, content.textPanel);
    const auto outline = [&](Color c) { return preview ? outlineColor(c) : c; };
    std::vector<SignElement>& e = layout.elements;
    if (preview) {
        // The frame white, and the sign's carrier outlined in it so its proportion shows.
        e.push_back(FillElement{{0, 0, layout.width, layout.height}, kWhite, std::nullopt});
        e.push_back(FillElement{place.sign, kWhite, kBlack});
    }
    e.push_back(FillElement{parts.band, band.background,
                            preview ? std::optional<Color>(outline(band.background)) : std::nullopt});
    e.push_back(textElement(parts.text, layout.text, band.text, band.background));
    for (int i = 0; i < count; ++i) {
        const Rect& square = parts.squares[static_cast<size_t>(i)];
        const SignContent::Symbol& symbol = symbols[static_cast<size_t>(i)];
        const int side = square.width();
        const PixelSize laidOut =
            preview ? symbol.picture : fitLongerSide(symbol.picture.width, symbol.picture.height, side);
        const FrameGeometry frame =
            movedFrame(frameGeometry(content.frame, side, laidOut.width, laidOut.height, symbol.sizePercent),
                       square.left, square.top);
        if (i == 0)
            layout.frame = frame;
        e.push_back(FrameElement{frame, look.background, outline(look.background)});
        if (frame.picture)
            e.push_back(PictureElement{*frame.picture, i, look.pictogramInk});
        if (look.barOverPictogram && content.frame == FrameProhibition)
            e.push_back(BarElement{frame.bar, look.background, outline(look.background)});
    }

    // Down the sides: white beside the symbols where a gap is left there, then the band.
    const Rect& sign = place.sign;
    const bool whiteAround = layout.square.left > sign.left && layout.square.top > sign.top;
    layout.edges =
        edgesDownBothSides({{sign.top, parts.band.top, whiteAround ? std::optional<Color>(kWhite) : std::nullopt},
                            {parts.band.top, sign.bottom, band.background}},
                           sign);
    // Above the band the gaps are white where nothing is drawn.
    layout.rowsLeftWhite = parts.band.top;
    return layout;
}
