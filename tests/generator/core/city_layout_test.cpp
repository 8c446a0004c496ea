// Whole generations checked through the city file a game would read.

#include "city_file_view.h"

#include "generator/city_generator.h"
#include "generator/fixed_layouts.h"

#include "common/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

using namespace generator;
using citytest::CityFileView;
using citytest::parseCityFile;

namespace {

const std::set<std::string> kPlainStructures = {"None",  "Hangar",      "Wall", "Gate",   "House1",
                                                "City1", "Industrial1", "Lamp", "Stairs", "Pillar"};
const std::set<int> kOrientations = {-1, 0, 90, 180, 270};

bool isFixed(int landmarkIndex) { return landmarkIndex >= 4; }

// What must hold for every city, whatever the settings.
void checkCity(const TCityGenerator& city, const CityFileView& f, int requestedSize) {
  const TCitySettings& s = city.settings;
  const int m = f.size;
  ASSERT_TRUE(m == 3 || m == 7 || m == 15 || m == 31) << m;
  ASSERT_EQ(m, s.gridMax);
  EXPECT_GE(f.integer("Hillness"), 0);
  EXPECT_LE(f.integer("Hillness"), 100);
  EXPECT_EQ(f.general.at("Landmark name"), kLandmarkNames[size_t(s.landmarkIndex)]);
  EXPECT_EQ(f.general.at("Landmark"), s.landmarkOn ? "1" : "0");

  int lx = f.integer("Landmark X");
  int ly = f.integer("Landmark Y");
  int landmarkCells = 0;
  int stairs = 0;
  int pillars = 0;
  for (int x = 0; x <= m; ++x) {
    for (int y = 0; y <= m; ++y) {
      const auto& c = f.at(x, y);
      SCOPED_TRACE("cell " + std::to_string(x) + "x" + std::to_string(y));
      if (c.structure == s.landmarkName())
        ++landmarkCells;
      else
        EXPECT_TRUE(kPlainStructures.count(c.structure)) << c.structure;
      EXPECT_TRUE(kOrientations.count(c.orientation)) << c.orientation;
      EXPECT_FALSE(c.structure == "Wall" && c.road) << "road under a wall";
      stairs += c.structure == "Stairs";
      pillars += c.structure == "Pillar";
    }
  }
  if (s.landmarkOn) {
    ASSERT_GE(lx, 1);
    ASSERT_LE(lx, m - 1);
    ASSERT_GE(ly, 1);
    ASSERT_LE(ly, m - 1);
    EXPECT_EQ(f.at(lx, ly).structure, s.landmarkName());
    EXPECT_EQ(landmarkCells, 1);
  } else {
    EXPECT_EQ(lx, -1);
    EXPECT_EQ(ly, -1);
    EXPECT_EQ(landmarkCells, 0);
  }

  // Terminals at the enabled corners, turned towards the city.
  const struct {
    const char* key;
    bool on;
    int x, y, orientation;
  } corners[] = {{"Hangar NW", s.hangarNW, 0, 0, 270},
                 {"Hangar NE", s.hangarNE, m, 0, 180},
                 {"Hangar SE", s.hangarSE, m, m, 90},
                 {"Hangar SW", s.hangarSW, 0, m, 0}};
  int hangars = 0;
  for (int x = 0; x <= m; ++x)
    for (int y = 0; y <= m; ++y) hangars += f.at(x, y).structure == "Hangar";
  int enabled = 0;
  for (const auto& c : corners) {
    EXPECT_EQ(f.general.at(c.key), c.on ? "1" : "0");
    if (!c.on) continue;
    ++enabled;
    EXPECT_EQ(f.at(c.x, c.y).structure, "Hangar") << c.key;
    EXPECT_EQ(f.at(c.x, c.y).orientation, c.orientation) << c.key;
  }
  EXPECT_EQ(hangars, enabled);

  // Small cities have no highway; a highway has exactly its two ramps.
  if (m <= 7) {
    EXPECT_EQ(stairs, 0);
    EXPECT_EQ(pillars, 0);
  }
  if (s.highwayOn && m > 10) {
    EXPECT_EQ(stairs, 2);
    EXPECT_EQ(f.at(city.hx0, city.hy).structure, "Stairs");
    EXPECT_EQ(f.at(city.hx0, city.hy).orientation, 270);
    EXPECT_EQ(f.at(city.hx1, city.hy + 2).structure, "Stairs");
    EXPECT_EQ(f.at(city.hx1, city.hy + 2).orientation, 90);
  } else {
    EXPECT_EQ(stairs, 0);
  }

  if (isFixed(s.landmarkIndex)) return;

  // Generated cities only.
  EXPECT_EQ(m, requestedSize);
  // At most one lamp in each block of the lamp grid.
  if (s.lampStep > 0) {
    std::map<std::pair<int, int>, int> lampsPerBlock;
    for (int x = 0; x <= m; ++x)
      for (int y = 0; y <= m; ++y)
        if (f.at(x, y).structure == "Lamp") {
          EXPECT_TRUE(f.at(x, y).road);
          EXPECT_EQ(f.at(x, y).orientation, 0);
          ++lampsPerBlock[{x / s.lampStep, y / s.lampStep}];
        }
    for (const auto& [block, lamps] : lampsPerBlock) EXPECT_EQ(lamps, 1);
  }
  for (int x = 0; x <= m; ++x)
    for (int y = 0; y <= m; ++y) {
      const auto& c = f.at(x, y);
      if (c.structure == "Gate") {
        EXPECT_EQ(c.orientation, 0);
      }
      if (c.structure == "House1" || c.structure == "City1" || c.structure == "Industrial1") {
        EXPECT_NE(c.orientation, -1);
      }
    }
}

using Sweep = std::tuple<int /*gridMax*/, int /*landmark*/, std::uint32_t /*seed*/>;

class CitySweep : public ::testing::TestWithParam<Sweep> {};

TEST_P(CitySweep, FileHoldsAConsistentCity) {
  auto [gridMax, landmark, seed] = GetParam();
  TCityGenerator city;
  city.settings.gridMax = gridMax;
  city.settings.landmarkIndex = landmark;
  // Vary the rest with the seed, so the sweep also crosses the switches.
  city.settings.hangarNE = seed % 3 != 0;
  city.settings.hangarSW = seed % 4 != 1;
  city.settings.lampStep = std::array{4, 8, 16, 0}[seed % 4];
  city.settings.wallN = seed % 5 != 2;
  city.settings.houseDensity = (seed % 3) * 0.5f;
  city.settings.houseDensityPercent = int(seed % 3) * 50;
  RandomSeed(seed);
  city.generateCity();
  checkCity(city, parseCityFile(city.cityFileText()), gridMax);
}

INSTANTIATE_TEST_SUITE_P(SizesKindsSeeds, CitySweep,
                         ::testing::Combine(::testing::Values(3, 7, 15, 31), ::testing::Range(0, 9),
                                            ::testing::Values(1u, 2u, 77u, 4242u, 99991u, 123456789u)));

// Settings at their edges, each on a large and a very small city.
struct SettingsCase {
  const char* name;
  void (*apply)(TCitySettings&);
};

const SettingsCase kSettingsCases[] = {
    {"NoHangars", [](TCitySettings& s) { s.hangarNW = s.hangarNE = s.hangarSE = s.hangarSW = false; }},
    {"OnlyNW", [](TCitySettings& s) { s.hangarNE = s.hangarSE = s.hangarSW = false; }},
    {"NoWalls", [](TCitySettings& s) { s.wallsOn = false; }},
    {"DenseEverything",
     [](TCitySettings& s) {
       s.roadDensity = 1;
       s.houseDensity = 1;
       s.houseDensityPercent = 100;
     }},
    {"Empty",
     [](TCitySettings& s) {
       s.roadDensity = 0;
       s.houseDensity = 0;
       s.houseDensityPercent = 0;
       s.downtownOn = s.industrialOn = false;
     }},
    {"NoLandmark", [](TCitySettings& s) { s.landmarkOn = false; }},
    {"NoLandmarkNoHighway",
     [](TCitySettings& s) {
       s.landmarkOn = false;
       s.highwayOn = false;
       s.lampStep = 16;
     }},
};

class CitySettingsEdges : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(CitySettingsEdges, FileHoldsAConsistentCity) {
  auto [caseIndex, gridMax] = GetParam();
  const SettingsCase& c = kSettingsCases[caseIndex];
  SCOPED_TRACE(c.name);
  for (std::uint32_t seed : {3u, 31u, 313u}) {
    TCityGenerator city;
    city.settings.gridMax = gridMax;
    c.apply(city.settings);
    RandomSeed(seed);
    city.generateCity();
    checkCity(city, parseCityFile(city.cityFileText()), gridMax);
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, CitySettingsEdges,
                         ::testing::Combine(::testing::Range(0, int(std::size(kSettingsCases))),
                                            ::testing::Values(3, 31)));

std::string generatedText(std::uint32_t seed, const TCitySettings& settings, bool roadRun = false) {
  TCityGenerator city;
  city.settings = settings;
  city.roadRun = roadRun;
  RandomSeed(seed);
  city.generateCity();
  return city.cityFileText();
}

TEST(CityGeneration, SameSeedAndSettingsGiveTheSameFile) {
  for (int landmark : {0, 2, 4, 5}) {
    TCitySettings s;
    s.landmarkIndex = landmark;
    EXPECT_EQ(generatedText(555, s), generatedText(555, s)) << landmark;
  }
  TCitySettings s;
  EXPECT_NE(generatedText(555, s), generatedText(556, s));
}

TEST(CityGeneration, RoadRunStateCarriesOverBetweenGenerations) {
  // The run state left by one city changes the next one drawn from the same seed.
  TCityGenerator city;
  RandomSeed(9);
  city.generateCity();
  bool left = city.roadRun;
  RandomSeed(10);
  city.generateCity();
  EXPECT_EQ(city.cityFileText(), generatedText(10, TCitySettings{}, left));
}

TEST(CityGeneration, SmallCitiesGetAGarageInsteadOfASpaceport) {
  for (int gridMax : {3, 7}) {
    TCityGenerator city;
    city.settings.gridMax = gridMax;
    RandomSeed(4);
    city.generateCity();
    EXPECT_EQ(city.settings.landmarkIndex, 1);
    EXPECT_EQ(parseCityFile(city.cityFileText()).general.at("Landmark name"), "Garage");
  }
  TCityGenerator medium;
  medium.settings.gridMax = 15;
  RandomSeed(4);
  medium.generateCity();
  EXPECT_EQ(medium.settings.landmarkIndex, 0);
}

TEST(CityGeneration, CarshopSwitchesTheHighwayOffForGood) {
  TCityGenerator city;
  city.settings.landmarkIndex = 2;
  RandomSeed(8);
  city.generateCity();
  EXPECT_FALSE(city.settings.highwayOn);
  city.settings.landmarkIndex = 1;
  RandomSeed(8);
  city.generateCity();
  auto f = parseCityFile(city.cityFileText());
  for (int x = 0; x <= 31; ++x)
    for (int y = 0; y <= 31; ++y) EXPECT_NE(f.at(x, y).structure, "Stairs");
}

// Dense medium cities where no highway place is free (about one in forty):
// generation ends and the city goes without a highway.
TEST(CityGeneration, DenseCityWithoutRoomForTheHighwayGoesWithout) {
  for (std::uint32_t seed : {64u, 67u, 68u}) {
    TCityGenerator city;
    city.settings.gridMax = 15;
    city.settings.roadDensity = 1;
    city.settings.houseDensity = 1;
    city.settings.houseDensityPercent = 100;
    city.settings.landmarkIndex = 1;
    RandomSeed(seed);
    city.generateCity();
    EXPECT_FALSE(city.settings.highwayOn) << seed;
    checkCity(city, parseCityFile(city.cityFileText()), 15);
  }
}

TEST(CityGeneration, CarshopStandsAloneWithoutRoad) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    TCityGenerator city;
    city.settings.landmarkIndex = 2;
    RandomSeed(seed);
    city.generateCity();
    auto f = parseCityFile(city.cityFileText());
    int lx = city.landmarkX, ly = city.landmarkY;
    EXPECT_FALSE(f.at(lx, ly).road);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        if (dx == 0 && dy == 0) continue;
        const auto& c = f.at(lx + dx, ly + dy);
        if (c.structure == "Hangar") continue;  // a terminal is never cleared away
        EXPECT_EQ(c.structure, "None");
        EXPECT_FALSE(c.road);
      }
  }
}

TEST(CityGeneration, SpaceportStandsOnARoadCross) {
  // Terminals and highway ramps and pillars are never cleared away.
  auto kept = [](const std::string& s) { return s == "Hangar" || s == "Stairs" || s == "Pillar"; };
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    TCityGenerator city;
    RandomSeed(seed);
    city.generateCity();
    auto f = parseCityFile(city.cityFileText());
    int lx = city.landmarkX, ly = city.landmarkY;
    EXPECT_LE(city.settings.hillness, 0.2f);
    EXPECT_TRUE(f.at(lx, ly).road);
    for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-2, 0}, {2, 0}, {0, -2}, {0, 2}}) {
      int x = lx + dx, y = ly + dy;
      if (x < 0 || y < 0 || x > 31 || y > 31 || kept(f.at(x, y).structure)) continue;
      EXPECT_TRUE(f.at(x, y).road);
      EXPECT_EQ(f.at(x, y).structure, "None");
    }
    for (auto [dx, dy] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
      const auto& c = f.at(lx + dx, ly + dy);
      if (kept(c.structure)) continue;
      EXPECT_FALSE(c.road);
      EXPECT_EQ(c.structure, "None");
    }
  }
}

TEST(CityGeneration, NoHousesWithoutHouseDensityButOneIndustrialTry) {
  TCitySettings s;
  s.houseDensity = 0;
  s.houseDensityPercent = 0;
  s.landmarkIndex = 1;
  bool anyIndustrial = false;
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    auto f = parseCityFile(generatedText(seed, s));
    for (const auto& column : f.cells)
      for (const auto& c : column) {
        EXPECT_NE(c.structure, "House1");
        EXPECT_NE(c.structure, "City1");
        anyIndustrial |= c.structure == "Industrial1";
      }
  }
  EXPECT_TRUE(anyIndustrial);
}

TEST(CityGeneration, WithoutDowntownOnlyPlainHouses) {
  TCitySettings s;
  s.downtownOn = false;
  s.houseDensity = 1;
  int houses = 0;
  for (std::uint32_t seed = 1; seed <= 5; ++seed) {
    auto f = parseCityFile(generatedText(seed, s));
    for (const auto& column : f.cells)
      for (const auto& c : column) {
        EXPECT_NE(c.structure, "City1");
        houses += c.structure == "House1";
      }
  }
  EXPECT_GT(houses, 0);
}

TEST(CityGeneration, ProgressNamesTheCityInTheLanguage) {
  struct Recorder : TProgress {
    std::vector<std::string> texts;
    std::vector<int> bars;
    int messages = 0;
    void setTaskText(const std::string& t) override { texts.push_back(t); }
    void setTaskBar(int p) override { bars.push_back(p); }
    void processMessages() override { ++messages; }
  };
  Recorder english, czech;
  TCityGenerator city;
  city.settings.cityName = "Tycho";
  city.setProgress(&english);
  city.generateCity();
  ASSERT_FALSE(english.texts.empty());
  EXPECT_EQ(english.texts.front(), "Current task: generatig Tycho");
  EXPECT_EQ(english.bars.front(), 0);
  EXPECT_GE(english.messages, 1);
  city.language = "Cze";
  city.setProgress(&czech);
  city.generateCity();
  EXPECT_EQ(czech.texts.front(), "Právě generuji: Tycho");
  city.language = "cze";  // only the exact word selects Czech
  city.setProgress(&english);
  city.generateCity();
  EXPECT_EQ(english.texts.back(), "Current task: generatig Tycho");
}

TEST(CityGeneration, RefusesSettingsThatDoNotFitTheGrid) {
  TCityGenerator city;
  city.settings.gridMax = 40;
  EXPECT_THROW(city.generateCity(), std::invalid_argument);
  city.settings.gridMax = 31;
  city.settings.landmarkIndex = 9;
  EXPECT_THROW(city.generateCity(), std::invalid_argument);
}

}  // namespace
