#include "tools/export/CommandLine.h"

#include "tools/export/CheckJob.h"
#include "tools/export/Options.h"
#include "tools/export/Pictures.h"
#include "tools/export/SignJob.h"
#include "tools/export/Templates.h"

#include <algorithm>
#include <iterator>

namespace {

const QString kHint = QStringLiteral("Seznam voleb ukáže: tabelky-export --help");

// What the arguments say, gathered before they are checked as a whole.
struct Arguments {
    Command command;
    bool batch = false;
    bool outputDir = false;
    bool check = false;      // --check: the signs are checked, not written
    QStringList signOptions; // options that make no sense beside --batch
    QStringList positional;
};

bool isKnownOption(const QString& name)
{
    return isJobOption(name) || name == QLatin1String("batch") || name == QLatin1String("output-dir") ||
           name == QLatin1String("check");
}

// The value of the option `name` at arguments[i]: "1" for a flag, else the text after "=" or
// the next argument, which is then used up.
QString optionValue(const QStringList& arguments, qsizetype& i, const QString& name, qsizetype equals)
{
    if (isFlagOption(name)) {
        if (equals >= 0)
            throw UsageError(QStringLiteral("Volba --%1 nemá hodnotu (zadejte jen „--%1“).").arg(name));
        return QStringLiteral("1");
    }
    if (equals >= 0)
        return arguments[i].mid(equals + 1);
    if (i + 1 < arguments.size())
        return arguments[++i];
    throw UsageError(QStringLiteral("Volbě --%1 chybí hodnota.").arg(name));
}

void takeOption(Arguments& args, const QString& name, const QString& value)
{
    if (name == QLatin1String("batch")) {
        if (value.isEmpty())
            throw UsageError(QStringLiteral("Volbě --batch chybí soubor CSV."));
        args.batch = true;
        args.command.batchFile = value;
    } else if (name == QLatin1String("output-dir")) {
        if (value.isEmpty())
            throw UsageError(QStringLiteral("Volbě --output-dir chybí složka."));
        args.outputDir = true;
        args.command.outputDir = value;
    } else {
        args.signOptions << QStringLiteral("--") + name;
        applyOption(args.command.job, name, value, QStringLiteral("volby --%1").arg(name));
    }
}

// The options a batch's sheet takes beside --batch: its page, not its signs.
const char* const kSheetOptions[] = {"--sheet", "--page", "--landscape", "--margin",    "--crop-marks",
                                     "--bleed", "--gap",  "--width-mm",  "--height-mm", "--paper"};

// The rows of a batch as one file of sheets: OUTPUT, PDF unless it is named .svg.
Command batchSheetCommand(Arguments args)
{
    QStringList others;
    for (const QString& option : args.signOptions)
        if (std::find_if(std::begin(kSheetOptions), std::end(kSheetOptions),
                         [&](const char* o) { return option == QLatin1String(o); }) == std::end(kSheetOptions))
            others << option;
    if (!others.isEmpty())
        throw UsageError(QStringLiteral("S volbami --batch a --sheet lze zadat jen stránku archu (--page, "
                                        "--landscape, --margin, --crop-marks, --bleed, --gap, --width-mm, "
                                        "--height-mm); nastavení tabulek (%1) patří do sloupců dávky.")
                             .arg(others.join(QStringLiteral(", "))));
    if (args.outputDir)
        throw UsageError(QStringLiteral("Arch dávky je jeden soubor OUTPUT; volba --output-dir k němu nepatří."));
    if (args.positional.size() != 1 || args.positional.front().isEmpty())
        throw UsageError(QStringLiteral("S volbou --sheet zapíše dávka jeden soubor: zadejte právě jeden OUTPUT."));
    ExportJob& job = args.command.job;
    job.output = args.positional.front();
    const std::optional<ExportFormat> named = exportFormatOfFileName(job.output);
    if (named && !isVectorFormat(*named))
        throw UsageError(QStringLiteral("Arch se ukládá jako PDF nebo SVG, ne „%1“.").arg(quotedValue(job.output)));
    job.options.format = named.value_or(ExportFormat::Pdf);
    job.given << QStringLiteral("format");
    validateJob(job);
    requireFileOutput(job.output, jobOutputPath(job));
    args.command.kind = Command::BatchSheet;
    return std::move(args.command);
}

// A batch takes its signs and outputs from the CSV file: nothing of a single sign may be given.
Command batchCommand(Arguments args)
{
    if (args.check) {
        // Every row checked as the batch would write it; nothing is written.
        if (!args.signOptions.isEmpty())
            throw UsageError(QStringLiteral("S volbami --batch a --check lze zadat jen --output-dir; nastavení "
                                            "tabulek (%1) patří do sloupců dávky.")
                                 .arg(args.signOptions.join(QStringLiteral(", "))));
        args.command.kind = Command::BatchCheck;
        return std::move(args.command);
    }
    if (args.signOptions.contains(QStringLiteral("--sheet")))
        return batchSheetCommand(std::move(args));
    if (!args.signOptions.isEmpty())
        throw UsageError(QStringLiteral("S volbou --batch lze použít jen --output-dir; nastavení tabulek "
                                        "(%1) patří do sloupců dávky.")
                             .arg(args.signOptions.join(QStringLiteral(", "))));
    if (!args.positional.isEmpty())
        throw UsageError(QStringLiteral("S volbou --batch se výstupní soubor nezadává (zadán „%1“); výstupy "
                                        "jsou ve sloupci „output“.")
                             .arg(quotedValue(args.positional.front())));
    args.command.kind = Command::BatchRun;
    return std::move(args.command);
}

// One sign needs exactly one output file, and its settings must fit together.
Command singleCommand(Arguments args)
{
    if (args.outputDir)
        throw UsageError(QStringLiteral("Volba --output-dir patří jen k dávce (--batch)."));
    if (args.check && args.positional.isEmpty()) {
        // The sign checked as it would be written; without OUTPUT as the format options say.
        validateJob(args.command.job);
        args.command.kind = Command::Check;
        return std::move(args.command);
    }
    if (args.positional.isEmpty())
        throw UsageError(QStringLiteral("Chybí výstupní soubor OUTPUT."));
    if (args.positional.size() > 1)
        throw UsageError(QStringLiteral("Výstupní soubor smí být jen jeden (zadáno: %1).")
                             .arg(quotedValue(args.positional.join(QStringLiteral(", ")))));
    if (args.positional.front().isEmpty())
        throw UsageError(QStringLiteral("Výstupní soubor OUTPUT nesmí být prázdný."));
    args.command.job.output = args.positional.front();
    validateJob(args.command.job);
    requireFileOutput(args.command.job.output, jobOutputPath(args.command.job));
    args.command.kind = args.check ? Command::Check : Command::Single;
    return std::move(args.command);
}

} // namespace

Command parseCommandLine(const QStringList& arguments)
{
    Arguments args;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (optionsEnded || argument == QLatin1String("-") || !argument.startsWith(QLatin1Char('-'))) {
            args.positional << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // The help and the version are shown whatever else the line holds.
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            args.command.kind = Command::Help;
            return std::move(args.command);
        }
        if (argument == QLatin1String("--version")) {
            args.command.kind = Command::Version;
            return std::move(args.command);
        }
        if (argument == QLatin1String("--list-templates")) {
            args.command.kind = Command::ListTemplates;
            return std::move(args.command);
        }
        if (argument == QLatin1String("--list-pictures")) {
            args.command.kind = Command::ListPictures;
            return std::move(args.command);
        }
        if (!argument.startsWith(QLatin1String("--")))
            throw UsageError(QStringLiteral("Neznámá volba „%1“.").arg(quotedValue(argument)));

        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString name = argument.mid(2, equals < 0 ? -1 : equals - 2);
        if (!isKnownOption(name))
            throw UsageError(QStringLiteral("Neznámá volba „--%1“.").arg(quotedValue(name)));
        if (name == QLatin1String("check")) {
            if (equals >= 0)
                throw UsageError(QStringLiteral("Volba --check nemá hodnotu (zadejte jen „--check“)."));
            args.check = true;
            continue;
        }
        const QString value = optionValue(arguments, i, name, equals);
        takeOption(args, name, value);
    }
    return args.batch ? batchCommand(std::move(args)) : singleCommand(std::move(args));
}

QString versionText() { return QStringLiteral("tabelky-export 1.0"); }

QString helpText()
{
    return QStringLiteral(
               "Použití:\n"
               "  tabelky-export [VOLBY] OUTPUT\n"
               "  tabelky-export --batch SOUBOR.csv [--output-dir SLOŽKA]\n"
               "  tabelky-export --batch SOUBOR.csv --sheet N [STRÁNKA] OUTPUT.pdf\n"
               "\n"
               "Vytvoří tabulku jako export okna Tabelky, bez okna.\n"
               "\n"
               "%1"
               "\n"
               "Návratový kód: 0 vše zapsáno, 1 chybné volby nebo dávka, 2 obrázek nebo tabelku nelze načíst,\n"
               "3 výstup nelze zapsat, 4 některé řádky dávky selhaly, 5 tabulka porušuje pravidlo normy\n"
               "(--check).\n")
        .arg(optionsHelp());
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
    case Command::ListTemplates:
        out(templateListText(err));
        return ExitOk;
    case Command::ListPictures:
        try {
            out(installedPictureListText());
            return ExitOk;
        } catch (const std::exception& e) {
            err(messageOf(e));
            return exitCodeOf(e);
        }
    case Command::BatchRun:
        try {
            const Batch batch = loadBatch(command.batchFile, command.outputDir);
            return runBatch(batch, err, batchSettings);
        } catch (const std::exception& e) {
            err(messageOf(e));
            return exitCodeOf(e);
        }
    case Command::BatchSheet:
        try {
            const Batch batch = loadBatch(command.batchFile, QString(), jobFormat(command.job));
            return runBatchSheet(batch, command.job, err);
        } catch (const std::exception& e) {
            err(messageOf(e));
            return exitCodeOf(e);
        }
    case Command::BatchCheck:
        try {
            const Batch batch = loadBatch(command.batchFile, command.outputDir);
            return runBatchCheck(batch, out, err);
        } catch (const std::exception& e) {
            err(messageOf(e));
            return exitCodeOf(e);
        }
    case Command::Check:
        try {
            return runCheck(command.job, out);
        } catch (const std::exception& e) {
            err(messageOf(e));
            return exitCodeOf(e);
        }
    case Command::Single:
        break;
    }
    try {
        runJob(command.job);
        // Written as asked; what will not look as composed is said.
        for (const QString& warning : jobWarnings(command.job))
            err(warning);
        return ExitOk;
    } catch (const std::exception& e) {
        err(messageOf(e));
        return exitCodeOf(e);
    }
}
