#include "sign/TextMeasure.h"

SignTextMeasure::SignTextMeasure() { font_.setName(kSignFontName); }

void SignTextMeasure::setPoints(int points) const
{
    if (points != font_.points())
        font_.setPoints(points);
}

int SignTextMeasure::lineHeight(int points) const
{
    setPoints(points);
    return font_.lineHeight();
}

int SignTextMeasure::lineWidth(const QString& line, int points) const
{
    setPoints(points);
    if (!font_.drawsText())
        return 0;
    const std::pair<int, QString> key{font_.font().pixelSize(), line};
    if (const auto kept = kept_.constFind(key); kept != kept_.constEnd())
        return *kept;
    // Enough for a pasted text of hundreds of lines, and the sizes fitting tries for a few.
    constexpr qsizetype kKeptLines = 4096;
    if (kept_.size() >= kKeptLines)
        kept_.clear();
    const int width = font_.lineWidth(line);
    kept_.insert(key, width);
    return width;
}
