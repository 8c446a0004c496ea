#include "common/codepage.h"

#include <gtest/gtest.h>

TEST(Codepage, CzechRoundTripsThroughCp1250) {
  std::string utf8 = "Právě generuji: Žluťoučký kůň";
  std::string cp = common::utf8ToCp1250(utf8);
  EXPECT_EQ(static_cast<unsigned char>(cp[2]), 0xE1);  // á
  EXPECT_EQ(cp.size(), 29u);
  EXPECT_EQ(common::cp1250ToUtf8(cp), utf8);
}

TEST(Codepage, UnmappableBecomesQuestionMark) {
  EXPECT_EQ(common::utf8ToCp1250("a\xE2\x98\x83"
                                 "b"),
            "a?b");  // snowman
}
