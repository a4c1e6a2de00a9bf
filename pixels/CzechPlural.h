#pragma once
// A count with its noun in the form Czech gives that count: 1 stránku, 2 až 4 stránky, 0 and 5
// or more stránek (22 stránek too: unlike some languages, Czech takes the few form only up to 4).

#include <QString>

inline QString czechCount(long long n, const QString& one, const QString& few, const QString& many)
{
    const long long size = n < 0 ? -n : n;
    const QString& noun = size == 1 ? one : (size >= 2 && size <= 4 ? few : many);
    return QString::number(n) + QLatin1Char(' ') + noun;
}
