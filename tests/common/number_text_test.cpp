#include "common/number_text.h"

#include <gtest/gtest.h>

using namespace common;

TEST(NumberText, FormatsWidenedSingleShortest) {
  struct Case {
    float v;
    const char* want;
  } cases[] = {
      {0.7f, "0.699999988079071"}, {100.0f, "100"}, {0.5f, "0.5"}, {-1.0f, "-1"}, {0.0f, "0"},
      {0.1f, "0.100000001490116"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatReal(c.v), c.want);
}

TEST(NumberText, ParsesPointOrCommaAndRejectsJunk) {
  EXPECT_DOUBLE_EQ(*parseReal("1.5"), 1.5);
  EXPECT_DOUBLE_EQ(*parseReal(" 1,5 "), 1.5);
  EXPECT_DOUBLE_EQ(*parseReal("-2"), -2.0);
  EXPECT_FALSE(parseReal("abc"));
  EXPECT_FALSE(parseReal(""));
  EXPECT_FALSE(parseReal("1.5x"));
  EXPECT_FALSE(parseReal("nan"));
  EXPECT_EQ(*parseInteger("-12"), -12);
  EXPECT_FALSE(parseInteger("1.0"));
  EXPECT_EQ(parseIntegerOr("x", 4), 4);
}

TEST(NumberText, RoundTripsThroughText) {
  for (float v : {0.3f, 0.699999988079071f, 123.456f, 1e-3f}) {
    EXPECT_EQ(static_cast<float>(*parseReal(formatReal(v))), v);
  }
}
