#include "tools/export/Templates.h"

#include "document/SignFile.h"
#include "export/SignTemplates.h"
#include "tools/export/ExportJob.h"

#include <QCoreApplication>

namespace {

TemplateListing installedTemplates() { return listTemplates(templateFolders(QCoreApplication::applicationDirPath())); }

} // namespace

SignDocument templateSign(const QString& name)
{
    const TemplateListing listing = installedTemplates();
    for (const SignTemplate& t : listing.templates)
        if (t.name == name)
            return readSignFile(t.path);
    throw UsageError(QStringLiteral("Hotová tabelka „%1“ neexistuje. Seznam vypíše: tabelky-export --list-templates")
                         .arg(quotedValue(name)));
}

QString templateListText(const MessageSink& err)
{
    const TemplateListing listing = installedTemplates();
    for (const QString& problem : listing.problems)
        err(problem);
    const QStringList families = templateFamilyNames();
    QStringList lines;
    for (const SignTemplate& t : listing.templates) {
        // The family, and the layout but the portrait sign's: "(zákazové, na šířku)".
        QString kind = families.value(static_cast<int>(t.family));
        if (const QString layout = templateLayoutWords(t); !layout.isEmpty())
            kind += QStringLiteral(", ") + layout;
        lines << QStringLiteral("%1\t%2 (%3)").arg(t.name, t.title, kind);
    }
    return lines.join(QLatin1Char('\n'));
}
