// data/cars.ini in the program folder, read as the game reads it.

#include "game/files/car_specs.h"

#include "common/profile_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using namespace game::files;

namespace {
const std::filesystem::path kCars = std::filesystem::path(TARVEX_DIST_DIR) / "data/cars.ini";
}

TEST(CarFile, HasSixSectionsOfTwentyKeys) {
  common::ProfileFile ini(kCars);
  ASSERT_EQ(ini.sections().size(), 6u);
  for (int i = 0; i < kCarTypeCount; ++i) {
    EXPECT_EQ(ini.sections()[i], kCarTypeSections[i]);
    auto keys = ini.keys(kCarTypeSections[i]);
    ASSERT_EQ(keys.size(), 20u) << kCarTypeSections[i];
    for (int k = 0; k < 20; ++k) {
      EXPECT_EQ(keys[k], kCarSpecKeys[k]);
      // Every value is a number: none falls back to a default.
      EXPECT_TRUE(std::isfinite(readNumber(*ini.readRaw(kCarTypeSections[i], keys[k]), NAN)))
          << kCarTypeSections[i] << " " << keys[k];
    }
  }
}

TEST(CarFile, CarsAreBuildableAndTheBuggyMatchesTheCampaignStart) {
  auto specs = readCarSpecs(kCars);
  EXPECT_FLOAT_EQ(specs[0].cHEALTH, 100.0f);
  EXPECT_FLOAT_EQ(specs[0].cWHEEL_HEALTH, 20.0f);
  for (int i = 0; i < kCarTypeCount; ++i) {
    const TCarSpec& s = specs[i];
    SCOPED_TRACE(kCarTypeNames[i]);
    EXPECT_GT(s.cLENGTH, 0);
    EXPECT_GT(s.cWIDTH, 0);
    EXPECT_GT(s.cHEIGHT, 0);
    EXPECT_GT(s.cRADIUS, 0);
    EXPECT_GT(s.cCMASS, 0);
    EXPECT_GT(s.cWMASS, 0);
    // Traffic spawns with its chassis centre cSTARTZ above the ground:
    // the wheels must clear it.
    EXPECT_GE(s.cSTARTZ, s.cHEIGHT / 2 + s.cWHEEL_OFFSET + s.cRADIUS);
    // Wheels within the body's length, weapon on the roof.
    EXPECT_LE(s.cLENGTH * s.cWHEEL_OFFSET_X + s.cRADIUS, s.cLENGTH / 2 + s.cRADIUS);
    EXPECT_GE(s.cGUN_Z, s.cHEIGHT / 2);
    EXPECT_GT(s.cSUSPENSION_ERP, 0);
    EXPECT_LT(s.cSUSPENSION_ERP, 1);
    EXPECT_GT(s.cSUSPENSION_CFM, 0);
    EXPECT_GT(s.cMAX_STEER, 0);
    EXPECT_LE(s.cMAX_STEER, 0.5f);  // the steering joint stops at 0.5
    EXPECT_GT(s.cHEALTH, 0);
    EXPECT_GT(s.cWHEEL_HEALTH, 0);
    // Affordable from task rewards (200 .. 3000), never free.
    EXPECT_GE(s.cPRICE, 200);
    EXPECT_LE(s.cPRICE, 3000);
  }
}
