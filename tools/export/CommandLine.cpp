#include "tools/export/CommandLine.h"

#include "tools/export/Options.h"
#include "tools/export/SignJob.h"
#include "tools/export/Templates.h"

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
        if (argument == QLatin1String("--list-templates")) {
            command.kind = Command::ListTemplates;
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
               "%1"
               "\n"
               "Návratový kód: 0 vše zapsáno, 1 chybné volby nebo dávka, 2 obrázek nebo tabelku nelze načíst,\n"
               "3 výstup nelze zapsat, 4 některé řádky dávky selhaly.\n")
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
