#include "document/Backgrounds.h"

namespace {

template <typename Table, typename Field>
QStringList column(const Table& table, Field field)
{
    QStringList texts;
    for (const auto& row : table)
        texts << QString::fromUtf8(row.*field);
    return texts;
}

constexpr bool framesInOrder()
{
    for (size_t i = 0; i < kFrameChoices.size(); ++i)
        if (static_cast<size_t>(kFrameChoices[i].style) != i)
            return false;
    return true;
}
static_assert(framesInOrder(), "the frame table is indexed by FrameStyle");

} // namespace

std::optional<int> backgroundItemOfKey(const QString& key)
{
    for (int i = 0; i < kOtherBackgroundItem; ++i)
        if (key == QLatin1String(kBackgroundChoices[static_cast<size_t>(i)].key))
            return i;
    return std::nullopt;
}

QStringList backgroundKeys() { return column(kBackgroundChoices, &BackgroundChoice::key); }
QStringList backgroundLabels() { return column(kBackgroundChoices, &BackgroundChoice::label); }
QStringList frameNames() { return column(kFrameChoices, &FrameChoice::key); }
QStringList frameLabels() { return column(kFrameChoices, &FrameChoice::label); }
