#pragma once
// The arithmetic of the sign's layout: halves round to the even neighbour, integer division
// truncates toward zero.

#include <cmath>

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
inline int roundHalfEven(double v)
{
    return static_cast<int>(std::nearbyint(v)); // default FE_TONEAREST is ties-to-even
}

// Integer division truncating toward zero (-5 div 2 = -2), as C++ already does.
constexpr int divTrunc(int a, int b) { return a / b; }
