#include "export/SignTemplates.h"

#include "pictures/PictureFolders.h"
#include "pictures/RegularFile.h"

#include "document/Backgrounds.h"
#include "document/SignFile.h"
#include "export/SignExport.h"
#include "pictures/PictureSearch.h"
#include "pixels/Errors.h"
#include "sign/SignLayout.h"
#include "sign/TextBox.h"
#include "sign/TextLines.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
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

QString templateLayoutWords(const SignTemplate& t)
{
    if (t.layout == SignLayoutKind::Portrait)
        return {};
    QString words = QString::fromUtf8(signLayoutInfo(t.layout).label).toLower();
    if (t.layout == SignLayoutKind::Escape)
        words += QStringLiteral(", ") + QString::fromUtf8(arrowDirectionInfo(t.arrow).label).toLower();
    return words;
}

bool SignTemplate::matches(const QString& query, const PictogramCatalogue& catalogue) const
{
    return searchMatches(query, title + QLatin1Char(' ') + name + QLatin1Char(' ') + templateLayoutWords(*this) +
                                    QLatin1Char(' ') + pictogramSearchText(pictureName, catalogue));
}

QString templateLabel(const SignTemplate& t)
{
    const QString layout = templateLayoutWords(t);
    return layout.isEmpty() ? t.title : QStringLiteral("%1 (%2)").arg(t.title, layout);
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
            t.layout = sign.settings.layout;
            t.arrow = sign.settings.arrow;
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
                         if (const int c = QString::localeAwareCompare(a.title, b.title); c != 0)
                             return c < 0;
                         if (a.layout != b.layout)
                             return a.layout < b.layout;
                         return a.arrow < b.arrow;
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

QImage signInFramePicture(const SignDocument& sign, QSize frame)
{
    const Rect place = signInFrame(sign.settings.layout, frame.width(), frame.height());
    // Drawn from the pictures the sign file's reading decoded.
    ResolvedSign resolved = resolveSign(sign);
    resolved.settings.width = std::max(1, place.width());
    resolved.settings.height = std::max(1, place.height());
    std::unique_ptr<Bitmap> picture;
    QImage drawn = exportSign(resolved, picture)->image();
    if (drawn.size() == frame)
        return drawn;
    QImage framed(frame, QImage::Format_RGB32);
    framed.fill(Qt::white);
    QPainter p(&framed);
    p.drawImage(place.left, place.top, drawn);
    return framed;
}
