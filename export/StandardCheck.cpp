#include "export/StandardCheck.h"

#include "document/Backgrounds.h"
#include "document/SignFields.h"
#include "export/PageComposition.h"
#include "pixels/Bitmap.h"
#include "pixels/SignFont.h"
#include "sign/SafetyColours.h"
#include "sign/TextMeasure.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

const QString kDirective = QStringLiteral("směrnice 92/58/EHS, příloha II (NV 375/2017 Sb.)");
const QString kDistanceSource = QStringLiteral("ČSN ISO 3864-1; DIN 4844-1 a ASR A1.3");
const QString kColourSource = QStringLiteral("ČSN ISO 3864-1, bezpečnostní a kontrastní barvy");
const QString kSignsSource = QStringLiteral("ČSN EN ISO 7010, ČSN ISO 3864-1");

// The width the sign is drawn at for measuring: enough pixels for a share to a tenth of a per cent.
constexpr int kMeasureWidth = 600;

QString percent(double share) { return QLocale(QLocale::Czech).toString(share * 100, 'f', 0) + QStringLiteral(" %"); }
QString millimetres(double mm) { return QLocale(QLocale::Czech).toString(mm, 'f', 0) + QStringLiteral(" mm"); }

int channelDistance(Color a, Color b)
{
    return std::max({std::abs(colorRed(a) - colorRed(b)), std::abs(colorGreen(a) - colorGreen(b)),
                     std::abs(colorBlue(a) - colorBlue(b))});
}

Color colorOf(QRgb rgb) { return makeColor(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

// Whether the point (x, y) of the sign lies in the symbol of `frame`, wherever the layout put its
// square: the disc of the prohibition and mandatory signs, the warning's triangle, else the square.
bool inSymbol(const FrameGeometry& frame, double x, double y)
{
    const Rect& square = frame.square;
    const double W = frame.W;
    switch (frame.style) {
    case FrameProhibition:
    case FrameMandatory: {
        const double dx = x - (square.left + W / 2), dy = y - (square.top + W / 2);
        return dx * dx + dy * dy <= W * W / 4;
    }
    case FrameWarning: {
        const auto& t = frame.outerTriangle;
        const auto side = [&](Point a, Point b) { return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x); };
        const double d1 = side(t[0], t[1]), d2 = side(t[1], t[2]), d3 = side(t[2], t[0]);
        return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
    }
    case FrameNone:
        break;
    }
    return x >= square.left && y >= square.top && x < square.left + W && y < square.top + W;
}

// What a laid-out sign is made of, as its element list says: its symbols (each frame with its
// square), the boxes of its pictures, and its text blocks with the colour each lies on. A text
// plate has no symbol and no picture; a sticker no text.
struct SignParts {
    std::vector<FrameElement> symbols;
    std::vector<PictureElement> pictures;
    struct Text {
        TextElement element;
        Color ground = kWhite;
        Rect groundRect; // the fill it lies on
    };
    std::vector<Text> texts;
};

bool contains(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

SignParts partsOf(const SignLayout& layout)
{
    SignParts parts;
    std::vector<const FillElement*> fills;
    for (const SignElement& e : layout.elements) {
        if (const auto* fill = std::get_if<FillElement>(&e))
            fills.push_back(fill);
        else if (const auto* frame = std::get_if<FrameElement>(&e))
            parts.symbols.push_back(*frame);
        else if (const auto* picture = std::get_if<PictureElement>(&e))
            parts.pictures.push_back(*picture);
        else if (const auto* text = std::get_if<TextElement>(&e)) {
            SignParts::Text t{*text, kWhite, {}};
            // The text lies on the last fill drawn under its first line's middle.
            if (!text->block.lines.empty()) {
                const TextLine& line = text->block.lines.front();
                const int x = line.x + line.width / 2, y = line.y + text->block.lineHeight / 2;
                for (auto it = fills.rbegin(); it != fills.rend(); ++it)
                    if (contains((*it)->rect, x, y)) {
                        t.ground = (*it)->colour;
                        t.groundRect = (*it)->rect;
                        break;
                    }
            }
            parts.texts.push_back(t);
        }
    }
    return parts;
}

// The text blocks that hold text (an empty text lays out a block of blank lines).
bool holdsText(const TextBlock& block)
{
    return std::any_of(block.lines.begin(), block.lines.end(),
                       [](const TextLine& l) { return !l.text.trimmed().isEmpty(); });
}

// Whether the sign has the picture a picture box shows.
bool hasPicture(const SignExportSettings& s, int picture)
{
    const std::vector<SignPicture> pictures = signPictures(s);
    if (picture < 0 || picture >= static_cast<int>(pictures.size()))
        return false;
    const SignPicture& p = pictures[static_cast<std::size_t>(picture)];
    return !p.path.isEmpty() || !p.data.isEmpty();
}

// The sign laid out as the check reads it: at its own pixels, every picture box in place.
SignLayout checkedLayout(const SignExportSettings& s, const TextMeasure& measure)
{
    const int pixelWidth = std::max(1, s.width);
    return layOutSign(signContentOf(s), PixelSize{pixelWidth, pixelWidth}, exportTarget(s.width, s.height), measure);
}

// The sign in its layout's proportion at a width of its own, without text: what its shape alone
// is made of, whatever size it is set to.
constexpr int kReferenceWidth = 1000;
SignExportSettings referenceSettings(const SignExportSettings& sign)
{
    SignExportSettings reference = sign;
    reference.width = kReferenceWidth;
    reference.height = linkedHeight(kReferenceWidth, sign.layout);
    reference.lines.clear();
    return reference;
}

// The symbol that reads from the least distance: the smallest square.
const FrameElement* smallestSymbol(const SignParts& parts)
{
    const FrameElement* smallest = nullptr;
    for (const FrameElement& f : parts.symbols)
        if (!smallest || f.frame.W < smallest->frame.W)
            smallest = &f;
    return smallest;
}

// The capital letters' height in the target's pixels of the smallest text the sign holds; 0 without.
double smallestCapPixels(const SignParts& parts)
{
    double smallest = 0;
    for (const SignParts::Text& t : parts.texts) {
        if (!holdsText(t.element.block) || t.element.block.points <= 0)
            continue;
        SignFont font;
        font.setName(kSignFontName);
        font.setPoints(t.element.block.points);
        const double cap = font.metrics().capHeight();
        if (smallest == 0 || cap < smallest)
            smallest = cap;
    }
    return smallest;
}

struct Measured {
    double share = 0; // of the symbols' area in their safety colour: the least of any symbol's
    struct Ink {
        Color ink; // the pictogram's commonest colour other than its ground
        Color ground = kWhite;
    };
    std::vector<Ink> inks; // one a picture box that shows a pictogram
};

// The sign drawn at the measuring width: the share of each symbol in its safety colour, and each
// pictogram's ink on its ground.
Measured measure(const SignExportSettings& settings, const PictureSources& pictures)
{
    SignExportSettings s = settings;
    s.width = kMeasureWidth;
    s.height = std::max(1, static_cast<int>(std::lround(double(settings.height) * kMeasureWidth / settings.width)));
    std::unique_ptr<Bitmap> picture;
    const std::unique_ptr<Bitmap> sign = exportSign(resolveSign(s, pictures), picture);
    const SignTextMeasure textMeasure;
    const SignParts parts = partsOf(layOutSign(signContentOf(s), PixelSize{picture->width(), picture->height()},
                                               exportTarget(s.width, s.height), textMeasure));
    Measured m;
    const QImage& image = sign->image();
    bool first = true;
    for (const FrameElement& symbol : parts.symbols) {
        const Rect& square = symbol.frame.square;
        long long inside = 0, coloured = 0;
        for (int y = std::max(0, square.top); y < std::min(square.bottom, image.height()); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = std::max(0, square.left); x < std::min(square.right, image.width()); ++x) {
                if (!inSymbol(symbol.frame, x + 0.5, y + 0.5))
                    continue;
                ++inside;
                // Antialiased edges count by how near they are to the colour.
                if (channelDistance(colorOf(row[x]), symbol.background) <= 24)
                    ++coloured;
            }
        }
        const double share = inside > 0 ? double(coloured) / double(inside) : 0;
        m.share = first ? share : std::min(m.share, share);
        first = false;
    }

    for (const PictureElement& p : parts.pictures) {
        // The pictogram's ground: the white disc of a prohibition, else its symbol's colour.
        const FrameElement* own = nullptr;
        for (const FrameElement& symbol : parts.symbols)
            if (contains(symbol.frame.square, (p.box.left + p.box.right) / 2, (p.box.top + p.box.bottom) / 2))
                own = &symbol;
        const Color background = own ? own->background : kWhite;
        const Color ground = !own || own->frame.style == FrameProhibition ? kWhite : background;
        QHash<quint32, long long> counts;
        long long total = 0;
        for (int y = std::max(0, p.box.top); y < std::min(p.box.bottom, image.height()); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = std::max(0, p.box.left); x < std::min(p.box.right, image.width()); ++x) {
                const Color c = colorOf(row[x]);
                ++total;
                // Neither ground nor the prohibition's bar: the ink.
                if (channelDistance(c, ground) <= 48 || channelDistance(c, background) <= 48)
                    continue;
                ++counts[c.value() & 0xF0F0F0];
            }
        }
        long long best = 0;
        quint32 key = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > best)
                best = it.value(), key = it.key();
        // A few stray pixels are no pictogram.
        if (total > 0 && best * 200 >= total && hasPicture(settings, p.picture))
            m.inks.push_back({Color{key | 0x080808}, ground});
    }
    return m;
}

// The tool's name of a colour of the background list.
QString backgroundOptionName(Color colour)
{
    static const QStringList names{QStringLiteral("bila"),  QStringLiteral("cervena"), QStringLiteral("oranzova"),
                                   QStringLiteral("zluta"), QStringLiteral("modra"),   QStringLiteral("zelena")};
    const int item = itemOfBackground(colour);
    return item >= 0 ? names[item] : colourText(colour);
}

QString familyTitle(SignFamily family)
{
    QString name = familyName(family);
    name[0] = name[0].toUpper();
    return name;
}

} // namespace

bool CheckReport::breaksRule() const
{
    return std::any_of(findings.begin(), findings.end(), [](const CheckFinding& f) { return f.breaksRule; });
}

QString CheckReport::text(bool withOptions) const
{
    const QLocale czech(QLocale::Czech);
    const QString text =
        textDistanceM > 0 ? QStringLiteral("text z %1").arg(metresText(textDistanceM)) : QStringLiteral("bez textu");
    const QString size = QStringLiteral("%1 × %2 mm")
                             .arg(czech.toString(signMm.width(), 'f', 0), czech.toString(signMm.height(), 'f', 0));
    QString out =
        hasSymbol ? QStringLiteral("%1, %2: značka čitelná z %3, %4; bezpečnostní barva %5 plochy značky.\n")
                        .arg(familyTitle(family), size, metresText(symbolDistanceM), text, percent(safetyColourShare))
                  : QStringLiteral("Tabulka s textem, %1: %2.\n").arg(size, text);
    if (findings.empty())
        return out + QStringLiteral("Tabulka odpovídá pravidlům normy.\n");
    for (const CheckFinding& f : findings) {
        out += (f.breaksRule ? QStringLiteral("• Chyba: ") : QStringLiteral("• Upozornění: ")) + f.text +
               QLatin1Char('\n');
        out += QStringLiteral("  Pravidlo: %1 (%2)\n").arg(f.rule, f.source);
        if (withOptions && !f.mendOption.isEmpty())
            out += QStringLiteral("  Oprava: %1\n").arg(f.mendOption);
    }
    return out;
}

QSizeF signSizeOnPaperMm(const CheckedSign& sign)
{
    if (!isVectorFormat(sign.format)) {
        const double mmPerPixel = 25.4 / std::max(1, sign.print.dpi);
        return {sign.settings.width * mmPerPixel, sign.settings.height * mmPerPixel};
    }
    if (sign.print.paper == Paper::SignSize || sign.print.copies > 1)
        return QSizeF(sign.page.width, sign.page.height);
    try {
        const PagePlan plan = planPages(sign.print, sign.page, 1);
        if (!plan.pages.empty() && !plan.pages.front().empty())
            return plan.pages.front().front().size();
    } catch (const std::exception&) {
        // Not even one sign fits the paper: the export says so; the check measures the sign's size.
    }
    return QSizeF(sign.page.width, sign.page.height);
}

std::optional<PageSizeMm> pageForDistance(const SignExportSettings& sign, const PrintSetup& print)
{
    if (print.distanceM <= 0)
        return std::nullopt;
    const SignLayoutInfo& info = signLayoutInfo(sign.layout);
    const bool wide = info.proportionWidth > info.proportionHeight;
    // The symbol's square as a share of the sign's width, from the layout at a size of its own.
    const SignParts parts = partsOf(checkedLayout(referenceSettings(sign), SignTextMeasure()));
    double width = 0;
    if (const FrameElement* symbol = smallestSymbol(parts)) {
        const SignFamily family = familyOfSign(symbol->frame.style, sign.background);
        width = signWidthForDistanceMm(symbol->frame.style, family, print.lighting, print.distanceM) * kReferenceWidth /
                std::max(1, symbol->frame.W);
    } else {
        // A text plate is a supplementary sign: its height read as a rescue sign's.
        const double height = print.distanceM * 1000 / distanceFactor(SignFamily::Information, print.lighting);
        width = height * info.proportionWidth / info.proportionHeight;
    }
    width = std::ceil(width - 1e-9);
    if (print.roundToPaper) {
        // From A7 up: the first paper at least as wide, turned as the sign is; beyond A0 the size
        // stays as found.
        for (const Paper paper :
             {Paper::A7, Paper::A6, Paper::A5, Paper::A4, Paper::A3, Paper::A2, Paper::A1, Paper::A0})
            if (const double w = paperSizeMm(paper, wide).width(); w >= width) {
                width = w;
                break;
            }
    }
    const int w = std::clamp(static_cast<int>(width), kVectorMinMm, kVectorMaxWidthMm);
    return PageSizeMm{w, std::clamp(linkedHeight(w, sign.layout), kVectorMinMm, kVectorMaxHeightMm)};
}

QString sizedSignName(const SignExportSettings& sign)
{
    if (!smallestSymbol(partsOf(checkedLayout(referenceSettings(sign), SignTextMeasure()))))
        return QStringLiteral("tabulka s textem");
    return familyName(familyOfSign(sign.frame, sign.background));
}

ReadingDistances readingDistances(const CheckedSign& sign, const TextMeasure& measure)
{
    const SignExportSettings& s = sign.settings;
    ReadingDistances d;
    d.family = familyOfSign(s.frame, s.background);
    d.signMm = signSizeOnPaperMm(sign);
    const double mmPerPixel = d.signMm.width() / std::max(1, s.width);
    const SignParts parts = partsOf(checkedLayout(s, measure));
    if (const FrameElement* symbol = smallestSymbol(parts))
        d.symbolM =
            symbolReadingDistanceM(symbol->frame.style, d.family, sign.print.lighting, symbol->frame.W * mmPerPixel);
    if (const double cap = smallestCapPixels(parts); cap > 0) {
        d.letterHeightMm = cap * mmPerPixel;
        d.textM = textReadingDistanceM(d.letterHeightMm);
    }
    return d;
}

CheckReport checkSign(const CheckedSign& sign)
{
    const SignExportSettings& s = sign.settings;
    CheckReport report;
    report.family = familyOfSign(s.frame, s.background);
    report.signMm = signSizeOnPaperMm(sign);
    // What the layout is made of says what is checked: a sign's symbols (their family, colours,
    // pictograms and size), its text blocks (their contrast, place and letters); a text plate has
    // only text, a sticker only its symbol.
    const SignTextMeasure textMeasure;
    const SignParts parts = partsOf(checkedLayout(s, textMeasure));
    const FrameElement* symbol = smallestSymbol(parts);
    report.hasSymbol = symbol != nullptr;
    const double mmPerPixel = report.signMm.width() / std::max(1, s.width);
    if (symbol)
        report.symbolDistanceM = symbolReadingDistanceM(symbol->frame.style, report.family, sign.print.lighting,
                                                        symbol->frame.W * mmPerPixel);

    const auto add = [&](CheckFinding f) { report.findings.push_back(std::move(f)); };

    // The family: the pictogram's, the frame's and the background's agree.
    const std::optional<SignFamily> pictogram =
        parts.pictures.empty() ? std::nullopt : familyOfCatalogueKey(sign.pictogramFamily);
    if (pictogram && *pictogram != report.family && *pictogram != SignFamily::Information) {
        CheckFinding f;
        f.text = QStringLiteral("Piktogram patří na tabulku druhu „%1“, ale rámeček a pozadí dělají „%2“.")
                     .arg(familyName(*pictogram), familyName(report.family));
        f.rule = QStringLiteral("každý druh značky má svůj tvar a bezpečnostní barvu");
        f.source = kSignsSource;
        f.mend = CheckMend::Family;
        f.frame = frameOfFamily(*pictogram);
        f.background = backgroundOfFamily(*pictogram);
        f.mendLabel = QStringLiteral("Nastavit rámeček a pozadí");
        f.mendOption =
            QStringLiteral("--frame %1 --background %2").arg(frameNames()[f.frame], backgroundOptionName(f.background));
        add(f);
    } else if (symbol && s.frame != FrameNone && safetyHueOf(s.background) != hueOfFrame(s.frame)) {
        // The frame of one family on the colour of another (a mandatory disc on green).
        CheckFinding f;
        f.text = QStringLiteral("Pozadí nemá bezpečnostní barvu rámečku (%1).").arg(familyName(report.family));
        f.rule = QStringLiteral("zákaz je červený, příkaz modrý, výstraha žlutá");
        f.source = kColourSource;
        f.mend = CheckMend::Family;
        f.frame = s.frame;
        f.background = backgroundOfFamily(report.family);
        f.mendLabel = QStringLiteral("Nastavit pozadí rámečku");
        f.mendOption = QStringLiteral("--background %1").arg(backgroundOptionName(f.background));
        add(f);
    }
    if (symbol && !s.standardLook && report.family != SignFamily::Information) {
        CheckFinding f;
        f.text = QStringLiteral("Barvy podle normy jsou vypnuté: tabulka nemá bezpečnostní barvy ani kontrastní "
                                "barvu piktogramu a textu.");
        f.rule = QStringLiteral("bezpečnostní značka má bezpečnostní barvu a k ní kontrastní barvu");
        f.source = kColourSource;
        f.mend = CheckMend::StandardLook;
        f.mendLabel = QStringLiteral("Zapnout barvy podle normy");
        f.mendOption = QStringLiteral("--standard");
        add(f);
    }

    // The pictograms: every picture box of the layout shows one.
    const bool picturesMissing = std::any_of(parts.pictures.begin(), parts.pictures.end(),
                                             [&](const PictureElement& p) { return !hasPicture(s, p.picture); });
    if (picturesMissing) {
        CheckFinding f;
        f.text = QStringLiteral("Tabulka nemá piktogram: ve čtverci značky je jen prázdná plocha.");
        f.rule = QStringLiteral("bezpečnostní značka sděluje svůj význam piktogramem");
        f.source = kSignsSource;
        add(f);
    }

    // The safety colour's share of the symbols, and the pictograms' contrast, on the drawn sign.
    const Measured measured = measure(s, sign.pictures);
    report.safetyColourShare = measured.share;
    if (const std::optional<double> least = leastSafetyColourShare(report.family);
        symbol && least && measured.share + 1e-9 < *least) {
        CheckFinding f;
        f.text = QStringLiteral("Bezpečnostní barva zabírá %1 plochy značky, méně než %2.")
                     .arg(percent(measured.share), percent(*least));
        f.rule = report.family == SignFamily::Prohibition
                     ? QStringLiteral("červená zaujímá alespoň 35 % plochy zákazové značky")
                     : QStringLiteral("bezpečnostní barva zaujímá alespoň 50 % plochy značky");
        f.source = kDirective;
        // A smaller pictogram leaves more of the colour.
        for (int size = s.pictureSizePercent - 5; size >= kPictureSizeMin && !picturesMissing; size -= 5) {
            SignExportSettings smaller = s;
            smaller.pictureSizePercent = size;
            if (measure(smaller, sign.pictures).share >= *least) {
                f.mend = CheckMend::PictureSize;
                f.pictureSize = size;
                f.mendLabel = QStringLiteral("Zmenšit piktogram na %1 %").arg(size);
                f.mendOption = QStringLiteral("--picture-size %1").arg(size);
                break;
            }
        }
        add(f);
    }
    std::optional<double> leastInk;
    for (const Measured::Ink& ink : measured.inks)
        leastInk = std::min(leastInk.value_or(1e9), contrastRatio(ink.ink, ink.ground));
    if (leastInk && *leastInk < kLeastContrastRatio) {
        CheckFinding f;
        f.text = QStringLiteral("Piktogram má na svém podkladu malý kontrast (%1 : 1).")
                     .arg(QLocale(QLocale::Czech).toString(*leastInk, 'f', 1));
        f.rule = QStringLiteral("piktogram v kontrastní barvě: bílý na červené, modré a zelené, černý na žluté "
                                "a bílé; kontrast alespoň 3 : 1");
        f.source = kColourSource;
        if (!s.standardLook) {
            f.mend = CheckMend::StandardLook;
            f.mendLabel = QStringLiteral("Zapnout barvy podle normy");
            f.mendOption = QStringLiteral("--standard");
        }
        add(f);
    }

    // The text blocks: each one's contrast on its ground, where it lies, its size.
    bool hasText = false;
    std::optional<double> leastText;
    bool outsideGround = false;
    bool fits = true;
    std::optional<int> smallestFitted;
    for (const SignParts::Text& t : parts.texts) {
        const TextBlock& block = t.element.block;
        if (!holdsText(block))
            continue;
        hasText = true;
        leastText = std::min(leastText.value_or(1e9), contrastRatio(t.element.colour, t.ground));
        fits = fits && block.fits;
        // A line that leaves its band or panel at the top or the left runs into the symbol's square.
        outsideGround = outsideGround || std::any_of(block.lines.begin(), block.lines.end(), [&](const TextLine& l) {
                            return !l.text.trimmed().isEmpty() && (l.y < t.groundRect.top || l.x < t.groundRect.left);
                        });
        smallestFitted = std::min(smallestFitted.value_or(block.previewPoints), block.previewPoints);
    }
    const bool inSquare = symbol && outsideGround;
    if (hasText) {
        if (*leastText < kLeastContrastRatio) {
            CheckFinding f;
            f.text = QStringLiteral("Text má na pásu malý kontrast (%1 : 1).")
                         .arg(QLocale(QLocale::Czech).toString(*leastText, 'f', 1));
            f.rule = QStringLiteral("text v kontrastní barvě pásu; kontrast alespoň 3 : 1");
            f.source = kColourSource;
            f.mend = CheckMend::StandardLook;
            f.mendLabel = QStringLiteral("Zapnout barvy podle normy");
            f.mendOption = QStringLiteral("--standard");
            if (s.standardLook)
                f.mend = CheckMend::None, f.mendLabel.clear(), f.mendOption.clear();
            add(f);
        }
        if (inSquare || !fits) {
            CheckFinding f;
            f.text = inSquare ? QStringLiteral("Text zasahuje do čtverce značky.")
                              : QStringLiteral("Text se na tabulku nevejde.");
            f.rule = QStringLiteral("bezpečnostní značka nenese text kromě vykřičníku; text patří na pás pod ni");
            f.source = kSignsSource;
            add(f);
        } else if (s.fitText && *smallestFitted <= kSmallestFittedPoints && *smallestFitted < s.textSize) {
            CheckFinding f;
            f.text = QStringLiteral("Text byl zmenšen na nejmenší velikost (%1 bodů) a je špatně čitelný.")
                         .arg(*smallestFitted);
            f.rule = QStringLiteral("text se zkracuje nebo dělí na řádky, ne zmenšuje pod čitelnou velikost");
            f.source = kDistanceSource;
            add(f);
        }
        report.letterHeightMm = smallestCapPixels(parts) * mmPerPixel;
        report.textDistanceM = textReadingDistanceM(report.letterHeightMm);
    }

    // The distance the sign is meant for: its symbol and its text must read from there.
    const double distance = sign.print.distanceM;
    if (symbol && distance > 0 && report.symbolDistanceM + 1e-9 < distance) {
        CheckFinding f;
        f.text = QStringLiteral("Značka je čitelná jen z %1, má se číst z %2.")
                     .arg(metresText(report.symbolDistanceM), metresText(distance));
        f.rule = QStringLiteral("výška značky h = L / %1").arg(distanceFactor(report.family, sign.print.lighting));
        f.source = kDistanceSource;
        if (const std::optional<PageSizeMm> page = pageForDistance(s, sign.print)) {
            f.mend = CheckMend::SignSize;
            f.page = *page;
            f.mendLabel = QStringLiteral("Zvětšit na %1 × %2 mm").arg(page->width).arg(page->height);
            f.mendOption = QStringLiteral("--distance %1").arg(sign.print.distanceM);
        }
        add(f);
    }
    if (hasText && report.letterHeightMm > 0) {
        const double needed = distance;
        if (distance > 0 && report.textDistanceM + 1e-9 < needed) {
            CheckFinding f;
            f.text = QStringLiteral("Písmena textu jsou vysoká %1, čitelná z %2; pro %3 je třeba %4.")
                         .arg(millimetres(report.letterHeightMm), metresText(report.textDistanceM),
                              metresText(distance), millimetres(letterHeightForDistanceMm(distance)));
            f.rule = QStringLiteral("výška písmen h = L / 300");
            f.source = kDistanceSource;
            // A larger size where fitting leaves room for it.
            const int wanted =
                static_cast<int>(std::ceil(s.textSize * letterHeightForDistanceMm(needed) / report.letterHeightMm));
            if (wanted <= kTextSizeMax && !s.fitText) {
                f.mend = CheckMend::TextSize;
                f.textSize = wanted;
                f.mendLabel = QStringLiteral("Zvětšit text na %1").arg(wanted);
                f.mendOption = QStringLiteral("--text-size %1").arg(wanted);
            }
            add(f);
        }
    }
    return report;
}

void applyMend(const CheckFinding& finding, SignExportSettings& settings, PageSizeMm& page)
{
    switch (finding.mend) {
    case CheckMend::None:
        return;
    case CheckMend::Family:
        settings.frame = finding.frame;
        settings.background = finding.background;
        settings.textColor = automaticTextColor(finding.background);
        return;
    case CheckMend::StandardLook:
        settings.standardLook = true;
        return;
    case CheckMend::PictureSize:
        settings.pictureSizePercent = finding.pictureSize;
        return;
    case CheckMend::SignSize:
        page = finding.page;
        return;
    case CheckMend::TextSize:
        settings.textSize = finding.textSize;
        return;
    }
}
