#include "document/SignLayouts.h"

namespace {

constexpr bool inEnumOrder()
{
    for (size_t i = 0; i < kSignLayouts.size(); ++i)
        if (static_cast<size_t>(kSignLayouts[i].kind) != i)
            return false;
    return true;
}
static_assert(inEnumOrder(), "the layout table is indexed by SignLayoutKind");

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
