#include "game/files/car_specs.h"

#include <gtest/gtest.h>

using namespace game::files;

TEST(CarSpecs, CarNameToIndexIsExactAndStaysInRange) {
  EXPECT_EQ(carNameToIndex("buggy"), 0);
  EXPECT_EQ(carNameToIndex("lunochod"), 3);
  EXPECT_EQ(carNameToIndex("police"), 5);
  EXPECT_FALSE(isCarName("Police"));
  EXPECT_LT(carNameToIndex("Police"), kCarTypeCount);
  EXPECT_LT(carNameToIndex(""), kCarTypeCount);
}

TEST(CarSpecs, NumberReaderTakesPointOrCommaAndFallsBack) {
  struct Case {
    const char* text;
    double expected;
  };
  const Case cases[] = {{"0.45", 0.45}, {"0,45", 0.45}, {" -1.5e2 ", -150}, {"+3", 3},  {"abc", 7},
                        {"", 7},        {"1.2.3", 7},   {"1,2,3", 7},       {"1 2", 7}, {"0x10", 7}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(readNumber(c.text, 7), c.expected) << c.text;
}

TEST(CarSpecs, ReadsSectionsWithDefaultsForWhatIsMissing) {
  const char* ini =
      "[Buggy]\r\ncHEIGHT=0,45\r\ncMAX_SPEED=22\r\ncPRICE=1999.9\r\n"
      "[Rapid]\r\ncHEIGHT=abc\r\ncPRICE=-3.7\r\ncWHEEL_HEALTH=16\r\n";
  auto specs = parseCarSpecs(ini);
  EXPECT_FLOAT_EQ(specs[0].cHEIGHT, 0.45f);
  EXPECT_FLOAT_EQ(specs[0].cMAX_SPEED, 22.0f);
  EXPECT_EQ(specs[0].cPRICE, 1999);  // truncated, never rounded
  EXPECT_FLOAT_EQ(specs[1].cHEIGHT, 0.5f);
  EXPECT_FLOAT_EQ(specs[1].cMAX_SPEED, 15.0f);
  EXPECT_EQ(specs[1].cPRICE, -3);
  EXPECT_FLOAT_EQ(specs[1].cWHEEL_HEALTH, 16.0f);
  TCarSpec def;
  EXPECT_FLOAT_EQ(specs[5].cGUN_Z, def.cGUN_Z);
  EXPECT_EQ(specs[5].cPRICE, 1000);
}

TEST(CarSpecs, MissingFileGivesDefaults) {
  auto specs = readCarSpecs("no/such/cars.ini");
  for (const auto& s : specs) {
    EXPECT_FLOAT_EQ(s.cLENGTH, 1.5f);
    EXPECT_FLOAT_EQ(s.cHEALTH, 100.0f);
    EXPECT_EQ(s.cPRICE, 1000);
  }
}
