#include "tools/export/ExportJob.h"
#include "tools/export/Templates.h"

#include "document/SignFields.h"
#include "edit/CzechCase.h"
#include "export/ExportSize.h"
#include "export/StandardCheck.h"
#include "sign/TextBox.h"
#include "sign/TextLines.h"
#include "tools/export/Options.h"
#include "tools/export/Pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <iterator>

namespace {

// Pairs an accepted spelling with the number the code works with. The tables of these also supply
// the list of choices in refusals, so a new row is accepted and advertised at once.
struct Named {
    const char* name;
    int value;
};

// Degrees as typed, mapped to quarter turns: "270" becomes 3, the value kept in
// PictureOperationStep::quarterTurns.
constexpr Named kTurns[] = {{"90", 1}, {"180", 2}, {"270", 3}};

template <size_t N>
QString namesOf(const Named (&table)[N])
{
    QStringList names;
    for (const Named& n : table)
        names << QLatin1String(n.name);
    return names.join(QStringLiteral(", "));
}

// Matches the whole name, case included, so "Bila" finds nothing. The result is optional because 0
// is a real value here: "bila" maps to 0 and must stay distinct from no match.
template <size_t N>
std::optional<int> lookUp(const Named (&table)[N], const QString& value)
{
    for (const Named& n : table)
        if (value == QLatin1String(n.name))
            return n.value;
    return std::nullopt;
}

[[noreturn]] void badValue(const QString& where, const QString& value, const QString& accepted)
{
    throw UsageError(
        QStringLiteral("Neplatná hodnota „%1“ %2. Povolené hodnoty: %3.").arg(quotedValue(value), where, accepted));
}

// What an option of a field accepts, in the words of a refusal.
QString acceptedValues(const SignField& field)
{
    switch (field.kind) {
    case FieldKind::Colour:
        return QStringLiteral("#RRGGBB (červená, zelená, modrá šestnáctkově, např. #FF0000)");
    case FieldKind::Choice:
        return field.choices().join(QStringLiteral(", "));
    default:
        return fieldValueDescription(field);
    }
}

Color colorValue(const QString& value, const QString& where)
{
    if (const std::optional<Color> c = colourOfText(value.trimmed()))
        return *c;
    badValue(where, value, QStringLiteral("#RRGGBB (červená, zelená, modrá šestnáctkově, např. #FF0000)"));
}

// Only "1" and "0" count, after trimming; an empty value or "true" is refused.
bool flagValue(const QString& value, const QString& where)
{
    const QString v = value.trimmed();
    if (v == QLatin1String("1"))
        return true;
    if (v == QLatin1String("0"))
        return false;
    badValue(where, value, QStringLiteral("1, 0"));
}

// True when the job starts from a sign and `option` was not given: the sign's value holds.
bool fromSign(const ExportJob& job, const char* option)
{
    // A true result also means job.sign is not null, so callers dereference it without another
    // test. An option counts as given even when its value equals the sign's.
    return job.sign && !job.given.contains(QLatin1String(option));
}

// The picture comes from the sign: no other picture was given and the sign has one.
bool pictureFromSign(const ExportJob& job)
{
    // When this is false, the sign's recorded operations and transparent colour are dropped
    // together with its picture, since both belong to that picture.
    return fromSign(job, "picture") && !job.sign->settings.picturePath.isEmpty();
}

} // namespace

QString quotedValue(const QString& value)
{
    constexpr qsizetype kShown = 60;
    if (value.size() <= kShown + 20)
        return value;
    return QStringLiteral("%1… (celkem %2 znaků)")
        .arg(value.left(kShown), QLocale(QLocale::Czech, QLocale::CzechRepublic).toString(value.size()));
}

void requireFileOutput(const QString& given, const QString& path)
{
    // "x/.." and "." are names the format's extension makes files of ("...png"), as the window
    // makes them; a name that ends in a slash or is a folder is none.
    const QString name = QFileInfo(given).fileName();
    const bool named = name != QLatin1String(".") && name != QLatin1String("..");
    const bool folder = given.endsWith(QLatin1Char('/')) || given.endsWith(QDir::separator()) ||
                        (named && QFileInfo(given).isDir()) || QFileInfo(path).isDir();
    if (folder)
        throw UsageError(
            QStringLiteral("Výstup „%1“ je složka, ne soubor. Zadejte i název souboru, např. „%2“.")
                .arg(quotedValue(QDir::toNativeSeparators(given)),
                     quotedValue(QDir::toNativeSeparators(QDir(given).filePath(QStringLiteral("tabulka"))))));
}

// A sign option with no value placeholder in the table is a flag, including picture operations
// such as negative. Unknown names and program commands give false.
bool isFlagOption(const QString& name)
{
    const ToolOption* option = toolOption(name);
    return option && option->use == ToolOption::Sign && !option->value;
}

bool isJobOption(const QString& name)
{
    const ToolOption* option = toolOption(name);
    return option && option->use == ToolOption::Sign;
}

void applyOption(ExportJob& job, const QString& name, const QString& value, const QString& where)
{
    const ToolOption* option = toolOption(name);
    if (!option || option->use != ToolOption::Sign)
        throw UsageError(QStringLiteral("Neznámá volba „%1“.").arg(quotedValue(name)));
    const QString v = value.trimmed();
    if (name == QLatin1String("background")) {
        // The window's list by name, or any colour.
        if (const std::optional<int> listed = backgroundItemOfKey(v)) {
            job.options.settings.background = backgroundOfItem(*listed);
            job.given << name;
            return;
        }
        if (!colourOfText(v))
            badValue(where, value, backgroundKeys().join(QStringLiteral(", ")) + QStringLiteral(" nebo #RRGGBB"));
    }
    if (const SignField* field = fieldOfOption(*option)) {
        // A field of the sign. Also a flag's "0" is a choice: it switches off what a sign started
        // from has on.
        const std::optional<FieldValue> parsed = fieldValueOfText(*field, value);
        if (!parsed)
            badValue(where, value, acceptedValues(*field));
        field->set(job.options, *parsed);
        job.given << name;
        return;
    }
    if (!option->value) { // the picture's operations and the preview
        if (!flagValue(value, where))
            return;
        if (name == QLatin1String("negative"))
            job.operations.push_back({PictureOperationStep::Negative});
        else if (name == QLatin1String("mirror-x"))
            job.operations.push_back({PictureOperationStep::MirrorX});
        else if (name == QLatin1String("mirror-y"))
            job.operations.push_back({PictureOperationStep::MirrorY});
        else
            job.preview = true;
        return;
    }
    if (name == QLatin1String("sign")) {
        if (value.isEmpty())
            badValue(where, value, QStringLiteral("cesta k souboru tabelky (.tabelka)"));
        job.sign = std::make_shared<const SignDocument>(readSignFile(value));
        return;
    }
    if (name == QLatin1String("template")) {
        job.sign = std::make_shared<const SignDocument>(templateSign(v));
        return;
    }
    job.given << name;
    if (name == QLatin1String("picture")) {
        if (value.isEmpty())
            badValue(where, value, QStringLiteral("cesta k souboru bmp, gif, jpg, png nebo svg"));
        job.picture = pictureNamed(value, value);
    } else if (name == QLatin1String("pictures")) {
        // Files separated by commas, one a symbol after the first.
        QStringList files = value.split(QLatin1Char(','));
        for (QString& f : files) {
            f = f.trimmed();
            f = pictureNamed(f, f);
        }
        if (value.trimmed().isEmpty() || files.contains(QString()) || files.size() > kMaxSignPictures - 1)
            badValue(where, value,
                     QStringLiteral("1 až %1 souborů obrázků oddělených čárkou").arg(kMaxSignPictures - 1));
        job.morePictures = files;
    } else if (name == QLatin1String("symbols")) {
        bool ok = false;
        const int n = v.toInt(&ok);
        if (!ok || n < kMinSymbols || n > kMaxSymbols)
            badValue(where, value, QStringLiteral("celé číslo od %1 do %2").arg(kMinSymbols).arg(kMaxSymbols));
        job.symbols = n;
    } else if (name == QLatin1String("turn")) {
        const std::optional<int> quarters = lookUp(kTurns, v);
        if (!quarters)
            badValue(where, value, namesOf(kTurns));
        job.operations.push_back({PictureOperationStep::Turn, *quarters});
    } else if (name == QLatin1String("mask")) {
        job.operations.push_back({PictureOperationStep::Mask, 0, colorValue(value, where)});
    } else if (name == QLatin1String("paper")) {
        job.paper = paperWidthMm(v);
        if (!job.paper)
            badValue(where, value, QStringLiteral("a0, a1, a2, a3, a4, a5, a6"));
    } else {
        throw UsageError(QStringLiteral("Neznámá volba „%1“.").arg(quotedValue(name)));
    }
}

namespace {

void validateSize(const ExportJob& job)
{
    const bool physical = jobHasPhysicalSize(job);
    if (job.paper && (job.has("width-mm") || job.has("height-mm")))
        throw UsageError(QStringLiteral("Zadejte buď --paper, nebo --width-mm/--height-mm, ne obojí."));
    if (physical && (job.has("width") || job.has("height")))
        throw UsageError(QStringLiteral("Rozměr zadejte buď v pixelech (--width/--height), nebo fyzicky "
                                        "(--paper, --width-mm/--height-mm), ne obojí."));
    if (!isVectorFormat(jobFormat(job))) {
        // The page is PDF's and SVG's: a bitmap has none, and would silently ignore it.
        for (const char* option : {"page", "landscape", "margin", "crop-marks", "bleed", "sheet", "gap", "outlines"})
            if (job.has(option))
                throw UsageError(QStringLiteral("Volba --%1 patří ke stránce PDF a SVG; zvolte --format pdf nebo svg.")
                                     .arg(QLatin1String(option)));
        return;
    }
    if (job.has("width") || job.has("height"))
        throw UsageError(QStringLiteral("PDF a SVG mají rozměr v milimetrech: zadejte --paper nebo "
                                        "--width-mm/--height-mm místo --width/--height."));
    if (job.has("dpi"))
        throw UsageError(QStringLiteral("Volba --dpi patří k obrázkům z pixelů (bmp, jpg, gif, png), ne k PDF a SVG."));
    if (job.preview)
        throw UsageError(QStringLiteral("Náhled okna (--preview) je obrázek z pixelů; zvolte bmp, jpg, gif nebo png."));
    if (job.has("outlines") && !exportFormatInfo(jobFormat(job)).outlinesText)
        throw UsageError(QStringLiteral("Volba --outlines patří k SVG; PDF nese skutečný text s vloženým písmem."));
}

} // namespace

void validateJob(const ExportJob& job)
{
    validateSize(job);
    if (!job.picture.isEmpty() || pictureFromSign(job))
        return;
    // The window's export ignores these without a picture; here they are most likely a
    // forgotten --picture, so they are refused rather than silently dropped.
    QStringList given;
    for (const PictureOperationStep& step : job.operations) {
        // Indexed by step.kind, so the names must stay in the order of PictureOperationStep::Kind:
        // Negative reads index 0 and Mask index 4. A new kind needs its name here as well.
        static const char* const kNames[] = {"negative", "mirror-x", "mirror-y", "turn", "mask"};
        const QString name = QLatin1String(kNames[step.kind]);
        // Two turns in the job are named once in the message.
        if (!given.contains(name))
            given << name;
    }
    if (job.has("transparent"))
        given << QStringLiteral("transparent");
    if (!given.isEmpty())
        throw UsageError(QStringLiteral("Úpravy obrázku (%1) potřebují obrázek: zadejte jej volbou --picture "
                                        "(v dávce sloupcem „picture“).")
                             .arg(given.join(QStringLiteral(", "))));
}

SignLayoutKind jobLayout(const ExportJob& job)
{
    // Several pictures and their count are the layout's, as choosing the count in the window
    // chooses the layout.
    if ((job.symbols || job.has("pictures")) && !job.has("layout"))
        return SignLayoutKind::MultiSymbol;
    return fromSign(job, "layout") ? job.sign->settings.layout : job.options.settings.layout;
}

FrameStyle jobFrame(const ExportJob& job)
{
    return fromSign(job, "frame") ? job.sign->settings.frame : job.options.settings.frame;
}

// A frame chosen selects its own background, and a background chosen its own text colour, as in
// the window; the sign's colours hold only while neither is given.
Color jobBackground(const ExportJob& job)
{
    // Take a sign with a blue background. With --background the option wins; with only --frame the
    // new frame's own background replaces the blue; with neither the blue stays. Without a sign
    // and without --background, the frame in job.options decides.
    if (job.has("background"))
        return job.options.settings.background;
    if (fromSign(job, "frame"))
        return job.sign->settings.background;
    return frameBackground(job.options.settings.frame);
}

Color jobTextColor(const ExportJob& job)
{
    if (job.has("text-color"))
        return job.options.settings.textColor;
    // Both tests are needed, because a new frame changes the background too, and the sign's text
    // colour went with the old one. Otherwise the colour is derived from the resolved background.
    if (fromSign(job, "frame") && fromSign(job, "background"))
        return job.sign->settings.textColor;
    return automaticTextColor(jobBackground(job));
}

// Where the job's own operations start: the sign's transparent colour while its picture is used.
static Color startingTransparentColor(const ExportJob& job)
{
    if (job.has("transparent"))
        return job.options.settings.transparentColor;
    return pictureFromSign(job) ? job.sign->settings.transparentColor : kWhite;
}

namespace {

// The options' picture operations done in their order, as the window's buttons do them.
PictureOperationState jobPictureState(const ExportJob& job)
{
    PictureOperationState state;
    state.record = pictureFromSign(job) ? job.sign->settings.record : PictureRecord{};
    state.transparent = startingTransparentColor(job);
    for (const PictureOperationStep& step : job.operations) {
        if (step.kind == PictureOperationStep::Mask && step.mask == state.transparent)
            throw UsageError(QStringLiteral("Průhledná barva a maska se nesmí shodovat (volba --mask %1).")
                                 .arg(colourText(step.mask)));
        applyPictureOperation(state, step);
    }
    return state;
}

} // namespace

Color jobTransparentColor(const ExportJob& job) { return jobPictureState(job).transparent; }

PictureRecord jobRecord(const ExportJob& job) { return jobPictureState(job).record; }

QSize jobSize(const ExportJob& job)
{
    if (job.preview)
        return {kPreviewWidth, kPreviewHeight};
    if (jobHasPhysicalSize(job) &&
        !isVectorFormat(jobFormat(job))) { // a bitmap of the paper at the resolution, within the bitmap limits
        const PageSizeMm page = jobPageSize(job);
        const int dpi = jobDpi(job);
        const int w = millimetresToPixels(page.width, dpi), h = millimetresToPixels(page.height, dpi);
        if (w < 1 || h < 1 || w > kExportMaxWidth || h > kExportMaxHeight)
            throw UsageError(QStringLiteral("%1 × %2 mm při %3 dpi je %4 × %5 pixelů; obrázek smí mít 1 až %6 × %7 "
                                            "pixelů. Zvolte menší rozměr nebo --dpi.")
                                 .arg(page.width)
                                 .arg(page.height)
                                 .arg(dpi)
                                 .arg(w)
                                 .arg(h)
                                 .arg(kExportMaxWidth)
                                 .arg(kExportMaxHeight));
        return {w, h};
    }
    const SignExportSettings& given = job.options.settings;
    const bool width = job.has("width"), height = job.has("height");
    if (width && height)
        return {given.width, given.height};
    // The size to start from: the sign's, or the window's 500 wide; in the layout's proportion,
    // as the window takes the size to a layout chosen (the height of 705 is the portrait sign's).
    const SignLayoutKind layout = jobLayout(job);
    LinkedSize start = job.sign ? LinkedSize{job.sign->settings.width, job.sign->settings.height}
                                : LinkedSize{kExportStartWidth, kExportStartHeight};
    if (!job.sign || job.sign->settings.layout != layout)
        start = relinkedToLayout(start, layout);
    if (!width && !height)
        return {start.width, start.height};
    // One size given: the other is linked as the window's fields link them.
    const LinkedSize s = height ? settleLinkedSize(start, false, given.height, layout)
                                : settleLinkedSize(start, true, width ? given.width : kExportStartWidth, layout);
    return {s.width, s.height};
}

bool jobHasPhysicalSize(const ExportJob& job)
{
    return job.paper || job.has("width-mm") || job.has("height-mm") || job.has("distance");
}

PageSizeMm jobPageSize(const ExportJob& job)
{
    if (!jobHasPhysicalSize(job) && job.sign)
        return job.sign->page;
    const SignLayoutKind layout = jobLayout(job);
    auto height = [&](int w) { return std::clamp(linkedHeight(w, layout), kVectorMinMm, kVectorMaxHeightMm); };
    const PageSizeMm given = job.options.page;
    const bool widthGiven = job.has("width-mm"), heightGiven = job.has("height-mm");
    // The size for the distance, unless millimetres or a paper say otherwise.
    if (job.has("distance") && !widthGiven && !heightGiven && !job.paper) {
        // The sign's layout, frame and background say how large its symbol must be.
        SignExportSettings sign;
        sign.layout = layout;
        sign.frame = jobFrame(job);
        sign.background = jobBackground(job);
        if (const std::optional<PageSizeMm> sized = pageForDistance(sign, jobPrintSetup(job)))
            return *sized;
    }
    if (widthGiven && heightGiven)
        return given;
    if (heightGiven)
        return {std::clamp(linkedWidth(given.height, layout), kVectorMinMm, kVectorMaxWidthMm), given.height};
    const int width = widthGiven ? given.width : job.paper.value_or(kVectorStartWidthMm);
    return {width, height(width)};
}

int jobDpi(const ExportJob& job) { return jobPrintSetup(job).dpi; }

PrintSetup jobPrintSetup(const ExportJob& job)
{
    // The sign's print settings (or a new sign's), with each field given as an option on top; the
    // field table says which option sets which field, so a new one needs no line here.
    SignDocument d;
    if (job.sign)
        d.print = job.sign->print;
    // Fields without an option are skipped. Given fields outside the print settings are copied
    // into d too, with no effect, because only d.print is returned.
    for (const SignField& field : signFields())
        if (field.option && job.has(field.option))
            field.set(d, field.get(job.options));
    PrintSetup& p = d.print;
    // An explicit size turns fitting off even when --page is given as well. --page alone turns it
    // on, overriding the sign; with neither, the inherited setting stays.
    if (job.has("width-mm") || job.has("height-mm") || job.paper)
        p.fitPaper = false;
    else if (job.has("page"))
        p.fitPaper = true;
    return p;
}

ExportFormat jobFormat(const ExportJob& job)
{
    if (job.has("format"))
        return job.options.format;
    if (const std::optional<ExportFormat> named = exportFormatOfFileName(job.output))
        return *named;
    return job.sign ? job.sign->format : ExportFormat::Png;
}

QString jobOutputPath(const ExportJob& job) { return exportFileName(job.output, jobFormat(job)); }

int jobTextSize(const ExportJob& job)
{
    return fromSign(job, "text-size") ? job.sign->settings.textSize : job.options.settings.textSize;
}

int jobQuality(const ExportJob& job) { return fromSign(job, "quality") ? job.sign->quality : job.options.quality; }

QStringList jobLines(const ExportJob& job)
{
    // A sign's own text is as the window showed it: capitals were applied when they were chosen.
    if (fromSign(job, "text"))
        return wrapTextLines(job.sign->text, textBoxFont(), kTextBoxWrapWidth);
    // "\r\n" must be replaced before a lone "\r", or each Windows line end would become two
    // breaks. The typed characters \n then become a break too.
    QString text = job.options.text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1String("\\n"), QLatin1String("\n"));
    // Capitals come after the line breaks: upper-casing first would turn a typed \n into \N, which
    // the replacement above would no longer find.
    if (fromSign(job, "capitals") ? job.sign->capitals : job.options.capitals)
        text = czechUpperText(text);
    return wrapTextLines(text, textBoxFont(), kTextBoxWrapWidth);
}

ResolvedSign resolvedJob(const ExportJob& job)
{
    const SignExportSettings settings = jobExportSettings(job);
    // The pictures the saved sign gives are the ones it holds, read once with it.
    PictureSources sources(static_cast<size_t>(signPictureCount(settings)));
    if (job.sign) {
        const PictureSources held = heldPictureSources(*job.sign);
        if (pictureFromSign(job) && !held.empty())
            sources[0] = held[0];
        if (fromSign(job, "pictures"))
            for (size_t i = 1; i < sources.size() && i < held.size(); ++i)
                sources[i] = held[i];
    }
    return resolveSign(settings, std::move(sources));
}

SignExportSettings jobExportSettings(const ExportJob& job)
{
    SignExportSettings s;
    const QSize size = jobSize(job);
    s.width = size.width();
    s.height = size.height();
    s.layout = jobLayout(job);
    s.arrow = fromSign(job, "arrow") ? job.sign->settings.arrow : job.options.settings.arrow;
    s.frame = jobFrame(job);
    s.background = jobBackground(job);
    s.textColor = jobTextColor(job);
    s.lines = jobLines(job);
    s.textSize = jobTextSize(job);
    s.fitText = fromSign(job, "fit") ? job.sign->settings.fitText : job.options.settings.fitText;
    s.textStyles.heading =
        fromSign(job, "heading") ? job.sign->settings.textStyles.heading : job.options.settings.textStyles.heading;
    s.textStyles.secondLanguage = fromSign(job, "second-language") ? job.sign->settings.textStyles.secondLanguage
                                                                   : job.options.settings.textStyles.secondLanguage;
    s.standardLook = fromSign(job, "standard") ? job.sign->settings.standardLook : job.options.settings.standardLook;
    s.textPanel = fromSign(job, "panel") ? job.sign->settings.textPanel : job.options.settings.textPanel;
    s.pictureSizePercent =
        fromSign(job, "picture-size") ? job.sign->settings.pictureSizePercent : job.options.settings.pictureSizePercent;
    s.picturePath = job.picture;
    if (pictureFromSign(job)) {
        s.picturePath = job.sign->settings.picturePath;
        s.pictureData = job.sign->settings.pictureData;
    }
    // A sign without a picture keeps its blank square as it was keyed.
    s.blankPictureKeyed = job.sign && fromSign(job, "picture") && job.sign->settings.blankPictureKeyed;
    s.record = jobRecord(job);
    s.transparentColor = jobTransparentColor(job);
    // The pictures after the first: the files given, each as the picture list takes it, else the
    // saved sign's with what was done to them.
    if (job.has("pictures")) {
        for (const QString& file : job.morePictures) {
            SignPicture p;
            p.path = file;
            s.otherPictures.push_back(std::move(p));
        }
    } else if (job.sign) {
        s.otherPictures = withFirstPictureActive(job.sign->settings).otherPictures;
    }
    // A count of symbols drops the pictures beyond it or adds blank squares up to it.
    if (job.symbols)
        s.otherPictures.resize(static_cast<size_t>(*job.symbols - 1));
    return s;
}
