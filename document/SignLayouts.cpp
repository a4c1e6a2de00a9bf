#include "document/SignLayouts.h"

namespace {

constexpr bool eachKindOnce()
{
    for (size_t i = 0; i < kSignLayouts.size(); ++i)
        if (signLayoutRow(kSignLayouts[i].kind) != i)
            return false;
    return true;
}
static_assert(eachKindOnce(), "each layout has one row of the table");

} // namespace

QStringList signLayoutNames()
{
    QStringList names;
    for (const SignLayoutInfo& l : kSignLayouts)
        names << QLatin1String(l.key);
    return names;
}

QStringList signLayoutLabels()
{
    QStringList labels;
    for (const SignLayoutInfo& l : kSignLayouts)
        labels << QString::fromUtf8(l.label);
    return labels;
}
