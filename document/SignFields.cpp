#include "document/SignFields.h"

#include "document/Backgrounds.h"

#include "document/ExportFormats.h"
#include "document/SignFile.h"

#include <algorithm>

namespace {

FieldValue number(long long n) { return {n, {}}; }

// The accessors of a field of SignExportSettings, of SignDocument, and of its page.
#define SETTING(member, type)                                                                                          \
    [](const SignDocument& d) { return number(static_cast<long long>(d.settings.member)); },                           \
        [](SignDocument& d, const FieldValue& v) { d.settings.member = static_cast<type>(v.number); }
#define DOCUMENT(member, type)                                                                                         \
    [](const SignDocument& d) { return number(static_cast<long long>(d.member)); },                                    \
        [](SignDocument& d, const FieldValue& v) { d.member = static_cast<type>(v.number); }
// A colour field keeps its 0x00BBGGRR value as the number.
#define COLOUR_DOCUMENT(member)                                                                                        \
    [](const SignDocument& d) { return number(d.member.value()); },                                                    \
        [](SignDocument& d, const FieldValue& v) { d.member = Color{static_cast<std::uint32_t>(v.number)}; }
#define COLOUR_SETTING(member)                                                                                         \
    [](const SignDocument& d) { return number(d.settings.member.value()); },                                           \
        [](SignDocument& d, const FieldValue& v) { d.settings.member = Color{static_cast<std::uint32_t>(v.number)}; }

QStringList formatNames() { return exportFormatNames(); }

const SignField kFields[] = {
    // The layout came later: a file from before it has today's sign. A file of a layout this
    // program does not know is refused (readSignFile).
    {"layout", "layout", FieldKind::Choice, 0, 0, signLayoutNames, "rozvržení",
     [](const SignDocument& d) { return number(static_cast<long long>(signLayoutRow(d.settings.layout))); },
     [](SignDocument& d, const FieldValue& v) { d.settings.layout = signLayoutOfRow(v.number); }, true},
    // The arrow came with the escape sign: a file from before it points left, as a new sign does.
    {"arrow", "arrow", FieldKind::Choice, 0, 0, arrowDirectionNames, "směr šipky", SETTING(arrow, ArrowDirection),
     true},
    {"frame", "frame", FieldKind::Choice, 0, 0, frameNames, "rámeček", SETTING(frame, FrameStyle)},
    {"background", "background", FieldKind::Colour, 0, 0, nullptr, "barva pozadí", COLOUR_SETTING(background)},
    {"textColor", "text-color", FieldKind::Colour, 0, 0, nullptr, "barva textu", COLOUR_SETTING(textColor)},
    {"text", "text", FieldKind::Text, 0, 0, nullptr, "text",
     [](const SignDocument& d) {
         return FieldValue{0, d.text};
     },
     [](SignDocument& d, const FieldValue& v) { d.text = v.text; }},
    {"textSize", "text-size", FieldKind::Integer, kTextSizeMin, kTextSizeMax, nullptr, "velikost textu",
     SETTING(textSize, int)},
    {"capitals", "capitals", FieldKind::Flag, 0, 0, nullptr, "velká písmena", DOCUMENT(capitals, bool)},
    // Fitting came later: a file from before it draws the text at its own size.
    {"fitText", "fit", FieldKind::Flag, 0, 0, nullptr, "přizpůsobit velikost textu", SETTING(fitText, bool), true},
    // The text styles came later: a file from before them draws all its lines alike.
    {"headingLine", "heading", FieldKind::Flag, 0, 0, nullptr, "první řádek jako nadpis, větší",
     SETTING(textStyles.heading, bool), true},
    {"secondLanguage", "second-language", FieldKind::Flag, 0, 0, nullptr,
     "řádky za řádkem „/“ jako druhý jazyk, menší a světlejší", SETTING(textStyles.secondLanguage, bool), true},
    // The standard look came later: a file from before it keeps the colours as composed.
    {"standardLook", "standard", FieldKind::Flag, 0, 0, nullptr, "barvy podle normy", SETTING(standardLook, bool),
     true},
    // The panel's colours came later: a file from before them has the panel in the sign's colour.
    {"textPanel", "panel", FieldKind::Choice, 0, 0, textPanelNames, "pole s textem", SETTING(textPanel, TextPanel),
     true},
    {"blankPictureKeyed", nullptr, FieldKind::Flag, 0, 0, nullptr, "prázdný čtverec s průhlednou barvou",
     SETTING(blankPictureKeyed, bool)},
    {"pictureSize", "picture-size", FieldKind::Integer, kPictureSizeMin, kPictureSizeMax, nullptr,
     "velikost obrázku v %", SETTING(pictureSizePercent, int)},
    {"transparentColor", "transparent", FieldKind::Colour, 0, 0, nullptr, "průhledná barva obrázku",
     COLOUR_SETTING(transparentColor)},
    {"maskColor", nullptr, FieldKind::Colour, 0, 0, nullptr, "barva masky", COLOUR_DOCUMENT(maskColor)},
    {"pictureRebuiltWidth", nullptr, FieldKind::Integer, 0, kExportMaxWidth, nullptr,
     "šířka, pro kterou byl obrázek naposledy vytvořen", DOCUMENT(pictureRebuiltWidth, int), false, OutsideUndo},
    {"export.width", "width", FieldKind::Integer, 1, kExportMaxWidth, nullptr, "šířka v pixelech", SETTING(width, int),
     false, ExportChoice | OutsideUndo | Remembered},
    {"export.height", "height", FieldKind::Integer, 1, kExportMaxHeight, nullptr, "výška v pixelech",
     SETTING(height, int), false, ExportChoice | OutsideUndo | Remembered},
    {"export.format", "format", FieldKind::Choice, 0, 0, formatNames, "formát", DOCUMENT(format, ExportFormat), false,
     ExportChoice | OutsideUndo | Remembered},
    {"export.quality", "quality", FieldKind::Integer, kQualityMin, kQualityMax, nullptr, "kvalita JPEG",
     DOCUMENT(quality, int), false, ExportChoice | OutsideUndo | Remembered},
    // The physical size came with PDF and SVG; a file from before them takes A4.
    {"export.widthMm", "width-mm", FieldKind::Integer, kVectorMinMm, kVectorMaxWidthMm, nullptr, "šířka v mm",
     DOCUMENT(page.width, int), true, ExportChoice | OutsideUndo},
    {"export.heightMm", "height-mm", FieldKind::Integer, kVectorMinMm, kVectorMaxHeightMm, nullptr, "výška v mm",
     DOCUMENT(page.height, int), true, ExportChoice | OutsideUndo},
    // The resolution came later: a file from before it writes bitmaps at the print's 300 dpi.
    {"export.dpi", "dpi", FieldKind::Integer, kDpiMin, kDpiMax, nullptr, "rozlišení obrázku v dpi",
     DOCUMENT(print.dpi, int), true, OutsideUndo},
    // The paper and the rest came later still: a file from before them has the sign's own page.
    {"export.paper", "page", FieldKind::Choice, 0, 0, paperNames, "papír PDF, SVG a tisku",
     DOCUMENT(print.paper, Paper), true, OutsideUndo},
    {"export.landscape", "landscape", FieldKind::Flag, 0, 0, nullptr, "papír na šířku", DOCUMENT(print.landscape, bool),
     true, OutsideUndo},
    {"export.margin", "margin", FieldKind::Integer, 0, kMarginMaxMm, nullptr, "okraj papíru v mm",
     DOCUMENT(print.marginMm, int), true, OutsideUndo},
    {"export.fitPaper", nullptr, FieldKind::Flag, 0, 0, nullptr, "tabelka co největší na papíře",
     DOCUMENT(print.fitPaper, bool), true, OutsideUndo},
    {"export.cropMarks", "crop-marks", FieldKind::Flag, 0, 0, nullptr, "spadávka a ořezové značky",
     DOCUMENT(print.cropMarks, bool), true, OutsideUndo},
    {"export.bleed", "bleed", FieldKind::Integer, 0, kBleedMaxMm, nullptr, "spadávka v mm",
     DOCUMENT(print.bleedMm, int), true, OutsideUndo},
    {"export.copies", "sheet", FieldKind::Integer, 1, kCopiesMax, nullptr, "počet kusů na archu",
     DOCUMENT(print.copies, int), true, OutsideUndo},
    {"export.gap", "gap", FieldKind::Integer, 0, kGapMaxMm, nullptr, "mezera mezi tabelkami na archu v mm",
     DOCUMENT(print.gapMm, int), true, OutsideUndo},
    {"export.svgOutlines", "outlines", FieldKind::Flag, 0, 0, nullptr, "text v SVG jako křivky",
     DOCUMENT(print.svgOutlines, bool), true, OutsideUndo},
    // The distance came with the check of the standard; a file from before it says none.
    {"export.distance", "distance", FieldKind::Integer, 0, kDistanceMaxM, nullptr,
     "vzdálenost, ze které se tabulka čte, v m (0: neurčena)", DOCUMENT(print.distanceM, int), true, OutsideUndo},
    {"export.lighting", "lighting", FieldKind::Choice, 0, 0, lightingNames, "osvětlení tabulky",
     DOCUMENT(print.lighting, SignLighting), true, OutsideUndo},
    {"export.roundToPaper", "round-to-paper", FieldKind::Flag, 0, 0, nullptr,
     "rozměr pro vzdálenost zaokrouhlit nahoru na papír řady A", DOCUMENT(print.roundToPaper, bool), true, OutsideUndo},
};

#undef SETTING
#undef DOCUMENT
#undef COLOUR_SETTING
#undef COLOUR_DOCUMENT

} // namespace

QString SignField::group() const
{
    const QString k = QLatin1String(key);
    const qsizetype dot = k.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : k.left(dot);
}

QString SignField::name() const { return QLatin1String(key).mid(group().isEmpty() ? 0 : group().size() + 1); }

std::span<const SignField> signFields() { return kFields; }

void copyFields(SignDocument& to, const SignDocument& from, unsigned groups)
{
    for (const SignField& f : kFields)
        if (f.groups & groups)
            f.set(to, f.get(from));
}

bool sameFields(const SignDocument& a, const SignDocument& b, unsigned ignoredGroups)
{
    for (const SignField& f : kFields) {
        if (f.groups & ignoredGroups)
            continue;
        const FieldValue x = f.get(a);
        const FieldValue y = f.get(b);
        if (x.number != y.number || x.text != y.text)
            return false;
    }
    return true;
}

const SignField* signFieldOfKey(const QString& key)
{
    for (const SignField& f : kFields)
        if (key == QLatin1String(f.key))
            return &f;
    return nullptr;
}

const SignField* signFieldOfOption(const QString& option)
{
    for (const SignField& f : kFields)
        if (f.option && option == QLatin1String(f.option))
            return &f;
    return nullptr;
}

QString colourText(Color colour)
{
    return QStringLiteral("#%1%2%3")
        .arg(colorRed(colour), 2, 16, QLatin1Char('0'))
        .arg(colorGreen(colour), 2, 16, QLatin1Char('0'))
        .arg(colorBlue(colour), 2, 16, QLatin1Char('0'))
        .toUpper();
}

std::optional<Color> colourOfText(const QString& text)
{
    if (text.size() != 7 || text[0] != QLatin1Char('#'))
        return std::nullopt;
    for (qsizetype i = 1; i < 7; ++i) {
        const char16_t c = text[i].unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return std::nullopt;
    }
    const uint rgb = QStringView(text).mid(1).toUInt(nullptr, 16);
    return makeColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                     static_cast<int>(rgb & 0xFF));
}

QString fieldValueDescription(const SignField& field)
{
    switch (field.kind) {
    case FieldKind::Integer:
        return QStringLiteral("celé číslo od %1 do %2").arg(field.minimum).arg(field.maximum);
    case FieldKind::Flag:
        return QStringLiteral("1, 0");
    case FieldKind::Colour:
        return QStringLiteral("barva ve tvaru #RRGGBB");
    case FieldKind::Text:
        return QStringLiteral("text nejvýše o %1 znacích").arg(kMaxSignTextLength);
    case FieldKind::Choice:
        return QStringLiteral("jedno z: %1").arg(field.choices().join(QStringLiteral(", ")));
    }
    return {};
}

QString fieldValueText(const SignField& field, const FieldValue& value)
{
    switch (field.kind) {
    case FieldKind::Integer:
        return QString::number(value.number);
    case FieldKind::Flag:
        return value.number ? QStringLiteral("1") : QStringLiteral("0");
    case FieldKind::Colour:
        return colourText(Color{static_cast<std::uint32_t>(value.number)});
    case FieldKind::Text:
        return value.text;
    case FieldKind::Choice:
        return field.choices().value(static_cast<qsizetype>(value.number));
    }
    return {};
}

std::optional<FieldValue> fieldValueOfText(const SignField& field, const QString& text)
{
    const QString v = text.trimmed();
    switch (field.kind) {
    case FieldKind::Integer: {
        bool ok = false;
        const int n = v.toInt(&ok, 10);
        if (!ok || n < field.minimum || n > field.maximum)
            return std::nullopt;
        return number(n);
    }
    case FieldKind::Flag:
        if (v == QLatin1String("1") || v == QLatin1String("0"))
            return number(v == QLatin1String("1"));
        return std::nullopt;
    case FieldKind::Colour:
        if (const std::optional<Color> c = colourOfText(v))
            return number(c->value());
        return std::nullopt;
    case FieldKind::Text:
        if (text.size() > kMaxSignTextLength)
            return std::nullopt;
        return FieldValue{0, text};
    case FieldKind::Choice: {
        const qsizetype index = field.choices().indexOf(v);
        if (index < 0)
            return std::nullopt;
        return number(index);
    }
    }
    return std::nullopt;
}

QJsonValue fieldJson(const SignField& field, const FieldValue& value)
{
    switch (field.kind) {
    case FieldKind::Integer:
        return static_cast<qint64>(value.number);
    case FieldKind::Flag:
        return value.number != 0;
    case FieldKind::Colour:
    case FieldKind::Choice:
        return fieldValueText(field, value);
    case FieldKind::Text:
        return value.text;
    }
    return {};
}

std::optional<FieldValue> fieldValueOfJson(const SignField& field, const QJsonValue& json)
{
    switch (field.kind) {
    case FieldKind::Integer: {
        if (!json.isDouble())
            return std::nullopt;
        const double v = json.toDouble();
        if (!(v >= field.minimum && v <= field.maximum) || v != static_cast<double>(static_cast<long long>(v)))
            return std::nullopt;
        return number(static_cast<long long>(v));
    }
    case FieldKind::Flag:
        if (!json.isBool())
            return std::nullopt;
        return number(json.toBool());
    case FieldKind::Colour:
    case FieldKind::Choice:
        if (!json.isString())
            return std::nullopt;
        // A colour in a file is exactly #RRGGBB, with no spaces around it.
        if (json.toString() != json.toString().trimmed())
            return std::nullopt;
        return fieldValueOfText(field, json.toString());
    case FieldKind::Text:
        if (!json.isString())
            return std::nullopt;
        return fieldValueOfText(field, json.toString());
    }
    return std::nullopt;
}
