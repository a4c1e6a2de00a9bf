#pragma once
// What the layouts' tests measure text by and read their elements with: a rule of two pixels a
// character and point, 20 pixels high, so every text position can be worked out by hand.

#include "sign/SignLayout.h"

#include <gtest/gtest.h>

struct RuleMeasure : TextMeasure {
    int lineHeight(int points) const override { return points > 0 ? 20 : 0; }
    int lineWidth(const QString& line, int points) const override
    {
        return points > 0 ? static_cast<int>(line.size()) * 2 * points : 0;
    }
};

// Element `i` of the layout, of the kind T; a failure (and an empty one) when it is none.
template <typename T>
const T& element(const SignLayout& l, size_t i)
{
    EXPECT_LT(i, l.elements.size());
    const T* e = i < l.elements.size() ? std::get_if<T>(&l.elements[i]) : nullptr;
    EXPECT_NE(e, nullptr) << "element " << i;
    static const T none{};
    return e ? *e : none;
}
