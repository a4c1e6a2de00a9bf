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

// Whether the point (x, y) lies in the symbol: the disc of the prohibition and mandatory signs, the
// warning's triangle, else the square.
bool inSymbol(const FrameGeometry& frame, double x, double y)
{
    const double W = frame.W;
    switch (frame.style) {
    case FrameProhibition:
    case FrameMandatory: {
        const double dx = x - W / 2, dy = y - W / 2;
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
    return x >= 0 && y >= 0 && x < W && y < W;
}

struct Measured {
    double share = 0;         // of the symbol's area in the safety colour
    std::optional<Color> ink; // the pictogram's commonest colour other than its ground
    Color ground = kWhite;
};

// The sign drawn at the measuring width: the share of its symbol in the background's colour, and
// the pictogram's ink on its ground.
Measured measure(const SignExportSettings& settings, const PictureSources& pictures, const SignLook& look)
{
    SignExportSettings s = settings;
    s.width = kMeasureWidth;
    s.height = std::max(1, static_cast<int>(std::lround(double(settings.height) * kMeasureWidth / settings.width)));
    std::unique_ptr<Bitmap> picture;
    const std::unique_ptr<Bitmap> sign = exportSign(resolveSign(s, pictures), picture);
    const SignTextMeasure textMeasure;
    const SignLayout layout = layOutSign(signContentOf(s), PixelSize{picture->width(), picture->height()},
                                         exportTarget(s.width, s.height), textMeasure);
    Measured m;
    const QImage& image = sign->image();
    long long inside = 0, coloured = 0;
    const int W = layout.frame.W;
    for (int y = 0; y < std::min(W, image.height()); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < W; ++x) {
            if (!inSymbol(layout.frame, x + 0.5, y + 0.5))
                continue;
            ++inside;
            // Antialiased edges count by how near they are to the colour.
            if (channelDistance(colorOf(row[x]), look.background) <= 24)
                ++coloured;
        }
    }
    m.share = inside > 0 ? double(coloured) / double(inside) : 0;

    // The pictogram's ground: the white disc of a prohibition, else the sign's colour.
    m.ground = settings.frame == FrameProhibition ? kWhite : look.background;
    if (const std::optional<Rect> box = layout.frame.picture) {
        QHash<quint32, long long> counts;
        long long total = 0;
        for (int y = std::max(0, box->top); y < std::min(box->bottom, image.height()); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = std::max(0, box->left); x < std::min(box->right, image.width()); ++x) {
                const Color c = colorOf(row[x]);
                ++total;
                // Neither ground nor the prohibition's bar: the ink.
                if (channelDistance(c, m.ground) <= 48 || channelDistance(c, look.background) <= 48)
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
        if (total > 0 && best * 200 >= total)
            m.ink = Color{key | 0x080808};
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
    QString out =
        QStringLiteral("%1, %2 × %3 mm: značka čitelná z %4, %5; bezpečnostní barva %6 plochy značky.\n")
            .arg(familyTitle(family), czech.toString(signMm.width(), 'f', 0), czech.toString(signMm.height(), 'f', 0),
                 metresText(symbolDistanceM), text, percent(safetyColourShare));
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

std::optional<PageSizeMm> pageForDistance(FrameStyle frame, Color background, const PrintSetup& print)
{
    if (print.distanceM <= 0)
        return std::nullopt;
    const SignFamily family = familyOfSign(frame, background);
    double width = std::ceil(signWidthForDistanceMm(frame, family, print.lighting, print.distanceM));
    if (print.roundToPaper) {
        // From A7 up: the first paper at least as wide; beyond A0 the size stays as found.
        for (const Paper paper :
             {Paper::A7, Paper::A6, Paper::A5, Paper::A4, Paper::A3, Paper::A2, Paper::A1, Paper::A0})
            if (const double w = paperSizeMm(paper, false).width(); w >= width) {
                width = w;
                break;
            }
    }
    const int w = std::clamp(static_cast<int>(width), kVectorMinMm, kVectorMaxWidthMm);
    return PageSizeMm{w, std::clamp(linkedHeight(w), kVectorMinMm, kVectorMaxHeightMm)};
}

ReadingDistances readingDistances(const CheckedSign& sign, const TextMeasure& measure)
{
    const SignExportSettings& s = sign.settings;
    ReadingDistances d;
    d.family = familyOfSign(s.frame, s.background);
    d.signMm = signSizeOnPaperMm(sign);
    d.symbolM = symbolReadingDistanceM(s.frame, d.family, sign.print.lighting, d.signMm.width());
    const int pixelWidth = std::max(1, s.width);
    const SignLayout layout =
        layOutSign(signContentOf(s), PixelSize{pixelWidth, pixelWidth}, exportTarget(s.width, s.height), measure);
    const bool hasText = std::any_of(layout.text.lines.begin(), layout.text.lines.end(),
                                     [](const TextLine& l) { return !l.text.trimmed().isEmpty(); });
    if (hasText && layout.text.points > 0) {
        SignFont font;
        font.setName(kSignFontName);
        font.setPoints(layout.text.points);
        d.letterHeightMm = font.metrics().capHeight() * d.signMm.width() / pixelWidth;
        d.textM = textReadingDistanceM(d.letterHeightMm);
    }
    return d;
}

CheckReport checkSign(const CheckedSign& sign)
{
    const SignExportSettings& s = sign.settings;
    CheckReport report;
    const SignLook look = signLook(s.frame, s.background, s.textColor, s.standardLook);
    report.family = familyOfSign(s.frame, s.background);
    report.signMm = signSizeOnPaperMm(sign);
    report.symbolDistanceM = symbolReadingDistanceM(s.frame, report.family, sign.print.lighting, report.signMm.width());

    const auto add = [&](CheckFinding f) { report.findings.push_back(std::move(f)); };

    // The family: the pictogram's, the frame's and the background's agree.
    const std::optional<SignFamily> pictogram = familyOfCatalogueKey(sign.pictogramFamily);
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
    } else if (s.frame != FrameNone && safetyHueOf(s.background) != hueOfFrame(s.frame)) {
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
    if (!s.standardLook && report.family != SignFamily::Information) {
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

    // The pictogram.
    const bool hasPicture = !s.picturePath.isEmpty() || !s.pictureData.isEmpty();
    if (!hasPicture) {
        CheckFinding f;
        f.text = QStringLiteral("Tabulka nemá piktogram: ve čtverci značky je jen prázdná plocha.");
        f.rule = QStringLiteral("bezpečnostní značka sděluje svůj význam piktogramem");
        f.source = kSignsSource;
        add(f);
    }

    // The safety colour's share of the symbol, and the pictogram's contrast, on the drawn sign.
    const Measured measured = measure(s, sign.pictures, look);
    report.safetyColourShare = measured.share;
    if (const std::optional<double> least = leastSafetyColourShare(report.family);
        least && measured.share + 1e-9 < *least) {
        CheckFinding f;
        f.text = QStringLiteral("Bezpečnostní barva zabírá %1 plochy značky, méně než %2.")
                     .arg(percent(measured.share), percent(*least));
        f.rule = report.family == SignFamily::Prohibition
                     ? QStringLiteral("červená zaujímá alespoň 35 % plochy zákazové značky")
                     : QStringLiteral("bezpečnostní barva zaujímá alespoň 50 % plochy značky");
        f.source = kDirective;
        // A smaller pictogram leaves more of the colour.
        for (int size = s.pictureSizePercent - 5; size >= kPictureSizeMin && hasPicture; size -= 5) {
            SignExportSettings smaller = s;
            smaller.pictureSizePercent = size;
            if (measure(smaller, sign.pictures, look).share >= *least) {
                f.mend = CheckMend::PictureSize;
                f.pictureSize = size;
                f.mendLabel = QStringLiteral("Zmenšit piktogram na %1 %").arg(size);
                f.mendOption = QStringLiteral("--picture-size %1").arg(size);
                break;
            }
        }
        add(f);
    }
    if (measured.ink && hasPicture) {
        const double ratio = contrastRatio(*measured.ink, measured.ground);
        if (ratio < kLeastContrastRatio) {
            CheckFinding f;
            f.text = QStringLiteral("Piktogram má na svém podkladu malý kontrast (%1 : 1).")
                         .arg(QLocale(QLocale::Czech).toString(ratio, 'f', 1));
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
    }

    // The text: its contrast, where it lies, its size.
    const SignTextMeasure textMeasure;
    const int pixelWidth = std::max(1, s.width);
    const SignLayout layout =
        layOutSign(signContentOf(s), PixelSize{pixelWidth, pixelWidth}, exportTarget(s.width, s.height), textMeasure);
    const bool hasText = std::any_of(layout.text.lines.begin(), layout.text.lines.end(),
                                     [](const TextLine& l) { return !l.text.trimmed().isEmpty(); });
    if (hasText) {
        const double ratio = contrastRatio(look.textColor, look.background);
        if (ratio < kLeastContrastRatio) {
            CheckFinding f;
            f.text = QStringLiteral("Text má na pásu malý kontrast (%1 : 1).")
                         .arg(QLocale(QLocale::Czech).toString(ratio, 'f', 1));
            f.rule = QStringLiteral("text v kontrastní barvě pásu; kontrast alespoň 3 : 1");
            f.source = kColourSource;
            f.mend = CheckMend::StandardLook;
            f.mendLabel = QStringLiteral("Zapnout barvy podle normy");
            f.mendOption = QStringLiteral("--standard");
            if (s.standardLook)
                f.mend = CheckMend::None, f.mendLabel.clear(), f.mendOption.clear();
            add(f);
        }
        const bool inSquare = std::any_of(layout.text.lines.begin(), layout.text.lines.end(), [&](const TextLine& l) {
            return !l.text.trimmed().isEmpty() && l.y < layout.band.top;
        });
        if (inSquare || !layout.text.fits) {
            CheckFinding f;
            f.text = inSquare ? QStringLiteral("Text zasahuje do čtverce značky.")
                              : QStringLiteral("Text se na tabulku nevejde.");
            f.rule = QStringLiteral("bezpečnostní značka nenese text kromě vykřičníku; text patří na pás pod ni");
            f.source = kSignsSource;
            add(f);
        } else if (s.fitText && layout.text.previewPoints <= kSmallestFittedPoints &&
                   layout.text.previewPoints < s.textSize) {
            CheckFinding f;
            f.text = QStringLiteral("Text byl zmenšen na nejmenší velikost (%1 bodů) a je špatně čitelný.")
                         .arg(layout.text.previewPoints);
            f.rule = QStringLiteral("text se zkracuje nebo dělí na řádky, ne zmenšuje pod čitelnou velikost");
            f.source = kDistanceSource;
            add(f);
        }
        SignFont font;
        font.setName(kSignFontName);
        font.setPoints(layout.text.points);
        const double capPixels = font.metrics().capHeight();
        report.letterHeightMm = capPixels * report.signMm.width() / pixelWidth;
        report.textDistanceM = textReadingDistanceM(report.letterHeightMm);
    }

    // The distance the sign is meant for: its symbol and its text must read from there.
    const double distance = sign.print.distanceM;
    if (distance > 0 && report.symbolDistanceM + 1e-9 < distance) {
        CheckFinding f;
        f.text = QStringLiteral("Značka je čitelná jen z %1, má se číst z %2.")
                     .arg(metresText(report.symbolDistanceM), metresText(distance));
        f.rule = QStringLiteral("výška značky h = L / %1").arg(distanceFactor(report.family, sign.print.lighting));
        f.source = kDistanceSource;
        if (const std::optional<PageSizeMm> page = pageForDistance(s.frame, s.background, sign.print)) {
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
