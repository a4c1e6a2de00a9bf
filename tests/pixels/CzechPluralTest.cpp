// A count takes the noun's form Czech gives it.
#include "pixels/CzechPlural.h"

#include <gtest/gtest.h>

TEST(CzechCount, OneFewAndMany)
{
    const struct {
        long long n;
        const char* said;
    } cases[] = {
        {0, "0 stránek"}, {1, "1 stránku"},   {2, "2 stránky"},   {3, "3 stránky"},   {4, "4 stránky"},
        {5, "5 stránek"}, {11, "11 stránek"}, {21, "21 stránek"}, {22, "22 stránek"}, {104, "104 stránek"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(czechCount(c.n, QStringLiteral("stránku"), QStringLiteral("stránky"), QStringLiteral("stránek"))
                      .toStdString(),
                  c.said);
}
