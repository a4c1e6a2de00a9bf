#include "pictures/PictureSearch.h"

#include <QStringList>
#include <algorithm>

QString searchFolded(const QString& text)
{
    // Decomposed, the diacritics are marks of their own, left out; then small letters.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char('.'))
            folded += QLatin1Char(' ');
        else
            folded += c.toLower();
    }
    return folded;
}

bool searchMatches(const QString& typed, const QString& haystack)
{
    const QStringList words = searchFolded(typed).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return true;
    const QString folded = searchFolded(haystack);
    return std::all_of(words.begin(), words.end(), [&](const QString& w) { return folded.contains(w); });
}

QString pictogramSearchText(const QString& fileName, const PictogramCatalogue& catalogue)
{
    QString text = fileName;
    if (const auto entry = catalogue.constFind(fileName); entry != catalogue.constEnd())
        text += QLatin1Char(' ') + entry->title + QLatin1Char(' ') + entry->words.join(QLatin1Char(' '));
    return text;
}
