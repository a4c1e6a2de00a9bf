#include "export/SignTemplates.h"

#include "pictures/PictureFolders.h"
#include "pictures/RegularFile.h"

#include "document/Backgrounds.h"
#include "document/SignFile.h"
#include "pictures/PictureSearch.h"
#include "pixels/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <map>

#ifndef TABELKY_DATA_FROM_PROGRAM
#define TABELKY_DATA_FROM_PROGRAM "../share/tabelky"
#endif

namespace {

const QString kExtension = QStringLiteral(".tabelka");

} // namespace

QStringList templateFamilyNames()
{
    return {QStringLiteral("zákazové"),  QStringLiteral("výstražné"), QStringLiteral("příkazové"),
            QStringLiteral("záchranné"), QStringLiteral("požární"),   QStringLiteral("informační")};
}

TemplateFamily templateFamily(const SignDocument& sign)
{
    return signFamily(sign.settings.frame, sign.settings.background);
}

QString templateTitle(const SignDocument& sign)
{
    return sign.text.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char(' ')).simplified();
}

bool SignTemplate::matches(const QString& query, const PictogramCatalogue& catalogue) const
{
    return searchMatches(query, title + QLatin1Char(' ') + name + QLatin1Char(' ') +
                                    pictogramSearchText(pictureName, catalogue));
}

TemplateListing listTemplates(const QStringList& folders)
{
    TemplateListing listing;
    std::map<QString, SignTemplate> byName;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        if (folder.isEmpty() || !dir.exists())
            continue;
        // Every name of a sign file, so that one that is no file (a folder, a pipe, a link that
        // leads nowhere) is said to be left out, as a file that cannot be read is.
        const QFileInfoList files = dir.entryInfoList(
            {QStringLiteral("*") + kExtension}, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& file : files) {
            SignTemplate t;
            t.name = file.fileName().chopped(kExtension.size());
            t.path = file.absoluteFilePath();
            const auto skip = [&](const QString& why) {
                listing.problems << QStringLiteral("Vzor „%1“ vynechán: %2").arg(QDir::toNativeSeparators(t.path), why);
            };
            if (const FileKind kind = fileKindOf(t.path); kind != FileKind::Regular) {
                if (kind != FileKind::Missing) // gone since it was listed
                    skip(notRegularReason(kind) + QLatin1Char('.'));
                continue;
            }
            SignDocument sign;
            try {
                sign = readSignFileFields(t.path);
            } catch (const std::bad_alloc&) {
                skip(QStringLiteral("na jeho načtení nestačí paměť."));
                continue;
            } catch (const std::exception& e) {
                // One bad file costs only itself.
                skip(QString::fromUtf8(e.what()));
                continue;
            }
            t.title = templateTitle(sign);
            if (t.title.isEmpty())
                t.title = t.name;
            t.family = templateFamily(sign);
            t.pictureName = sign.settings.picturePath;
            byName[t.name] = std::move(t);
        }
    }
    for (auto& [name, t] : byName)
        listing.templates.push_back(std::move(t));
    std::stable_sort(listing.templates.begin(), listing.templates.end(),
                     [](const SignTemplate& a, const SignTemplate& b) {
                         if (a.family != b.family)
                             return a.family < b.family;
                         return QString::localeAwareCompare(a.title, b.title) < 0;
                     });
    return listing;
}

QString userTemplateFolder()
{
    const QString dataHome = userDataHome();
    return dataHome.isEmpty() ? QString() : QDir::cleanPath(dataHome + QStringLiteral("/tabelky/vzory"));
}

QStringList templateFolders(const QString& programDir)
{
    // Beside the program (the build tree, a portable copy), else as installed.
    QString shipped = QDir(programDir).filePath(QStringLiteral("vzory"));
    if (!QFileInfo(shipped).isDir())
        shipped = QDir::cleanPath(programDir + QStringLiteral("/" TABELKY_DATA_FROM_PROGRAM "/vzory"));
    return {shipped, userTemplateFolder()};
}
