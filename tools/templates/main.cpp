// make_templates PICTOGRAMS OUTPUT: writes the ready-made signs into OUTPUT, their pictograms
// taken from PICTOGRAMS (the shipped tabelky/ with its katalog.tsv).
// make_templates --sheet FOLDER SHEET.png: the guide's contact sheet of the signs in FOLDER.
// make_templates --rules FOLDER RULES.png: the guide's picture of the rules of safety signs.
// make_templates --layouts FOLDER LAYOUTS.png: the guide's picture of the layouts.
// make_templates --styles FOLDER STYLES.png: the guide's picture of the text's styles.
#include "document/SignFile.h"
#include "tools/templates/LayoutSheet.h"
#include "tools/templates/RulesSheet.h"
#include "tools/templates/TemplateSheet.h"
#include "tools/templates/Templates.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    // The sheet draws text, which needs the fonts of a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && (args[1] == QLatin1String("--sheet") || args[1] == QLatin1String("--rules") ||
                             args[1] == QLatin1String("--layouts") || args[1] == QLatin1String("--styles"))) {
        try {
            if (args[1] == QLatin1String("--rules"))
                writeRulesSheet(args[2], args[3]);
            else if (args[1] == QLatin1String("--layouts"))
                writeLayoutSheet(args[2], args[3]);
            else if (args[1] == QLatin1String("--styles"))
                writeTextStyleSheet(args[2], args[3]);
            else
                writeTemplateSheet(args[2], args[3]);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "make_templates: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (args.size() != 3) {
        std::fprintf(stderr,
                     "usage: make_templates PICTOGRAMS OUTPUT | --sheet FOLDER SHEET.png | --rules FOLDER RULES.png | "
                     "--layouts FOLDER LAYOUTS.png | --styles FOLDER STYLES.png\n");
        return 2;
    }
    const QDir pictograms(args[1]);
    QDir output(args[2]);
    try {
        QFile catalogue(pictograms.filePath(QStringLiteral("katalog.tsv")));
        if (!catalogue.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + catalogue.fileName().toStdString());
        QHash<QString, QString> family;
        for (const QString& line : QString::fromUtf8(catalogue.readAll()).split(QLatin1Char('\n'))) {
            const QStringList cells = line.split(QLatin1Char('\t'));
            if (cells.size() >= 2 && !line.startsWith(QLatin1Char('#')))
                family.insert(cells[0], cells[1]);
        }
        if (!QDir().mkpath(output.path()))
            throw std::runtime_error("cannot make " + output.path().toStdString());
        // Only what the table makes stays in the folder.
        for (const QString& old : output.entryList({QStringLiteral("*.tabelka")}, QDir::Files))
            output.remove(old);
        for (const TemplateEntry& e : templateEntries()) {
            // A text plate shows no pictogram and names its own colours.
            const QString pictogram = e.pictogram ? QString::fromLatin1(e.pictogram) : QString();
            const QByteArray bytes =
                pictogram.isEmpty() ? QByteArray() : readPictureFileBytes(pictograms.filePath(pictogram));
            std::vector<QByteArray> more;
            for (const QString& other : morePictogramsOf(e))
                more.push_back(readPictureFileBytes(pictograms.filePath(other)));
            const SignDocument sign =
                composeTemplate(e, e.look ? QString::fromLatin1(e.look) : family.value(pictogram), bytes, more);
            if (const std::optional<int> points = templateTextPoints(sign); points && *points < kReadableTemplatePoints)
                throw std::runtime_error(std::string(e.name) + ": the text fits only at " + std::to_string(*points) +
                                         " points, too small to read when printed (at least " +
                                         std::to_string(kReadableTemplatePoints) +
                                         "): break its lines or word it shorter");
            writeSignFile(sign, output.filePath(QString::fromLatin1(e.name) + QStringLiteral(".tabelka")));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_templates: %s\n", e.what());
        return 1;
    }
    return 0;
}
