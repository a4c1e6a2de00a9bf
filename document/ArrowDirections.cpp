#include "document/ArrowDirections.h"

namespace {

constexpr bool inEnumOrder()
{
    for (size_t i = 0; i < kArrowDirections.size(); ++i)
        if (static_cast<size_t>(kArrowDirections[i].direction) != i)
            return false;
    return true;
}
static_assert(inEnumOrder(), "the directions' table is indexed by ArrowDirection");

} // namespace

QStringList arrowDirectionNames()
{
    QStringList names;
    for (const ArrowDirectionInfo& d : kArrowDirections)
        names << QLatin1String(d.key);
    return names;
}
