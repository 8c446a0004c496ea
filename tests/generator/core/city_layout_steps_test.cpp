// Single layout steps on grids prepared by hand.

#include "generator/city_generator.h"

#include "common/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace generator {

// Opens the private steps to these tests.
struct CityLayoutAccess {
  static void upToRoads(TCityGenerator& c) {
    c.clearGrid();
    c.placeTerminals();
    c.chooseCentre();
    c.layRoadsToCentre();
  }
  static void upToBlocks(TCityGenerator& c) {
    upToRoads(c);
    c.resetLandmark();
    c.layRoadRuns();
    c.layBlocks();
  }
  static void buildHighway(TCityGenerator& c) { c.buildHighway(); }
  static bool findHighwayPlace(TCityGenerator& c, int tries) { return c.findHighwayPlace(tries); }
  static void placeSpecialBuilding(TCityGenerator& c) { c.placeSpecialBuilding(); }
  static void clearAroundSpaceport(TCityGenerator& c) { c.clearAroundSpaceport(); }
  static void clearAroundCarshop(TCityGenerator& c) { c.clearAroundCarshop(); }
  static void orientAndClear(TCityGenerator& c) { c.orientAndClear(); }
  static void placeLamps(TCityGenerator& c) { c.placeLamps(); }
};

}  // namespace generator

using namespace generator;

namespace {

TEST(CityLayoutSteps, CentreIsTheFirstTwoDraws) {
  const struct { int gridMax, low, high; } sizes[] = {{3, 1, 1}, {7, 2, 4}, {15, 4, 10}, {31, 8, 22}};
  for (const auto& size : sizes) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
      TCityGenerator city;
      city.settings.gridMax = size.gridMax;
      RandomSeed(seed);
      city.generateCity();
      RandomSeed(seed);
      int half = size.gridMax / 2, q = size.gridMax / 4;
      int cx = Random(half) + half - q;
      int cy = Random(half) + half - q;
      EXPECT_EQ(city.cx, cx);
      EXPECT_EQ(city.cy, cy);
      EXPECT_GE(cx, size.low);
      EXPECT_LE(cx, size.high);
      EXPECT_GE(cy, size.low);
      EXPECT_LE(cy, size.high);
    }
  }
}

TEST(CityLayoutSteps, BlocksLeaveNoSquareOfRoad) {
  for (int gridMax : {3, 7, 15, 31}) {
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
      TCityGenerator city;
      city.settings.gridMax = gridMax;
      city.settings.roadDensity = 1;
      city.roadRun = true;
      RandomSeed(seed);
      CityLayoutAccess::upToBlocks(city);
      for (int x = 0; x < gridMax; ++x)
        for (int y = 0; y < gridMax; ++y)
          EXPECT_FALSE(city.cells[x][y].road && city.cells[x + 1][y].road && city.cells[x][y + 1].road &&
                       city.cells[x + 1][y + 1].road)
              << gridMax << " seed " << seed << " at " << x << "x" << y;
      // Road runs and walks never reach the outermost row or column except
      // beside the terminals.
      for (int i = 2; i < gridMax - 1; ++i) {
        EXPECT_FALSE(city.cells[i][0].road && i > city.cx);
        EXPECT_FALSE(city.cells[i][gridMax].road && i < city.cx);
      }
    }
  }
}

TEST(CityLayoutSteps, RoadsJoinEveryTerminalToTheCentre) {
  for (int gridMax : {3, 7, 15, 31})
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
      TCityGenerator city;
      city.settings.gridMax = gridMax;
      city.settings.hangarNE = false;
      RandomSeed(seed);
      CityLayoutAccess::upToRoads(city);
      const int m = gridMax;
      // Flood the road from the centre; every terminal must be reached.
      bool seen[kGridCells][kGridCells] = {};
      std::vector<std::pair<int, int>> todo = {{city.cx, city.cy}};
      seen[city.cx][city.cy] = true;
      while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx > m || ny > m || seen[nx][ny] || !city.cells[nx][ny].road) continue;
          seen[nx][ny] = true;
          todo.push_back({nx, ny});
        }
      }
      EXPECT_TRUE(seen[0][0]);
      EXPECT_TRUE(seen[m][m]);
      EXPECT_TRUE(seen[0][m]);
      EXPECT_FALSE(city.cells[m][0].road);  // no terminal, no walk
      EXPECT_FALSE(city.cells[m][1].road);
    }
}

TEST(CityLayoutSteps, SpecialBuildingAvoidsRoadAndBorder) {
  for (int gridMax : {3, 7, 15, 31})
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
      TCityGenerator city;
      city.settings.gridMax = gridMax;
      city.settings.landmarkIndex = 1;
      city.settings.hillness = 0.9f;
      RandomSeed(seed);
      CityLayoutAccess::upToBlocks(city);
      CityLayoutAccess::placeSpecialBuilding(city);
      ASSERT_GE(city.landmarkX, 1);
      ASSERT_LE(city.landmarkX, gridMax - 1);
      ASSERT_GE(city.landmarkY, 1);
      ASSERT_LE(city.landmarkY, gridMax - 1);
      EXPECT_FALSE(city.cells[city.landmarkX][city.landmarkY].road);
      EXPECT_EQ(city.cells[city.landmarkX][city.landmarkY].structure, SpecialBuilding);
      EXPECT_EQ(city.settings.hillness, 0.5f);
    }
}

// A grid where no highway fits: the search gives up and the city goes without.
TEST(CityLayoutSteps, HighwaySearchEndsWhenNothingFits) {
  TCityGenerator city;
  city.settings.gridMax = 31;
  city.settings.hillness = 1.0f;
  city.cx = city.cy = 15;
  city.q = 7;
  city.x0 = city.y0 = 8;
  city.x1 = city.y1 = 22;
  for (int x = 0; x <= 31; ++x)
    for (int y = 0; y <= 31; ++y) city.cells[x][y].structure = House1;
  RandomSeed(1);
  CityLayoutAccess::buildHighway(city);
  EXPECT_FALSE(city.settings.highwayOn);
  EXPECT_EQ(city.hx0, -1);
  EXPECT_EQ(city.settings.hillness, 0.4f);
  for (int x = 0; x <= 31; ++x)
    for (int y = 0; y <= 31; ++y) ASSERT_EQ(city.cells[x][y].structure, House1);
  // Nothing fits, so nothing is drawn.
  EXPECT_EQ(RandomSeedValue(), 1u);
}

// A medium city where the highway fits only at hx0 = 1, hx1 = 12, hy = 8.
TCityGenerator cityWithOneHighwayPlace() {
  TCityGenerator city;
  city.settings.gridMax = 15;
  city.cx = city.cy = 7;
  city.q = 3;
  city.x0 = city.y0 = 4;
  city.x1 = city.y1 = 10;
  city.landmarkX = 7;
  city.landmarkY = 3;  // rows 2 to 4 are taken
  for (int x = 0; x <= 15; ++x)
    for (int y = 0; y <= 15; ++y) city.cells[x][y].structure = Industrial1;
  // Free ramp places for hy = 3 (refused: landmark row) and hy = 8.
  for (int hy : {3, 8}) {
    for (auto [x, y] : {std::pair{0, hy}, {0, hy + 1}, {1, hy + 1}, {1, hy}}) city.cells[x][y].structure = None;
    for (auto [x, y] : {std::pair{12, hy + 2}, {13, hy + 2}, {13, hy + 3}, {12, hy + 1}})
      city.cells[x][y].structure = None;
  }
  city.cells[5][9].structure = None;  // under the deck
  city.cells[6][9].structure = City1;
  return city;
}

TEST(CityLayoutSteps, HighwayFindsTheOnlyPlaceAndAvoidsTheLandmarkRows) {
  TCityGenerator city = cityWithOneHighwayPlace();
  RandomSeed(5);
  CityLayoutAccess::buildHighway(city);
  ASSERT_TRUE(city.settings.highwayOn);
  EXPECT_EQ(city.hx0, 1);
  EXPECT_EQ(city.hx1, 12);
  EXPECT_EQ(city.hy, 8);
  EXPECT_EQ(city.cells[1][8].structure, Stairs);
  EXPECT_EQ(city.cells[1][8].orientation, 270);
  EXPECT_EQ(city.cells[12][10].structure, Stairs);
  EXPECT_EQ(city.cells[12][10].orientation, 90);
  EXPECT_EQ(city.cells[6][9].structure, House1);  // no tower under the deck
  EXPECT_TRUE(city.cells[5][9].structure == None || city.cells[5][9].structure == Pillar);
}

// The search stops after its tries: three draws each, in the order hx0, hx1, hy.
TEST(CityLayoutSteps, HighwaySearchStopsAfterItsTries) {
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    TCityGenerator city = cityWithOneHighwayPlace();
    RandomSeed(seed);
    int hx0 = Random(3) + 1, hx1 = Random(5) + 10, hy = Random(11) + 1;
    std::uint32_t afterOneTry = RandomSeedValue();
    RandomSeed(seed);
    bool found = CityLayoutAccess::findHighwayPlace(city, 1);
    EXPECT_EQ(found, hx0 == 1 && hx1 == 12 && hy == 8);
    EXPECT_EQ(RandomSeedValue(), afterOneTry);
  }
}

// The clearing around a Spaceport or Carshop keeps terminals, ramps and pillars.
class ClearingKeepsFixtures : public ::testing::Test {
 protected:
  void SetUp() override {
    city.settings.gridMax = 31;
    city.landmarkX = 1;
    city.landmarkY = 2;
    for (int x = 0; x <= 4; ++x)
      for (int y = 0; y <= 5; ++y) city.cells[x][y].structure = House1;
    city.cells[1][2].structure = SpecialBuilding;
    city.cells[0][1].structure = Hangar;  // stands in for a terminal in the pattern
    city.cells[0][1].road = true;
    city.cells[2][3].structure = Pillar;
    city.cells[3][2].structure = Stairs;
  }
  TCityGenerator city;
};

TEST_F(ClearingKeepsFixtures, Spaceport) {
  CityLayoutAccess::clearAroundSpaceport(city);
  EXPECT_EQ(city.cells[0][1].structure, Hangar);
  EXPECT_TRUE(city.cells[0][1].road);  // left as it was (a diagonal would lose its road)
  EXPECT_EQ(city.cells[2][3].structure, Pillar);
  EXPECT_EQ(city.cells[3][2].structure, Stairs);
  EXPECT_EQ(city.cells[1][2].structure, SpecialBuilding);
  EXPECT_TRUE(city.cells[1][2].road);
  for (auto [x, y] : {std::pair{0, 2}, {2, 2}, {1, 1}, {1, 3}, {1, 0}, {1, 4}}) {
    EXPECT_EQ(city.cells[x][y].structure, None) << x << "x" << y;
    EXPECT_TRUE(city.cells[x][y].road) << x << "x" << y;
  }
  for (auto [x, y] : {std::pair{2, 1}, {0, 3}}) {
    EXPECT_EQ(city.cells[x][y].structure, None);
    EXPECT_FALSE(city.cells[x][y].road);
  }
  EXPECT_EQ(city.cells[4][2].structure, House1);  // three cells out: untouched
}

TEST_F(ClearingKeepsFixtures, Carshop) {
  RandomSeed(2);
  CityLayoutAccess::clearAroundCarshop(city);
  EXPECT_EQ(city.cells[0][1].structure, Hangar);
  EXPECT_EQ(city.cells[2][3].structure, Pillar);
  for (auto [x, y] : {std::pair{0, 2}, {2, 2}, {1, 1}, {1, 3}, {2, 1}, {0, 3}}) {
    EXPECT_EQ(city.cells[x][y].structure, None);
    EXPECT_FALSE(city.cells[x][y].road);
  }
  EXPECT_FALSE(city.cells[1][2].road);
  float o = city.cells[1][2].orientation;
  EXPECT_TRUE(o == 0 || o == 90 || o == 180 || o == 270);
}

TEST(CityLayoutSteps, EnclosedGarageKeepsItsOrientation) {
  TCityGenerator city;
  city.settings.gridMax = 7;
  city.settings.landmarkIndex = 1;
  city.landmarkX = 3;
  city.landmarkY = 3;
  for (int x = 0; x <= 7; ++x)
    for (int y = 0; y <= 7; ++y) city.cells[x][y].structure = Wall;
  city.cells[3][3].structure = SpecialBuilding;
  CityLayoutAccess::orientAndClear(city);
  EXPECT_EQ(city.cells[3][3].orientation, -1);
  // West and south open: the later test, south, wins.
  city.cells[2][3].structure = None;
  city.cells[3][4].structure = None;
  CityLayoutAccess::orientAndClear(city);
  EXPECT_EQ(city.cells[3][3].orientation, 180);
  city.cells[3][2].structure = None;  // north is tested last
  CityLayoutAccess::orientAndClear(city);
  EXPECT_EQ(city.cells[3][3].orientation, 0);
}

TEST(CityLayoutSteps, LampsOnlyInsideTheCityWhenThePitchIsLarger) {
  TCityGenerator city;
  city.settings.gridMax = 7;
  city.settings.lampStep = 16;
  for (int x = 0; x <= 7; ++x)
    for (int y = 0; y <= 7; ++y) city.cells[x][y].road = x == 7 && y == 7;
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    city.cells[7][7].structure = None;
    RandomSeed(seed);
    CityLayoutAccess::placeLamps(city);
    int lamps = 0;
    for (int x = 0; x < kGridCells; ++x)
      for (int y = 0; y < kGridCells; ++y) lamps += city.cells[x][y].structure == Lamp;
    EXPECT_LE(lamps, 1);
    if (lamps == 1) {
      EXPECT_EQ(city.cells[7][7].structure, Lamp);
    }
  }
}

}  // namespace

namespace {

TEST(CityLayoutSteps, SizeChangeClearsTheGridAndResizesThePlan) {
  TCityGenerator city;
  city.plan = QImage(320, 320, QImage::Format_RGB32);
  city.plan.fill(Qt::gray);
  city.cells[2][2].structure = House1;
  city.changeSize(31);  // the same size: nothing happens
  EXPECT_EQ(city.cells[2][2].structure, House1);
  city.changeSize(3);
  EXPECT_EQ(city.settings.gridMax, 3);
  EXPECT_EQ(city.cells[2][2].structure, None);
  EXPECT_EQ(city.plan.size(), QSize(40, 40));
  EXPECT_EQ(city.plan.pixel(39, 39), QColor(Qt::gray).rgb());  // the top-left part is kept
}

}  // namespace
