#include "campaign_test_support.h"

#include "common/random.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace campaign_test;
using generator::cities;
using generator::TCampaignGenerator;

namespace {

struct SizeCase {
  int cities, districts, expectCities, expectDistricts;
};

class CampaignSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(CampaignSizes, ClampsThenGivesEveryDistrictFiveCities) {
  const SizeCase c = GetParam();
  TCampaignGenerator g = makeGenerator(c.cities, c.districts);
  RandomSeed(7);
  g.generateConsistent();
  EXPECT_EQ(g.numCities, c.expectCities);
  EXPECT_EQ(g.numDistricts, c.expectDistricts);
  expectConsistentLayout(g.cityList, g.numCities, g.numDistricts, plainNames());
}

INSTANTIATE_TEST_SUITE_P(Table, CampaignSizes,
                         ::testing::Values(SizeCase{29, 6, 30, 6}, SizeCase{30, 7, 35, 7}, SizeCase{55, 12, 60, 12},
                                           SizeCase{56, 16, 75, 15}, SizeCase{31, 6, 31, 6}, SizeCase{35, 6, 35, 6},
                                           SizeCase{55, 8, 55, 8}));

// Many seeds, the sizes with cities beyond full districts among them.
TEST(CampaignGeneration, EveryLayoutIsConsistentOverManySeeds) {
  const int sizes[][2] = {{30, 6}, {31, 6}, {35, 6}, {41, 7}, {55, 9}, {75, 15}};
  for (const auto& size : sizes)
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(std::to_string(size[0]) + "/" + std::to_string(size[1]) + " seed " + std::to_string(seed));
      TCampaignGenerator g = makeGenerator(size[0], size[1]);
      RandomSeed(seed);
      g.generateConsistent();
      expectConsistentLayout(g.cityList, g.numCities, g.numDistricts, plainNames());
    }
}

TEST(CampaignGeneration, CitiesBeyondFullDistrictsJoinTheLastDistrict) {
  TCampaignGenerator g = makeGenerator(35, 6);  // n = 5, five more cities
  RandomSeed(3);
  g.generateConsistent();
  const float w = 1.0f / 6;
  for (int i = 26; i <= 35; ++i) {
    EXPECT_EQ(g.districtOf(i), 6);
    EXPECT_GE(g.cityList[i].moonX, 5 * w - 1e-6f) << i;
    const cities& c = g.cityList[i];
    EXPECT_TRUE(c.hasNW || c.hasNE || c.hasSW || c.hasSE) << i;
  }
}

TEST(CampaignGeneration, FirstDistrictIsADiagonalChain) {
  TCampaignGenerator g = makeGenerator(30, 6);
  RandomSeed(11);
  g.generateConsistent();
  const int n = g.citiesPerDistrict();
  for (int k = 1; k <= n; ++k) {
    const cities& c = g.cityList[k];
    EXPECT_FLOAT_EQ(c.moonX, float(double(k) / n / 6));
    EXPECT_FLOAT_EQ(c.moonY, float((double(k) / n - 0.5) * 0.8));
    EXPECT_EQ(c.neighbourNW, k > 1 ? k - 1 : -1);
    EXPECT_EQ(c.neighbourSE, k < n ? k + 1 : -1);
    EXPECT_EQ(c.neighbourNE, -1);
    EXPECT_EQ(c.neighbourSW, -1);
  }
}

TEST(CampaignGeneration, CityDistanceIsTheSquaredSquareDistance) {
  EXPECT_DOUBLE_EQ(TCampaignGenerator::cityDistance(0.0f, 0.0f, 0.5f, 0.0f), 0.0625);
  EXPECT_DOUBLE_EQ(TCampaignGenerator::cityDistance(0.25f, 0.5f, 0.0f, 0.0f), 0.3125 * 0.3125);
}

TEST(CampaignGeneration, SameSeedSameLayoutAndPicture) {
  TCampaignGenerator a = makeGenerator(40, 8);
  TCampaignGenerator b = makeGenerator(40, 8);
  RandomSeed(99);
  a.generateConsistent();
  RandomSeed(99);
  b.generateConsistent();
  EXPECT_EQ(a.moonMap, b.moonMap);
  for (size_t i = 1; i < a.cityList.size(); ++i) EXPECT_EQ(a.cityList[i].name, b.cityList[i].name);
}

TEST(CampaignGeneration, MapShowsMarkersLinksAndNamesOnSilver) {
  TCampaignGenerator g = makeGenerator(30, 6);
  RandomSeed(5);
  g.generateConsistent();
  const QImage& map = g.moonMap;
  ASSERT_EQ(map.width(), 512);
  ASSERT_EQ(map.height(), 256);
  int silver = 0, marker = 0, line = 0, blue = 0, black = 0;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 512; ++x) {
      const QRgb p = map.pixel(x, y) | 0xff000000u;
      silver += p == qRgb(192, 192, 192);
      marker += p == kMarkerColour;
      line += p == qRgb(80, 80, 90);
      blue += p == qRgb(0, 0, 255);
      black += p == qRgb(0, 0, 0);
    }
  EXPECT_GT(silver, 512 * 256 / 2);
  EXPECT_GT(marker, 0);
  EXPECT_GT(line, 0);
  EXPECT_GT(blue, 0);  // the spaceports' labels
  EXPECT_GT(black, 0);
  // The NW link of city 2 starts at its marker's corner, drawn over the marker.
  const cities& c = g.cityList[2];
  EXPECT_EQ(map.pixel(int(c.moonX * 512), int(c.moonY * 256) + 128) | 0xff000000u, qRgb(80, 80, 90));
  // The headquarters has no marker: a marker-sized silver or label spot is not required, but
  // the number of marker pixels cannot exceed the district cities' markers.
  EXPECT_LE(marker, 36 * g.numCities);
}

TEST(CampaignGeneration, NamesComeFromTheListAndSkipEmptyLines) {
  auto folder = scratchFolder("sparse_names");
  std::vector<std::string> lines(100);
  for (int i = 0; i < 100; i += 3) lines[i] = "Mare" + std::to_string(i);  // 34 names, empty lines between
  writeLines(folder / "citynames.txt", lines);
  TCampaignGenerator g;
  g.loadCityNames(folder / "citynames.txt");
  g.loadMoonBaseIcon(writeMarker(folder));
  RandomSeed(2);
  g.generateConsistent();
  std::vector<std::string> names;
  for (const auto& l : lines)
    if (!l.empty()) names.push_back(l);
  expectConsistentLayout(g.cityList, g.numCities, g.numDistricts, names);
}

TEST(CampaignInputs, ShortNameListIsAClearErrorBeforeAnythingIsBuilt) {
  auto folder = scratchFolder("short_names");
  std::vector<std::string> lines = plainNames();
  lines.resize(29);
  lines.push_back("Crater01");  // a repeat does not count twice
  writeLines(folder / "citynames.txt", lines);
  TCampaignGenerator g;
  g.loadCityNames(folder / "citynames.txt");
  g.loadMoonBaseIcon(writeMarker(folder));
  try {
    g.generateCampaign();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("citynames.txt"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(g.cityList.empty());
}

TEST(CampaignInputs, MissingFilesAreNamedInTheError) {
  TCampaignGenerator g;
  auto folder = scratchFolder("missing");
  for (auto load : {&TCampaignGenerator::loadCityNames, &TCampaignGenerator::loadMoonBaseIcon}) {
    const auto file = folder / "absent.file";
    try {
      (g.*load)(file);
      FAIL() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("absent.file"), std::string::npos) << e.what();
    }
  }
}

TEST(CampaignInputs, UnsafeNamesAreRefusedWithFileAndLine) {
  const std::string bad[] = {"Luna/Base",          "Luna\\Base",  "[Luna]",    " Luna",    "Luna ",
                             "Luna\tBase",         "SingleCity",  "start",     "CAMPAIGN", "slot3",
                             "Rebel Headquarters", "Lun\xc3\xa1", "Luna=Base", "crater01"};
  for (const std::string& name : bad) {
    SCOPED_TRACE(name);
    auto folder = scratchFolder("unsafe");
    std::vector<std::string> lines = plainNames();
    lines[4] = name;
    writeLines(folder / "citynames.txt", lines);
    TCampaignGenerator g;
    try {
      g.loadCityNames(folder / "citynames.txt");
      FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("citynames.txt line 5"), std::string::npos) << e.what();
    }
  }
}

TEST(CampaignInputs, OnlyTheFirstHundredLinesCountAndLfEndingsWork) {
  auto folder = scratchFolder("long_list");
  std::ofstream out(folder / "citynames.txt", std::ios::binary);
  for (const auto& name : plainNames()) out << name << "\n";
  out << "Beyond/Line\n";  // line 101 is never read
  out.close();
  TCampaignGenerator g;
  g.loadCityNames(folder / "citynames.txt");
  EXPECT_EQ(g.cityNames[0], "Crater01");
  EXPECT_EQ(g.cityNames[99], "Crater100");
}

TEST(CampaignGeneration, RetryIsBoundedWhenLabelsCannotFit) {
  // Forty names as wide as the map allows: they cannot all get a label place.
  auto folder = scratchFolder("wide_names");
  std::vector<std::string> lines;
  for (int i = 0; i < 40; ++i) lines.push_back(std::string(34, 'W') + char('A' + i % 26) + char('A' + i / 26));
  writeLines(folder / "citynames.txt", lines);
  TCampaignGenerator g;
  g.loadCityNames(folder / "citynames.txt");
  g.loadMoonBaseIcon(writeMarker(folder));
  RandomSeed(1);
  try {
    g.generateConsistent(3);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("3 attempts"), std::string::npos) << e.what();
  }
}

TEST(CampaignGeneration, DistrictCountNeedsACompletedCampaign) {
  TCampaignGenerator g;
  EXPECT_FALSE(g.requestDistricts(7));
  EXPECT_EQ(g.numDistricts, 6);
  g.campaignCompleted = true;
  EXPECT_TRUE(g.requestDistricts(9));
  EXPECT_EQ(g.numDistricts, 9);
}

}  // namespace

namespace {

TEST(CampaignInputs, ANameTooWideForTheMapIsAnErrorNotAnEndlessWalk) {
  TCampaignGenerator g = makeGenerator(30, 6);
  g.cityNames[7] = std::string(60, 'W');  // set directly: the list's length limit would refuse it
  try {
    g.generateCampaign();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("too wide"), std::string::npos) << e.what();
  }
}

}  // namespace
