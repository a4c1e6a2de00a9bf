/*
 * Holds one table of the options with their Czech help and derives the rest from it: the lookup by
 * name, the names of the options that set up a sign, and the formatted help text. The help is
 * built part by part: for each entry one helper makes the left-hand term and another the
 * description, and both replace placeholders in braces with values taken from the entry's sign
 * field. Limits, starting values and choices shown to the user thus follow the field definitions
 * and the document's defaults. The lookups return pointers into the table, or null when nothing
 * matches.
 */
#include "tools/export/Options.h"

#include "document/SignFields.h"

#include <algorithm>
#include <vector>

namespace {

// Headings of the help. optionsHelp groups options by comparing these texts, so two constants with
// equal text would merge into one part. They hold letters outside Latin-1 and have to be read with
// fromUtf8; QLatin1String, which is used for the option names, would garble them.
constexpr const char* kSavedSign = "Uložená tabelka";
constexpr const char* kSign = "Tabulka";
constexpr const char* kPicture = "Obrázek";
constexpr const char* kOutput = "Výstup";
constexpr const char* kPage = "Stránka PDF a SVG";
constexpr const char* kBatch = "Dávka";
constexpr const char* kStandard = "Podle normy";
constexpr const char* kProgram = "";

// The order of the help.
const ToolOption kOptions[] = {
    {"sign", "SOUBOR.tabelka", kSavedSign,
     "začít od tabelky uložené v okně; ostatní volby mění jen to, co\nzadávají, úpravy obrázku se přidají k jejím"},
    {"template", "JMÉNO", kSavedSign,
     "začít od hotové tabelky (vzoru) JMÉNO jako od --sign; vzory a jejich\nnázvy vypíše --list-templates"},
    {"layout", "JMÉNO", kSign,
     "rozvržení: {choices}\n(výchozí {start}); na-sirku má značku vlevo a text vpravo, jen-text\nje tabulka bez "
     "značky, obě v poměru 2 : 1; unikova-cesta má vedle\nznačky čtverec se šipkou (--arrow) a pod nimi text, v poměru "
     "4 : 3;\nvice-symbolu má 2 až 4 značky vedle sebe (--symbols, --pictures)\na pod nimi text, v poměru 297 : 210"},
    {"arrow", "SMĚR", kSign,
     "směr šipky únikové cesty (výchozí {start}): vlevo, vpravo, nahoru,\ndolu, vlevo-nahoru, vpravo-nahoru, "
     "vlevo-dolu, vpravo-dolu; šipka\nstojí na straně, kam ukazuje, nahoru a dolů vpravo od značky"},
    {"frame", "JMÉNO", kSign, "rámeček: {choices} (výchozí {start})"},
    {"background", "BARVA", kSign,
     "pozadí: bila, cervena, oranzova, zluta, modra, zelena nebo #RRGGBB\n(výchozí: barva rámečku jako v okně)"},
    {"text", "TEXT", kSign, "text; zalomení řádku nebo znaky \\n začnou nový řádek"},
    {"text-size", "N", kSign, "velikost textu {min} až {max} (výchozí {start})"},
    {"text-color", "#RRGGBB", kSign, "barva textu (výchozí: bílá na tmavém pozadí, jinak černá)"},
    {"capitals", nullptr, kSign, "velká písmena"},
    {"fit", nullptr, kSign,
     "přizpůsobit jako v okně: písmo zmenšit, aby se text vešel do\nsvého pásu či pole tabulky v náhledu 246 × 347 "
     "s okrajem\n4 % jeho šířky po stranách (ne nad --text-size, ne pod 5);\ntabulka je kreslí v poměru ke své "
     "šířce, a kde by řádek\nzasáhl do okraje nebo text přesáhl pás či pole, o něco menší"},
    {"heading", nullptr, kSign, "první řádek jako nadpis, o polovinu větší (POZOR, NEBEZPEČÍ)"},
    {"second-language", nullptr, kSign,
     "řádky za řádkem, na kterém je jen /, jako druhý jazyk: menší\n(tři čtvrtiny) a světlejší; řádek s / se "
     "nekreslí"},
    {"standard", nullptr, kSign,
     "barvy podle normy: bezpečnostní barvy, na červené, modré a zelené\nbílý piktogram i text, zákazový pruh přes "
     "piktogram"},
    {"panel", "{choices|}", kSign,
     "pole s textem: barevne (výchozí) v barvě tabulky a její barvou textu,\ns --standard v bezpečnostní barvě "
     "s kontrastní barvou; bile je bílé\ns černým textem"},
    {"picture", "SOUBOR", kPicture, "piktogram, soubor s příponou bmp, gif, jpg, jpeg, png nebo svg (malými písmeny)"},
    {"pictures", "SOUBOR,…", kPicture,
     "další piktogramy tabulky vice-symbolu (2. až 4. symbol), oddělené\nčárkou (rozvržení vice-symbolu, není-li "
     "zadáno --layout); první\nje --picture, úpravy a velikost obrázku platí pro něj"},
    {"symbols", "N", kPicture,
     "počet symbolů 2 až 4 vedle sebe (rozvržení vice-symbolu, není-li\nzadáno --layout); chybějící symbol je "
     "prázdný čtverec"},
    {"picture-size", "N", kPicture, "velikost obrázku {min} až {max} % (výchozí {start})"},
    {"transparent", "#RRGGBB", kPicture, "průhledná barva obrázku (výchozí #FFFFFF)"},
    {"negative", nullptr, kPicture, "negativ"},
    {"mirror-x", nullptr, kPicture, "zrcadlit dle osy x, y", ToolOption::Sign, "mirror-y"},
    {"mirror-y", nullptr, nullptr, nullptr},
    {"turn", "90|180|270", kPicture, "otočit proti směru hodinových ručiček"},
    {"mask", "#RRGGBB", kPicture,
     "maska: vše kromě průhledné barvy v této barvě\nÚpravy lze opakovat a provedou se v zadaném pořadí, jako "
     "kliknutí\nna tlačítka okna."},
    {"width", "N", kOutput, "šířka {min} až {max} pixelů (výchozí {start})"},
    {"height", "N", kOutput,
     "výška {min} až {max} pixelů (výchozí {start}); chybějící rozměr se\ndopočte v poměru rozvržení (na výšku "
     "246 × 347)"},
    {"format", "{choices|}", kOutput,
     "formát (výchozí: podle přípony OUTPUT, jinak png);\nPDF a SVG jsou vektorové, s textem, který lze hledat"},
    {"paper", "a0…a6", kOutput,
     "fyzický rozměr: šířka papíru řady A, výška v poměru tabulky\n(výchozí pro PDF a SVG: a4, tj. 210 × 296 mm)"},
    {"width-mm", "N", kOutput,
     "fyzický rozměr v milimetrech (šířka {min} až {max}, výška\n10 až 1189); chybějící rozměr se dopočte v poměru "
     "tabulky",
     ToolOption::Sign, "height-mm"},
    {"height-mm", "N", nullptr, nullptr},
    {"dpi", "N", kOutput,
     "rozlišení {min} až {max} dpi zapsané do obrázku z pixelů (BMP, JPEG,\nPNG; GIF je neukládá), aby se otevřel ve "
     "své fyzické velikosti\n(výchozí {start}); s --paper nebo --width-mm/--height-mm určí i počet\npixelů"},
    {"quality", "N", kOutput, "kvalita JPEG {min} až {max} (výchozí {start})"},
    {"page", "{choices|}", kPage,
     "papír PDF a SVG (výchozí {start}: stránka přesně v rozměru\ntabulky); na papíře je tabulka uprostřed, co "
     "největší uvnitř\nokraje, "
     "nebo v rozměru --width-mm/--height-mm, je-li zadán"},
    {"landscape", nullptr, kPage, "papír na šířku"},
    {"margin", "MM", kPage, "okraj papíru {min} až {max} mm (výchozí {start})"},
    {"crop-marks", nullptr, kPage,
     "pro tiskárnu: pozadí přesahuje o spadávku za hranu tabulky,\nořezové značky ukazují řez, PDF nese TrimBox a "
     "BleedBox"},
    {"bleed", "MM", kPage, "spadávka {min} až {max} mm (výchozí {start})"},
    {"sheet", "N", kPage,
     "arch: tabulka N× v rozměru --width-mm/--height-mm vedle sebe na\npapíře --page, kolik se vejde, další na dalších "
     "stránkách PDF;\ns --batch všechny řádky dávky do jednoho PDF (výstup OUTPUT)"},
    {"gap", "MM", kPage, "mezera mezi tabulkami na archu {min} až {max} mm (výchozí {start})"},
    {"outlines", nullptr, kPage,
     "text v SVG jako křivky: SVG vypadá stejně i tam, kde písmo tabulky\nchybí (řezací plotr, tiskárna); PDF má text "
     "vždy s vloženým písmem"},
    {"preview", nullptr, kOutput,
     "zapsat náhled okna 246 × 347 (s obrysy) místo exportu; tabulka\njiného rozvržení v něm celá ve svém poměru "
     "uprostřed"},
    {"OUTPUT", nullptr, kOutput, "výstupní soubor; přípona formátu se doplní, pokud chybí", ToolOption::Operand},
    {"batch", "SOUBOR.csv", kBatch,
     "tabulky z CSV (UTF-8, oddělené čárkou); první řádek jmenuje\nsloupce podle voleb bez pomlček (output, frame, "
     "text, picture, …),\npřepínače mají hodnotu 1 nebo 0, prázdné pole znamená výchozí\nhodnotu; relativní cesty se "
     "berou ze složky souboru CSV",
     ToolOption::Command},
    {"output-dir", "SLOŽKA", kBatch, "výstupy dávky do této složky; žádný výstup z ní nesmí vést ven",
     ToolOption::Command},
    {"distance", "M", kStandard,
     "vzdálenost v metrech, ze které se tabulka čte: bez --paper a\n--width-mm/--height-mm má tabulka rozměr, který "
     "norma pro tu\n"
     "vzdálenost žádá (výška značky h = L / Z); --check k ní měří značku i\ntext (výchozí {start}: neurčena)"},
    {"lighting", "{choices|}", kStandard,
     "osvětlení: zvenku (běžné), zevnitr (prosvětlená záchranná nebo\npožární značka, EN 1838: čitelná z dvojnásobku) "
     "(výchozí {start})"},
    {"round-to-paper", nullptr, kStandard, "rozměr pro --distance zaokrouhlit nahoru na šířku papíru řady A"},
    {"check", nullptr, kStandard,
     "kontrola podle normy: zpráva o tabulce, jak se vytiskne, nic se\nnezapíše; s --batch každý řádek; návratový kód "
     "5, porušuje-li\ntabulka pravidlo",
     ToolOption::Command},
    {"list-templates", nullptr, kProgram,
     "vypsat hotové tabelky (vzory) pro --template: jméno, název, rodina\na rozvržení", ToolOption::Command},
    {"list-pictures", nullptr, kProgram,
     "vypsat obrázky ze složky s obrázky pro --picture: soubor, skupina\na název z katalogu, oddělené tabulátorem",
     ToolOption::Command},
    {"help", nullptr, kProgram, "tato nápověda", ToolOption::Command},
    {"version", nullptr, kProgram, "verze", ToolOption::Command},
};

// The column the descriptions start in.
constexpr int kDescriptionColumn = 26;

// Builds the left-hand column of the help: "text-size" gives "--text-size N", "capitals" gives
// just "--capitals", and "width-mm", which names a partner, gives "--width-mm N, --height-mm N".
QString optionTerm(const ToolOption& option)
{
    // A null value marks an option shown without an argument; it becomes an empty string here, so
    // no trailing space is added below.
    QString value = QString::fromUtf8(option.value ? option.value : "");
    // Only an option backed by a choice field has its placeholder replaced: choices a, b and c
    // read "a|b|c" in the term, while the description joins them with commas. An entry without
    // such a field keeps its value text as written.
    if (const SignField* field = fieldOfOption(option); field && field->kind == FieldKind::Choice)
        value.replace(QLatin1String("{choices|}"), field->choices().join(QLatin1Char('|')));
    // The operand is a position on the command line rather than a switch, so it appears as plain
    // OUTPUT without dashes.
    QString term = (option.use == ToolOption::Operand ? QString() : QStringLiteral("--")) + QLatin1String(option.name);
    if (!value.isEmpty())
        term += QLatin1Char(' ') + value;
    // The partner is described together with this option. Its own entry has a null part, which
    // keeps it out of the listing, so its name has to be shown here.
    if (option.also) {
        const ToolOption* other = toolOption(QLatin1String(option.also));
        term += QStringLiteral(", --") + QLatin1String(option.also);
        // The partner's value is copied as it stands in the table, without the {choices|}
        // replacement made above for the option itself.
        if (other && other->value)
            term += QLatin1Char(' ') + QString::fromUtf8(other->value);
    }
    return term;
}

// Fills the placeholders of the help text. The line breaks written in the table are kept for
// optionsHelp to split on, and nothing wraps the text again, so a long list of choices lengthens
// the line it stands in.
QString description(const ToolOption& option)
{
    QString text = QString::fromUtf8(option.help);
    // An option without a sign field, such as a command or the operand, keeps its text unchanged;
    // a placeholder put there would be printed literally.
    if (const SignField* field = fieldOfOption(option)) {
        // A freshly constructed document supplies the {start} values, so the help shows the same
        // defaults a new document has.
        SignDocument start;
        // The limits are those of this option's own field. An entry that also describes its
        // partner has to write the partner's limits out, as "width-mm" does for the height.
        text.replace(QLatin1String("{min}"), QString::number(field->minimum));
        text.replace(QLatin1String("{max}"), QString::number(field->maximum));
        text.replace(QLatin1String("{start}"), fieldValueText(*field, field->get(start)));
        if (field->kind == FieldKind::Choice)
            text.replace(QLatin1String("{choices}"), field->choices().join(QStringLiteral(", ")));
    }
    return text;
}

} // namespace

// The span views the static table itself, including the operand and the entries the help does not
// list on their own, so it stays valid for the whole run.
std::span<const ToolOption> toolOptions() { return kOptions; }

// Expects the name without dashes and matches it exactly, including case. Commands are found as
// well as sign options, but the operand is skipped, so "OUTPUT" is not accepted as an option name.
// An unknown name gives null.
const ToolOption* toolOption(const QString& name)
{
    for (const ToolOption& o : kOptions)
        if (o.use != ToolOption::Operand && name == QLatin1String(o.name))
            return &o;
    return nullptr;
}

// Only entries used for a sign are looked up among the sign fields. Commands such as "batch" and
// the operand give null at once, and callers have to test for it.
const SignField* fieldOfOption(const ToolOption& option)
{
    return option.use == ToolOption::Sign ? signFieldOfOption(QLatin1String(option.name)) : nullptr;
}

// Works in two passes: the first collects the distinct parts, the second goes through the whole
// table once for each part. An option may therefore stand away from its group: "preview" follows
// the page options in the table but is printed with the output options.
QString optionsHelp()
{
    // Each part once, in the order its first option comes, with all of its options under it.
    std::vector<const char*> parts;
    // Entries with a null part must stay out of this list, because the loop below dereferences
    // each part to see whether it is empty.
    for (const ToolOption& option : kOptions)
        if (option.part &&
            std::none_of(parts.begin(), parts.end(), [&](const char* p) { return qstrcmp(p, option.part) == 0; }))
            parts.push_back(option.part);
    QString help;
    for (const char* part : parts) {
        // Comparing pointers is enough here, since the list holds each part once; a blank line
        // goes before every part except the first.
        if (part != parts.front())
            help += QLatin1Char('\n');
        // A part with an empty name gets no heading line; its options follow the blank line
        // directly.
        if (*part)
            help += QString::fromUtf8(part) + QStringLiteral(":\n");
        for (const ToolOption& option : kOptions) {
            if (!option.part || qstrcmp(part, option.part) != 0)
                continue; // listed beside another, or in another part
            // The two spaces of indent count towards the column. "  --text-size N" has 15
            // characters and is padded to 26, while "  --width-mm N, --height-mm N" has 29 and
            // takes its own line. A term of exactly 26 also does, so a term and its description
            // never touch.
            const QString term = QStringLiteral("  ") + optionTerm(option);
            // Splitting yields at least one element even for an empty text, so taking the first
            // line below is valid.
            const QStringList lines = description(option).split(QLatin1Char('\n'));
            // A term too long for its column has its line to itself; the description keeps its column.
            if (term.size() < kDescriptionColumn)
                help += term.leftJustified(kDescriptionColumn) + lines.front() + QLatin1Char('\n');
            else
                help += term + QLatin1Char('\n') + QString(kDescriptionColumn, QLatin1Char(' ')) + lines.front() +
                        QLatin1Char('\n');
            // Starts at 1 because the first line has already been written, beside the term or
            // under it; the rest are indented to the same column.
            for (qsizetype i = 1; i < lines.size(); ++i)
                help += QString(kDescriptionColumn, QLatin1Char(' ')) + lines[i] + QLatin1Char('\n');
        }
    }
    return help;
}

// Returns the names in table order, without dashes. It goes by use alone and ignores the part, so
// a partner option that has no help entry of its own is not dropped for that reason; commands and
// the operand are left out.
QStringList signOptionNames()
{
    QStringList names;
    for (const ToolOption& o : kOptions)
        if (o.use == ToolOption::Sign)
            names << QLatin1String(o.name);
    return names;
}
