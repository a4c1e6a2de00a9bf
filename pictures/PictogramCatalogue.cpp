#include "pictures/PictogramCatalogue.h"

#include "pictures/RegularFile.h"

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

PictogramCatalogue parsePictogramCatalogue(const QByteArray& bytes)
{
    PictogramCatalogue catalogue;
    QByteArrayView text(bytes);
    // Editors on Windows start UTF-8 files with a byte order mark.
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    while (!text.isEmpty()) {
        const qsizetype end = text.indexOf('\n');
        QByteArrayView line = end < 0 ? text : text.first(end);
        text = end < 0 ? QByteArrayView() : text.sliced(end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#') || line.size() > kLineLimit)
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
        if (!catalogue.contains(name))
            catalogue.insert(name, entry);
    }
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

PictogramCatalogue readPictogramCatalogue(const QString& folder)
{
    try {
        return parsePictogramCatalogue(
            readRegularFile(QDir(folder).filePath(pictogramCatalogueFileName()), kPictogramCatalogueLimit));
    } catch (const RegularFileError&) {
        return {};
    }
}
