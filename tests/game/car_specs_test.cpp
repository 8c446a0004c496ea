#include "game/files/car_specs.h"

#include <gtest/gtest.h>

#include <cstring>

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
  EXPECT_EQ(specs[1].cPRICE, 1000);  // a negative price is out of range: the default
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

// Every key has a range its use needs; a value outside keeps the default and
// is reported naming the file, section and key. The edges are kept.
TEST(CarSpecs, ValuesOutOfRangeKeepTheDefaultAndAreReported) {
  struct Case {
    const char* key;
    const char* value;
    bool kept;
  };
  const Case cases[] = {
      {"cRADIUS", "0", false},
      {"cRADIUS", "-0.2", false},
      {"cRADIUS", "5", true},
      {"cRADIUS", "5.01", false},
      {"cLENGTH", "1e300", false},
      {"cLENGTH", "10", true},
      {"cCMASS", "-1", false},
      {"cWMASS", "0", false},
      {"cWMASS", "0,001", true},
      {"cSTARTZ", "0", true},
      {"cSTARTZ", "-1", false},
      {"cSUSPENSION_ERP", "1", true},
      {"cSUSPENSION_ERP", "1.5", false},
      {"cSUSPENSION_CFM", "-0.1", false},
      {"cMAX_STEER", "100", false},
      {"cWHEEL_OFFSET_X", "-1", true},
      {"cWHEEL_OFFSET_X", "1e9", false},
      {"cHEALTH", "0", false},
      {"cWHEEL_HEALTH", "1e7", false},
      {"cPRICE", "0", true},
      {"cPRICE", "1e12", false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> refused;
    const auto specs = parseCarSpecs(std::string("[Police]\r\n") + c.key + "=" + c.value + "\r\n", &refused);
    EXPECT_EQ(refused.empty(), c.kept) << c.key << "=" << c.value;
    if (!c.kept && !refused.empty())
      EXPECT_NE(refused[0].find(std::string("cars.ini: [Police] ") + c.key + "=" + c.value + " is outside "),
                std::string::npos)
          << refused[0];
    const TCarSpec def;
    if (!c.kept) EXPECT_EQ(std::memcmp(&specs[5], &def, sizeof def), 0) << c.key << "=" << c.value;
  }
  // Every default lies in its own range.
  const TCarSpec def;
  float values[19];  // the nineteen floats, in record order
  std::memcpy(values, &def, sizeof values);
  for (int k = 0; k < 19; ++k) EXPECT_TRUE(kCarSpecRanges[size_t(k)].holds(values[k])) << kCarSpecKeys[size_t(k)];
  EXPECT_TRUE(kCarSpecRanges[19].holds(def.cPRICE));
}
