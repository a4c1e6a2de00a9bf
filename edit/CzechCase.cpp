/*
 * Converts one UTF-16 unit at a time, by arithmetic for A to Z and otherwise by a linear search of
 * one pair table that both directions share.
 */
#include "edit/CzechCase.h"

#include <array>
#include <utility>

namespace {

// Capital and small letter pairs beyond A to Z.
constexpr std::array<std::pair<char16_t, char16_t>, 15> kPairs{{
    {u'Š', u'š'},
    {u'Ť', u'ť'},
    {u'Ž', u'ž'},
    {u'Á', u'á'},
    {u'Č', u'č'},
    {u'É', u'é'},
    {u'Ě', u'ě'},
    {u'Í', u'í'},
    {u'Ď', u'ď'},
    {u'Ň', u'ň'},
    {u'Ó', u'ó'},
    {u'Ř', u'ř'},
    {u'Ů', u'ů'},
    {u'Ú', u'ú'},
    {u'Ý', u'ý'},
}};

} // namespace

QChar CzechUpperCase(QChar c)
{
    const char16_t u = c.unicode();
    // Small letters lie 0x20 above their capitals: 'a' (0x61) gives 0x41, 'A'.
    if (u >= u'a' && u <= u'z')
        return QChar(static_cast<char16_t>(u - 0x20));
    for (const auto& [capital, small] : kPairs)
        if (u == small)
            return QChar(capital);
    return c;
}

QChar CzechLowerCase(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return QChar(static_cast<char16_t>(u + 0x20));
    for (const auto& [capital, small] : kPairs)
        if (u == capital)
            return QChar(small);
    return c;
}

QString czechUpperText(const QString& text)
{
    // Shares its data with `text` until the loop's mutable iteration detaches it, so the caller's
    // string keeps its letters.
    QString out = text;
    for (QChar& c : out)
        c = CzechUpperCase(c);
    return out;
}

QString czechLowerText(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = CzechLowerCase(c);
    // One unit replaced one unit, so the length holds; surrogate halves match no pair and pass
    // through.
    return out;
}
