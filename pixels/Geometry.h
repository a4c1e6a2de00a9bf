/*
 * Holds pixel positions and areas as plain integers that compare member by member and print as
 * bracketed coordinates.
 */
#pragma once
// Pixel rectangles and points. A rectangle's right and bottom edges are not painted.

#include <ostream>

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    // No + 1, as right is exclusive: left 2 and right 5 give 3, columns 2 to 4. Swapped edges give
    // a negative width.
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Point& p) { return os << "(" << p.x << ", " << p.y << ")"; }
// The last two numbers are the right and bottom edges, not a size.
inline std::ostream& operator<<(std::ostream& os, const Rect& r)
{
    return os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
