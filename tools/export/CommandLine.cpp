#include "tools/export/CommandLine.h"

#include "tools/export/SignJob.h"

namespace {

const QString kHint = QStringLiteral("Seznam voleb ukáže: tabelky-export --help");

} // namespace

Command parseCommandLine(const QStringList& arguments)
{
    Command command;
    bool batch = false;
    bool outputDir = false;
    QStringList signOptions; // options that make no sense beside --batch
    QStringList positional;
    bool optionsEnded = false;

    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (optionsEnded || argument == QLatin1String("-") || !argument.startsWith(QLatin1Char('-'))) {
            positional << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            command.kind = Command::Help;
            return command;
        }
        if (argument == QLatin1String("--version")) {
            command.kind = Command::Version;
            return command;
        }
        if (!argument.startsWith(QLatin1String("--")))
            throw UsageError(QStringLiteral("Neznámá volba „%1“.").arg(argument));

        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString name = argument.mid(2, equals < 0 ? -1 : equals - 2);
        const QString where = QStringLiteral("volby --%1").arg(name);
        const bool flag = isFlagOption(name);
        const bool known = isJobOption(name) || name == QLatin1String("batch") || name == QLatin1String("output-dir");
        if (!known)
            throw UsageError(QStringLiteral("Neznámá volba „--%1“.").arg(name));

        QString value;
        if (flag) {
            if (equals >= 0)
                throw UsageError(QStringLiteral("Volba --%1 nemá hodnotu (zadejte jen „--%1“).").arg(name));
            value = QStringLiteral("1");
        } else if (equals >= 0) {
            value = argument.mid(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            throw UsageError(QStringLiteral("Volbě --%1 chybí hodnota.").arg(name));
        }

        if (name == QLatin1String("batch")) {
            if (value.isEmpty())
                throw UsageError(QStringLiteral("Volbě --batch chybí soubor CSV."));
            batch = true;
            command.batchFile = value;
        } else if (name == QLatin1String("output-dir")) {
            if (value.isEmpty())
                throw UsageError(QStringLiteral("Volbě --output-dir chybí složka."));
            outputDir = true;
            command.outputDir = value;
        } else {
            signOptions << QStringLiteral("--") + name;
            applyOption(command.job, name, value, where);
        }
    }

    if (batch) {
        if (!signOptions.isEmpty())
            throw UsageError(QStringLiteral("S volbou --batch lze použít jen --output-dir; nastavení tabulek "
                                            "(%1) patří do sloupců dávky.")
                                 .arg(signOptions.join(QStringLiteral(", "))));
        if (!positional.isEmpty())
            throw UsageError(QStringLiteral("S volbou --batch se výstupní soubor nezadává (zadán „%1“); výstupy "
                                            "jsou ve sloupci „output“.")
                                 .arg(positional.front()));
        command.kind = Command::BatchRun;
        return command;
    }
    if (outputDir)
        throw UsageError(QStringLiteral("Volba --output-dir patří jen k dávce (--batch)."));
    if (positional.isEmpty())
        throw UsageError(QStringLiteral("Chybí výstupní soubor OUTPUT."));
    if (positional.size() > 1)
        throw UsageError(QStringLiteral("Výstupní soubor smí být jen jeden (zadáno: %1).")
                             .arg(positional.join(QStringLiteral(", "))));
    if (positional.front().isEmpty())
        throw UsageError(QStringLiteral("Výstupní soubor OUTPUT nesmí být prázdný."));
    command.job.output = positional.front();
    validateJob(command.job);
    command.kind = Command::Single;
    return command;
}

QString versionText() { return QStringLiteral("tabelky-export 1.0"); }

QString helpText()
{
    return QStringLiteral(
        "Použití:\n"
        "  tabelky-export [VOLBY] OUTPUT\n"
        "  tabelky-export --batch SOUBOR.csv [--output-dir SLOŽKA]\n"
        "\n"
        "Vytvoří tabulku jako export okna Tabelky, bez okna.\n"
        "\n"
        "Uložená tabelka:\n"
        "  --sign SOUBOR.tabelka   začít od tabelky uložené v okně; ostatní volby mění jen to, co\n"
        "                          zadávají, úpravy obrázku se přidají k jejím\n"
        "\n"
        "Tabulka:\n"
        "  --frame JMÉNO           rámeček: bez-ramecku, zakaz, prikaz, vystraha (výchozí bez-ramecku)\n"
        "  --background BARVA      pozadí: bila, cervena, oranzova, zluta, modra, zelena nebo #RRGGBB\n"
        "                          (výchozí: barva rámečku jako v okně)\n"
        "  --text TEXT             text; zalomení řádku nebo znaky \\n začnou nový řádek\n"
        "  --text-size N           velikost textu 10 až 40 (výchozí 15)\n"
        "  --text-color #RRGGBB    barva textu (výchozí: bílá na tmavém pozadí, jinak černá)\n"
        "  --capitals              velká písmena\n"
        "  --fit                   přizpůsobit jako v okně: písmo zmenšit, aby se text vešel do\n"
        "                          náhledu 246 × 347 (ne nad --text-size, ne pod 5); tabulka je\n"
        "                          kreslí v poměru ke své šířce\n"
        "\n"
        "Obrázek:\n"
        "  --picture SOUBOR        piktogram, soubor s příponou bmp, gif, png nebo svg (malými písmeny)\n"
        "  --picture-size N        velikost obrázku 50 až 150 % (výchozí 100)\n"
        "  --transparent #RRGGBB   průhledná barva obrázku (výchozí #FFFFFF)\n"
        "  --negative              negativ\n"
        "  --mirror-x, --mirror-y  zrcadlit dle osy x, y\n"
        "  --turn 90|180|270       otočit proti směru hodinových ručiček\n"
        "  --mask #RRGGBB          maska: vše kromě průhledné barvy v této barvě\n"
        "                          Úpravy lze opakovat a provedou se v zadaném pořadí, jako kliknutí\n"
        "                          na tlačítka okna.\n"
        "\n"
        "Výstup:\n"
        "  --width N               šířka 1 až 5000 pixelů (výchozí 500)\n"
        "  --height N              výška 1 až 7050 pixelů (výchozí 705); chybějící rozměr se\n"
        "                          dopočte v poměru náhledu 246 × 347\n"
        "  --format bmp|jpg|gif|png|pdf|svg  formát (výchozí: podle přípony OUTPUT, jinak png);\n"
        "                          PDF a SVG jsou vektorové, s textem, který lze hledat\n"
        "  --paper a0…a6           fyzický rozměr: šířka papíru řady A, výška v poměru tabulky\n"
        "                          (výchozí pro PDF a SVG: a4, tj. 210 × 296 mm)\n"
        "  --width-mm N, --height-mm N  fyzický rozměr v milimetrech (šířka 10 až 841, výška\n"
        "                          10 až 1189); chybějící rozměr se dopočte v poměru tabulky\n"
        "  --dpi N                 rozlišení obrázku z pixelů zapsané do souboru (BMP, JPEG, PNG);\n"
        "                          s --paper nebo --width-mm určí i počet pixelů (výchozí 300)\n"
        "  --quality N             kvalita JPEG 1 až 100 (výchozí 90)\n"
        "  --preview               zapsat náhled okna 246 × 347 (s obrysy) místo exportu\n"
        "  OUTPUT                  výstupní soubor; přípona formátu se doplní, pokud chybí\n"
        "\n"
        "Dávka:\n"
        "  --batch SOUBOR.csv      tabulky z CSV (UTF-8, oddělené čárkou); první řádek jmenuje\n"
        "                          sloupce podle voleb bez pomlček (output, frame, text, picture, …),\n"
        "                          přepínače mají hodnotu 1 nebo 0, prázdné pole znamená výchozí\n"
        "                          hodnotu; relativní cesty se berou ze složky souboru CSV\n"
        "  --output-dir SLOŽKA     výstupy dávky do této složky; žádný výstup z ní nesmí vést ven\n"
        "\n"
        "  --help                  tato nápověda\n"
        "  --version               verze\n"
        "\n"
        "Návratový kód: 0 vše zapsáno, 1 chybné volby nebo dávka, 2 obrázek nebo tabelku nelze načíst,\n"
        "3 výstup nelze zapsat, 4 některé řádky dávky selhaly.\n");
}

int runCommandLine(const QStringList& arguments, const MessageSink& out, const MessageSink& err,
                   const BatchSettings& batchSettings)
{
    Command command;
    try {
        command = parseCommandLine(arguments);
    } catch (const UsageError& e) {
        err(QString::fromUtf8(e.what()) + QLatin1Char('\n') + kHint);
        return ExitUsage;
    } catch (const std::exception& e) {
        // A sign file named by --sign that cannot be read.
        err(messageOf(e));
        return exitCodeOf(e);
    }

    switch (command.kind) {
    case Command::Help:
        out(helpText());
        return ExitOk;
    case Command::Version:
        out(versionText());
        return ExitOk;
    case Command::BatchRun:
        try {
            const Batch batch = loadBatch(command.batchFile, command.outputDir);
            return runBatch(batch, err, batchSettings);
        } catch (const std::exception& e) {
            err(messageOf(e));
            return exitCodeOf(e);
        }
    case Command::Single:
        break;
    }
    try {
        runJob(command.job);
        return ExitOk;
    } catch (const std::exception& e) {
        err(messageOf(e));
        return exitCodeOf(e);
    }
}
