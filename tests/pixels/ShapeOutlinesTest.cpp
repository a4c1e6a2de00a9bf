// The polygons behind the canvas's shapes: the ellipse on its curve and symmetric, the outline's
// outer edge and the brush's inner one at half a pixel from the points.
#include "pixels/ShapeOutlines.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using Polygon = std::vector<PointF>;

bool contains(const Polygon& points, PointF p, double tolerance = 1e-9)
{
    return std::any_of(points.begin(), points.end(), [&](const PointF& q) {
        return std::abs(q.x - p.x) <= tolerance && std::abs(q.y - p.y) <= tolerance;
    });
}

double area(const Polygon& p)
{
    double sum = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
        sum += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return std::abs(sum) / 2;
}

TEST(EllipsePolygon, LiesOnTheCurveInsideItsBoxAndMirrors)
{
    struct Box {
        double left, top, right, bottom;
    };
    for (const Box b : {Box{0, 0, 246, 246}, Box{24, 24, 222, 222}, Box{-7, 3, 5000, 5010}, Box{20, 10, 226, 113},
                        Box{0, 0, 3, 3}, Box{2, 5, 102, 8}}) {
        const Polygon e = ellipsePolygon(b.left, b.top, b.right, b.bottom);
        ASSERT_GE(e.size(), 8u);
        const double cx = (b.left + b.right) / 2;
        const double cy = (b.top + b.bottom) / 2;
        const double rx = (b.right - b.left) / 2;
        const double ry = (b.bottom - b.top) / 2;
        for (const PointF& p : e) {
            ASSERT_GE(p.x, b.left);
            ASSERT_LE(p.x, b.right);
            ASSERT_GE(p.y, b.top);
            ASSERT_LE(p.y, b.bottom);
            const double dx = (p.x - cx) / rx;
            const double dy = (p.y - cy) / ry;
            ASSERT_NEAR(dx * dx + dy * dy, 1.0, 1e-12) << p.x << "," << p.y;
            ASSERT_TRUE(contains(e, {b.left + b.right - p.x, p.y}, 1e-9 * rx)) << "mirrored across";
            ASSERT_TRUE(contains(e, {p.x, b.top + b.bottom - p.y}, 1e-9 * ry)) << "mirrored down";
        }
        // The extreme points touch the box exactly.
        EXPECT_TRUE(contains(e, {b.left, cy}, 0));
        EXPECT_TRUE(contains(e, {b.right, cy}, 0));
        EXPECT_TRUE(contains(e, {cx, b.top}, 0));
        EXPECT_TRUE(contains(e, {cx, b.bottom}, 0));
    }
    EXPECT_TRUE(ellipsePolygon(5, 5, 5, 9).empty());
    EXPECT_TRUE(ellipsePolygon(5, 5, 9, 2).empty());
}

TEST(EllipsePolygon, ChordsStayWithinAHundredthOfAPixel)
{
    for (const double r : {1.5, 12.0, 123.0, 2500.0}) {
        const Polygon e = ellipsePolygon(0, 0, 2 * r, 2 * r);
        for (std::size_t i = 0; i < e.size(); ++i) {
            const PointF& a = e[i];
            const PointF& b = e[(i + 1) % e.size()];
            const double mx = (a.x + b.x) / 2 - r;
            const double my = (a.y + b.y) / 2 - r;
            ASSERT_LE(r - std::hypot(mx, my), 0.0100001) << "radius " << r << " chord " << i;
        }
    }
}

TEST(OutsetPolygon, PushesEachEdgeOutAndMitresTheCorners)
{
    const Polygon square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (const Polygon& p : {square, Polygon(square.rbegin(), square.rend())}) {
        const Polygon out = outsetPolygon(p, 0.5);
        ASSERT_EQ(out.size(), 4u);
        for (const PointF& q : {PointF{-0.5, -0.5}, PointF{10.5, -0.5}, PointF{10.5, 10.5}, PointF{-0.5, 10.5}})
            EXPECT_TRUE(contains(out, q)) << q.x << "," << q.y;
    }
    // A 30-40-50 triangle has an inner circle of radius 10: one out from each edge scales it by 11/10.
    EXPECT_NEAR(area(outsetPolygon(Polygon{{0, 0}, {30, 0}, {0, 40}}, 1)), 600 * 1.21, 1e-9);

    // A corner of under 29 degrees is cut: no point gets more than two pixels, four times the
    // distance, from its corner, and the 6 degree one gives two points.
    const Polygon sharp{{0, 0}, {100, 0}, {0, 10}};
    const Polygon out = outsetPolygon(sharp, 0.5);
    EXPECT_EQ(out.size(), 4u);
    for (const PointF& q : out) {
        double nearest = 1e9;
        for (const PointF& c : sharp)
            nearest = std::min(nearest, std::hypot(q.x - c.x, q.y - c.y));
        EXPECT_LE(nearest, 2.0 + 1e-12) << q.x << "," << q.y;
    }

    // Points on a line make a band around it, as wide as twice the distance.
    EXPECT_NEAR(area(outsetPolygon(Polygon{{0, 0}, {10, 0}}, 0.5)), 10.0, 1e-12);
}

TEST(InsetPolygon, KeepsWhatLiesFarEnoughInside)
{
    const Polygon in = insetPolygon(Polygon{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0.5);
    ASSERT_EQ(in.size(), 4u);
    for (const PointF& q : {PointF{0.5, 0.5}, PointF{9.5, 0.5}, PointF{9.5, 9.5}, PointF{0.5, 9.5}})
        EXPECT_TRUE(contains(in, q)) << q.x << "," << q.y;

    // A 12-16-20 triangle has an inner circle of radius 4: one in from each edge scales it by 3/4.
    EXPECT_NEAR(area(insetPolygon(Polygon{{0, 0}, {16, 0}, {0, 12}}, 1)), 96 * 9.0 / 16, 1e-9);
    EXPECT_TRUE(insetPolygon(Polygon{{0, 0}, {16, 0}, {0, 12}}, 4.5).empty());
    EXPECT_TRUE(insetPolygon(Polygon{{0, 0}, {10, 0}, {20, 0}}, 0.5).empty()) << "no area";
}

TEST(ConvexPolygon, TellsConvexFromConcaveAndCrossed)
{
    struct Case {
        const char* name;
        Polygon points;
        bool convex;
    };
    const Case cases[] = {
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true},
        {"square backwards", {{0, 10}, {10, 10}, {10, 0}, {0, 0}}, true},
        {"triangle", {{0, 0}, {5, 9}, {9, 1}}, true},
        {"bar", {{41.5, 58.5}, {58.5, 41.5}, {205.5, 188.5}, {188.5, 205.5}}, true},
        {"on a line", {{0, 0}, {5, 0}, {10, 0}, {5, 0}}, true},
        {"arrow", {{0, 0}, {20, 10}, {0, 20}, {8, 10}}, false},
        {"bow tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, false},
        {"star", {{0, -10}, {5.9, 8.1}, {-9.5, -3.1}, {9.5, -3.1}, {-5.9, 8.1}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isConvexPolygon(c.points), c.convex) << c.name;
}

TEST(WithoutRepeats, DropsRepeatsAlsoAcrossTheEnd)
{
    const Polygon p = withoutRepeats(Polygon{{1, 1}, {1, 1}, {2, 2}, {3, 1}, {3, 1}, {1, 1}});
    ASSERT_EQ(p.size(), 3u);
    EXPECT_TRUE(p[0] == (PointF{1, 1}));
    EXPECT_TRUE(p[1] == (PointF{2, 2}));
    EXPECT_TRUE(p[2] == (PointF{3, 1}));
}

} // namespace
