#include "app/SaveLocations.h"

#include <QDir>
#include <QFileInfo>
#if defined(__linux__)
#include <sys/vfs.h>
#endif

namespace {

// The kernel's own file systems: their "files" are the kernel's state, and reading some of them
// blocks.
#if defined(__linux__)
constexpr long kProcMagic = 0x9fa0;
constexpr long kSysfsMagic = 0x62656572;
#endif

// The mount point the path lies under, by name or by the file system of its nearest existing
// folder (a link or a bind mount elsewhere); empty for any other file system. Windows has none.
QString pseudoMount(const QString& path)
{
#if !defined(__linux__)
    Q_UNUSED(path);
    return QString();
#else
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (const QString& mount : {QStringLiteral("/proc"), QStringLiteral("/sys")})
        if (clean == mount || clean.startsWith(mount + QLatin1Char('/')))
            return mount;
    // The nearest folder that exists, without reading anything inside the pseudo file system.
    QString folder = clean;
    while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder)
            break;
        folder = parent;
    }
    struct statfs fs {};
    if (folder.isEmpty() || statfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return QString();
    if (static_cast<long>(fs.f_type) == kProcMagic)
        return QStringLiteral("/proc");
    if (static_cast<long>(fs.f_type) == kSysfsMagic)
        return QStringLiteral("/sys");
    return QString();
#endif
}

} // namespace

QString signNameStem(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (fileNameStem(line) != QLatin1String("tabelka") || !line.trimmed().isEmpty())
            lines << line;
        if (lines.size() == 2)
            break;
    }
    QString stem = fileNameStem(lines.join(QLatin1Char(' ')));
    constexpr int kLongest = 40;
    if (stem.size() > kLongest) {
        const qsizetype wordEnd = stem.lastIndexOf(QLatin1Char('-'), kLongest);
        stem.truncate(wordEnd > 0 ? wordEnd : kLongest);
    }
    return stem;
}

QString fileNameStem(const QString& line)
{
    const QString decomposed = line.normalized(QString::NormalizationForm_D).toLower();
    QString stem;
    bool pendingDash = false;
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue; // the háček and the čárka, split off their letters above
        if (c.isSpace() || c == QLatin1Char('-')) {
            pendingDash = !stem.isEmpty();
            continue;
        }
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_');
        if (!plain)
            continue;
        if (pendingDash)
            stem += QLatin1Char('-');
        pendingDash = false;
        stem += c;
    }
    // Long enough to recognise, short enough for any file system.
    stem.truncate(80);
    while (stem.endsWith(QLatin1Char('-')))
        stem.chop(1);
    return stem.isEmpty() ? QStringLiteral("tabelka") : stem;
}

QString exportStartFolder(const QString& lastExport, const QString& pictures, const QString& home)
{
    if (!lastExport.isEmpty() && pseudoMount(lastExport).isEmpty() && QFileInfo(lastExport).isDir())
        return lastExport;
    if (!pictures.isEmpty() && pseudoMount(pictures).isEmpty() && QFileInfo(pictures).isDir())
        return pictures;
    return home;
}

QString pseudoFileSystemReason(const QString& path)
{
    const QString mount = pseudoMount(path);
    if (mount.isEmpty())
        return QString();
    return QStringLiteral("Do „%1“ nelze ukládat: složka „%2“ není na disku, obsahuje údaje, které za běhu vytváří "
                          "jádro systému. Zvolte jinou složku, například svou složku Obrázky.")
        .arg(QDir::toNativeSeparators(path), mount);
}
