#include "sign/SignLayout.h"

#include <gtest/gtest.h>

TEST(Layout, placeholder) { EXPECT_EQ(fitLongerSide(200, 100, 246), (PixelSize{246, 123})); }
