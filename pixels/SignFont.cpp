#include "pixels/SignFont.h"

#include <QFontDatabase>
#include <QStringList>
#include <algorithm>

int pointsToPixels(int points)
{
    // Windows' MulDiv(points, 96, 72): rounded, halves away from zero.
    const long long num = static_cast<long long>(points) * 96;
    const long long half = 36;
    return static_cast<int>(num >= 0 ? (num + half) / 72 : -((-num + half) / 72));
}

QString resolveFontFamily(const QString& requested)
{
    const QStringList families = QFontDatabase::families();
    auto has = [&](const QString& f) { return families.contains(f, Qt::CaseInsensitive); };
    if (has(requested))
        return requested;
    static const char* const kHeavy[] = {"Inter Black", "Lato Black", "Roboto Black", "DejaVu Sans"};
    if (requested.compare(QLatin1String("Arial black"), Qt::CaseInsensitive) == 0) {
        for (const char* f : kHeavy)
            if (has(QLatin1String(f)))
                return QLatin1String(f);
    }
    return requested;
}

bool SignFont::setName(const QString& name)
{
    if (name == name_)
        return false;
    name_ = name;
    font_.setFamily(resolveFontFamily(name));
    font_.setStyleStrategy(QFont::PreferAntialias);
    metrics_.reset();
    setPoints(points_);
    return true;
}

bool SignFont::setPoints(int points)
{
    points_ = points;
    if (points <= 0)
        return false;
    const int pixels = std::max(1, pointsToPixels(points));
    if (pixels == font_.pixelSize())
        return false;
    font_.setPixelSize(pixels);
    metrics_.reset();
    return true;
}

const QFontMetrics& SignFont::metrics() const
{
    if (!metrics_)
        metrics_.emplace(font_);
    return *metrics_;
}
