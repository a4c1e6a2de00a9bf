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
    const int pixels = font_.font().pixelSize();
    for (const Measured& m : kept_)
        if (m.pixels == pixels && m.line == line)
            return m.width;
    const Measured measured{line, pixels, font_.lineWidth(line)};
    // A render's few lines, and the sizes fitting tries for them.
    constexpr std::size_t kKeptLines = 64;
    if (kept_.size() < kKeptLines) {
        kept_.push_back(measured);
    } else {
        kept_[nextReplaced_] = measured;
        nextReplaced_ = (nextReplaced_ + 1) % kKeptLines;
    }
    return measured.width;
}
