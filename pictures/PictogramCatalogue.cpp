#include "pictures/PictogramCatalogue.h"

#include "pictures/RegularFile.h"
#include "pixels/CzechPlural.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

constexpr qsizetype kLineLimit = 4096;

bool hasControlCharacter(const QString& text)
{
    for (QChar c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph)
            return true;
    return false;
}

// A name of a file in the folder itself: nothing that leads elsewhere.
bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

} // namespace

QString pictogramCatalogueFileName() { return QStringLiteral("katalog.tsv"); }

const QStringList& pictogramFamilies()
{
    static const QStringList families{QStringLiteral("zakazove"),  QStringLiteral("vystrazne"),
                                      QStringLiteral("prikazove"), QStringLiteral("zachranne"),
                                      QStringLiteral("pozarni"),   QStringLiteral("informacni")};
    return families;
}

QString meaningCode(const QString& meaning)
{
    // A letter of the sign's kind (E, F, M, P, W) and three digits, as the standard numbers them.
    static const QRegularExpression code(QStringLiteral("^[EFMPW][0-9]{3}\\b"));
    const QRegularExpressionMatch match = code.match(meaning);
    return match.hasMatch() ? match.captured() : QString();
}

PictogramCatalogue parsePictogramCatalogue(const QByteArray& bytes, int* skippedLines)
{
    PictogramCatalogue catalogue;
    int skipped = 0;
    // Lines may end as on any system: LF, CR LF, or CR alone as older Mac editors write them.
    QByteArray unified = bytes;
    if (unified.contains('\r'))
        unified.replace("\r\n", "\n").replace('\r', '\n');
    QByteArrayView text(unified);
    // Editors on Windows start UTF-8 files with a byte order mark.
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    while (!text.isEmpty()) {
        const qsizetype end = text.indexOf('\n');
        QByteArrayView line = end < 0 ? text : text.first(end);
        text = end < 0 ? QByteArrayView() : text.sliced(end + 1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        ++skipped; // until the line is taken
        if (line.size() > kLineLimit)
            continue;

        QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        const QString decoded = decoder.decode(line);
        if (decoder.hasError())
            continue;
        const QStringList fields = decoded.split(QLatin1Char('\t'));
        if (fields.size() < 3 || fields.size() > 5)
            continue;
        bool control = false;
        for (const QString& field : fields)
            control = control || hasControlCharacter(field);
        const QString name = fields[0].trimmed();
        PictogramEntry entry;
        entry.family = fields[1].trimmed();
        entry.title = fields[2].simplified();
        if (fields.size() >= 4)
            entry.words = fields[3].simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() == 5) {
            entry.meaning = fields[4].simplified();
            if (const QString code = meaningCode(entry.meaning); !code.isEmpty())
                entry.words << code;
        }
        if (control || !isPlainFileName(name) || entry.title.isEmpty() || !pictogramFamilies().contains(entry.family))
            continue;
        --skipped;
        if (!catalogue.contains(name))
            catalogue.insert(name, entry);
    }
    if (skippedLines)
        *skippedLines = skipped;
    return catalogue;
}

QString pictogramFamilyOf(const QString& picturePath, const QString& pictureFolder)
{
    if (picturePath.isEmpty())
        return {};
    const QFileInfo file(picturePath);
    if (const QString beside = file.absolutePath(); file.exists() && !beside.isEmpty()) {
        const PictogramEntry entry = readPictogramCatalogue(beside).value(file.fileName());
        if (!entry.family.isEmpty())
            return entry.family;
    }
    if (pictureFolder.isEmpty())
        return {};
    return readPictogramCatalogue(pictureFolder).value(file.fileName()).family;
}

PictogramCatalogue readPictogramCatalogue(const QString& folder, QString* problem)
{
    const QString path = QDir(folder).filePath(pictogramCatalogueFileName());
    const auto say = [&](const QString& what) {
        if (problem)
            *problem = QStringLiteral("Katalog obrázků „%1“ %2").arg(QDir::toNativeSeparators(path), what);
    };
    if (problem)
        problem->clear();
    const QString withoutTitles = QStringLiteral(" Obrázky jsou v seznamu bez názvů z katalogu.");
    const FileKind kind = fileKindOf(path);
    if (kind == FileKind::Missing)
        return {};
    if (kind != FileKind::Regular) {
        say(QStringLiteral("nebyl načten: %1.").arg(notRegularReason(kind)) + withoutTitles);
        return {};
    }
    try {
        int skipped = 0;
        PictogramCatalogue catalogue =
            parsePictogramCatalogue(readRegularFile(path, kPictogramCatalogueLimit), &skipped);
        if (skipped > 0)
            say(QStringLiteral("má %1, které nebylo možné přečíst, a ty byly vynechány: řádek má mít jméno "
                               "souboru, rodinu, název a klíčová slova oddělené tabulátory, v kódování UTF-8.")
                    .arg(czechCount(skipped, QStringLiteral("řádek"), QStringLiteral("řádky"),
                                    QStringLiteral("řádků"))));
        return catalogue;
    } catch (const RegularFileError& e) {
        switch (e.kind()) {
        case RegularFileError::TooLarge:
            say(QStringLiteral("nebyl načten: je větší než 1 MiB, a tak velký katalog nebývá.") + withoutTitles);
            break;
        case RegularFileError::NotRegular:
            say(QStringLiteral("nebyl načten: %1.").arg(notRegularReason(FileKind::Special)) + withoutTitles);
            break;
        default:
            say(QStringLiteral("nelze přečíst: %1.").arg(e.reason()) + withoutTitles);
            break;
        }
        return {};
    }
}
