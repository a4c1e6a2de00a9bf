#include "pixels/ShapeOutlines.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// How far a chord may fall inside the curve: a few hundredths of a level of coverage.
constexpr double kTolerance = 0.01;
constexpr int kMaxStepsPerQuadrant = 4096;
// A corner reaches at most this many times the distance out, else it is cut straight across:
// two pen widths, as Qt's pens do.
constexpr double kMiterLimit = 4;

// Twice the signed area: positive when the points run clockwise on the screen (y down).
double doubleArea(std::span<const PointF> p)
{
    double sum = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const PointF& a = p[i];
        const PointF& b = p[(i + 1) % n];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

double cross(const PointF& a, const PointF& b, const PointF& c)
{
    return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
}

} // namespace

std::vector<PointF> ellipsePolygon(double left, double top, double right, double bottom)
{
    const double rx = (right - left) / 2;
    const double ry = (bottom - top) / 2;
    if (!(rx > 0) || !(ry > 0))
        return {};
    const double cx = left + rx;
    const double cy = top + ry;
    const double r = std::max(rx, ry);
    const double quarter = std::numbers::pi / 2;
    // A chord of angle t falls r (1 - cos(t / 2)) inside a circle of radius r.
    const double step = r > kTolerance ? 2 * std::acos(1 - kTolerance / r) : quarter;
    const int n = std::clamp(static_cast<int>(std::ceil(quarter / step)), 2, kMaxStepsPerQuadrant);

    // Sines as the cosines read backwards: both ends are exact, and a circle is symmetric about
    // its diagonals as well.
    std::vector<double> c(static_cast<std::size_t>(n) + 1);
    for (int k = 0; k <= n; ++k)
        c[k] = std::cos(quarter * k / n);
    c[0] = 1;
    c[n] = 0;

    std::vector<PointF> points;
    points.reserve(4 * static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) // right to bottom
        points.push_back({cx + rx * c[k], cy + ry * c[n - k]});
    for (int k = 0; k < n; ++k) // bottom to left
        points.push_back({cx - rx * c[n - k], cy + ry * c[k]});
    for (int k = 0; k < n; ++k) // left to top
        points.push_back({cx - rx * c[k], cy - ry * c[n - k]});
    for (int k = 0; k < n; ++k) // top to right
        points.push_back({cx + rx * c[n - k], cy - ry * c[k]});
    return points;
}

std::vector<PointF> withoutRepeats(std::span<const PointF> points)
{
    std::vector<PointF> out;
    out.reserve(points.size());
    for (const PointF& p : points)
        if (out.empty() || !(out.back() == p))
            out.push_back(p);
    while (out.size() > 1 && out.back() == out.front())
        out.pop_back();
    return out;
}

std::vector<PointF> pixelCentrePath(std::span<const Point> points)
{
    std::vector<PointF> centres;
    centres.reserve(points.size());
    for (const Point& pt : points)
        centres.push_back({pt.x + 0.5, pt.y + 0.5});
    return withoutRepeats(centres);
}

bool isConvexPolygon(std::span<const PointF> p)
{
    const std::size_t n = p.size();
    if (n < 4)
        return true;
    int sign = 0;
    double turning = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const PointF& a = p[i];
        const PointF& b = p[(i + 1) % n];
        const PointF& c = p[(i + 2) % n];
        const double z = cross(a, b, c);
        const int s = (z > 0) - (z < 0);
        if (s != 0) {
            if (sign != 0 && s != sign)
                return false;
            sign = s;
        }
        const double dot = (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y);
        turning += std::atan2(z, dot);
    }
    // Once round is 2 pi; a star that turns one way only goes round twice or more.
    return sign == 0 || std::abs(turning) < 3 * std::numbers::pi;
}

std::vector<PointF> outsetPolygon(std::span<const PointF> p, double distance)
{
    const std::size_t n = p.size();
    const double side = doubleArea(p) < 0 ? -1.0 : 1.0;
    // The outward unit normal of each edge: to the left of it on the screen for clockwise points.
    std::vector<PointF> normals(n);
    for (std::size_t i = 0; i < n; ++i) {
        const PointF& a = p[i];
        const PointF& b = p[(i + 1) % n];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        normals[i] = len == 0 ? PointF{} : PointF{side * (b.y - a.y) / len, -side * (b.x - a.x) / len};
    }
    std::vector<PointF> out;
    out.reserve(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        const PointF& before = normals[(i + n - 1) % n];
        const PointF& after = normals[i];
        const PointF& v = p[i];
        // The moved edges meet 1 / cos(t / 2) times the distance out, t the turn between them,
        // and cos^2(t / 2) = (1 + cos t) / 2.
        const double dot = before.x * after.x + before.y * after.y;
        if (1 + dot >= 2 / (kMiterLimit * kMiterLimit)) {
            const double k = distance / (1 + dot);
            out.push_back({v.x + (before.x + after.x) * k, v.y + (before.y + after.y) * k});
        } else {
            out.push_back({v.x + before.x * distance, v.y + before.y * distance});
            out.push_back({v.x + after.x * distance, v.y + after.y * distance});
        }
    }
    return out;
}

std::vector<PointF> insetPolygon(std::span<const PointF> p, double distance)
{
    const double area = doubleArea(p);
    if (area == 0 || p.size() < 3)
        return {};
    const double side = area < 0 ? -1.0 : 1.0;
    std::vector<PointF> poly(p.begin(), p.end());
    std::vector<PointF> next;
    for (std::size_t i = 0, n = p.size(); i < n && poly.size() >= 3; ++i) {
        const PointF& a = p[i];
        const PointF& b = p[(i + 1) % n];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        if (len == 0)
            continue;
        // Inward unit normal; keep what lies at least the distance along it.
        const double mx = -side * (b.y - a.y) / len;
        const double my = side * (b.x - a.x) / len;
        auto depth = [&](const PointF& q) { return (q.x - a.x) * mx + (q.y - a.y) * my - distance; };
        next.clear();
        for (std::size_t j = 0, m = poly.size(); j < m; ++j) {
            const PointF& prev = poly[(j + m - 1) % m];
            const PointF& cur = poly[j];
            const double dp = depth(prev);
            const double dc = depth(cur);
            if ((dp >= 0) != (dc >= 0)) {
                const double t = dp / (dp - dc);
                next.push_back({prev.x + (cur.x - prev.x) * t, prev.y + (cur.y - prev.y) * t});
            }
            if (dc >= 0)
                next.push_back(cur);
        }
        poly.swap(next);
    }
    if (poly.size() < 3 || doubleArea(poly) == 0)
        return {};
    return poly;
}
