#pragma once
// The directions an escape or fire sign's arrow points in, in one table: each one's name in sign
// files and options, its Czech name, and the way it points. Other layouts keep the direction and
// draw no arrow.

#include <QStringList>
#include <array>

enum class ArrowDirection {
    Left = 0,
    Right = 1,
    Up = 2,
    Down = 3,
    UpLeft = 4,
    UpRight = 5,
    DownLeft = 6,
    DownRight = 7,
};

struct ArrowDirectionInfo {
    ArrowDirection direction;
    const char* key;   // in sign files and options: "vlevo-nahoru"
    const char* label; // Czech: "Vlevo nahoru"
    // The way it points on the sign, x to the right and y down: each -1, 0 or 1.
    int dx;
    int dy;
};

inline constexpr std::array<ArrowDirectionInfo, 8> kArrowDirections = {{
    {ArrowDirection::Left, "vlevo", "Vlevo", -1, 0},
    {ArrowDirection::Right, "vpravo", "Vpravo", 1, 0},
    {ArrowDirection::Up, "nahoru", "Nahoru", 0, -1},
    {ArrowDirection::Down, "dolu", "Dolů", 0, 1},
    {ArrowDirection::UpLeft, "vlevo-nahoru", "Vlevo nahoru", -1, -1},
    {ArrowDirection::UpRight, "vpravo-nahoru", "Vpravo nahoru", 1, -1},
    {ArrowDirection::DownLeft, "vlevo-dolu", "Vlevo dolů", -1, 1},
    {ArrowDirection::DownRight, "vpravo-dolu", "Vpravo dolů", 1, 1},
}};

constexpr const ArrowDirectionInfo& arrowDirectionInfo(ArrowDirection direction)
{
    const auto i = static_cast<size_t>(direction);
    return kArrowDirections[i < kArrowDirections.size() ? i : 0];
}

// The arrow stands on the side of the symbol it points to: at the left for the three that point
// left, else at the right; straight up or down it follows the symbol, as the sign is read.
constexpr bool arrowAtLeft(ArrowDirection direction) { return arrowDirectionInfo(direction).dx < 0; }

// The directions' names in sign files, in the enum's order.
QStringList arrowDirectionNames();
