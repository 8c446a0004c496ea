// The plan picture painted from hand-filled grids with fixture tiles.

#include "picture_test_support.h"

#include "generator/city_generator.h"

#include <gtest/gtest.h>

using namespace generator;
using picturetest::at;
using picturetest::tileColour;

namespace {

constexpr QRgb kSilver = 0xFFC0C0C0u;
constexpr QRgb kGrey = 0xFF969696u;
constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kWallPen = 0xFF404000u;
constexpr QRgb kBlack = 0xFF000000u;

struct HandCity : ::testing::Test {
  TCityGenerator city;
  void SetUp() override {
    city.settings.gridMax = 7;
    city.settings.landmarkOn = false;
    city.settings.highwayOn = false;
    city.setTileSet(picturetest::fixtureTiles());
    city.clearGrid();
  }
  void paint() {
    city.paintPlanBackground();
    city.paintPictures();
  }
  void set(int x, int y, TStructureCode s, float orientation = -1) {
    city.cells[x][y].structure = s;
    city.cells[x][y].orientation = orientation;
  }
  QRgb plan(int x, int y) const { return at(city.plan, x, y); }
};

TEST_F(HandCity, RoadBarsGoTowardsRoadNeighboursOnly) {
  city.cells[2][2].road = city.cells[3][2].road = city.cells[2][3].road = true;
  city.cells[6][6].road = true;  // no road neighbour
  paint();
  ASSERT_EQ(city.plan.width(), 80);
  struct {
    int x, y;
    QRgb colour;
  } cases[] = {
      {23, 22, kGrey},   {29, 26, kGrey},   {22, 24, kGrey},    // (2,2) east bar from x 23, south bar x 22..26
      {21, 24, kSilver}, {29, 21, kSilver}, {29, 27, kSilver},  // outside the bars
      {30, 22, kGrey},   {36, 26, kGrey},   {37, 24, kSilver},  // (3,2) west bar ends before x 37
      {22, 30, kGrey},   {26, 36, kGrey},   {27, 33, kSilver},  // (2,3) north bar
      {24, 37, kSilver},
  };
  for (const auto& c : cases) EXPECT_EQ(plan(c.x, c.y), c.colour) << c.x << "," << c.y;
  for (int y = 60; y < 70; ++y)
    for (int x = 60; x < 70; ++x) ASSERT_EQ(plan(x, y), kSilver) << x << "," << y;
}

TEST_F(HandCity, LampGateAndWallOutlines) {
  set(1, 1, Lamp, 0);
  set(3, 1, Gate, 0);
  set(5, 1, Wall, 0);
  set(5, 3, Wall, 90);
  paint();
  int red = 0;
  for (int y = 10; y < 20; ++y)
    for (int x = 10; x < 20; ++x) red += plan(x, y) == kRed;
  EXPECT_EQ(red, 1);
  EXPECT_EQ(plan(18, 11), kRed);
  struct {
    int x, y;
    QRgb colour;
  } cases[] = {
      // gate (31, 11) .. (38, 18)
      {31, 11, kWallPen},
      {38, 11, kWallPen},
      {31, 18, kWallPen},
      {38, 18, kWallPen},
      {34, 14, kGrey},
      {30, 10, kSilver},
      {39, 14, kSilver},
      {34, 19, kSilver},
      // east-west wall (50, 13) .. (59, 16)
      {50, 13, kWallPen},
      {59, 16, kWallPen},
      {55, 14, kGrey},
      {55, 12, kSilver},
      {55, 17, kSilver},
      // north-south wall (53, 30) .. (56, 39)
      {53, 30, kWallPen},
      {56, 39, kWallPen},
      {54, 35, kGrey},
      {52, 35, kSilver},
      {57, 35, kSilver},
  };
  for (const auto& c : cases) EXPECT_EQ(plan(c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST_F(HandCity, StructureTilesAtTheCellCorner) {
  struct {
    int x, y;
    TStructureCode s;
    float orientation;
    const char* tile;  // nullptr: nothing drawn
  } cases[] = {
      {0, 5, Hangar, 0, "hangarN.bmp"},
      {1, 5, Hangar, 90, "hangarW.bmp"},
      {2, 5, Hangar, 180, "hangarS.bmp"},
      {3, 5, Hangar, 270, "hangarE.bmp"},
      {4, 5, Hangar, -1, nullptr},
      {0, 0, House1, 90, "house.bmp"},
      {1, 0, City1, 0, "city.bmp"},
      {2, 0, Industrial1, 180, "industrial.bmp"},
      {3, 0, SpecialBuilding, 0, "landmark.bmp"},
      {4, 0, Pillar, 90, "pillar.bmp"},
      {5, 0, House2, 0, nullptr},
      {6, 0, City3, 0, nullptr},
      {7, 0, Stairs, 270, nullptr},
  };
  for (const auto& c : cases) set(c.x, c.y, c.s, c.orientation);
  city.settings.landmarkIndex = 5;
  paint();
  for (const auto& c : cases) {
    QRgb want = c.tile ? tileColour(c.tile) : kSilver;
    EXPECT_EQ(plan(c.x * 10, c.y * 10), want) << c.x << "," << c.y;
    EXPECT_EQ(plan(c.x * 10 + 9, c.y * 10 + 9), want) << c.x << "," << c.y;
  }
}

// The deck is outlined with the pen of whatever was drawn last.
TEST_F(HandCity, HighwayRampsAndDeckWithTheLastPen) {
  for (bool lampLast : {false, true}) {
    SCOPED_TRACE(lampLast);
    city.settings.gridMax = 15;
    city.settings.highwayOn = true;
    city.clearGrid();
    city.hx0 = 2, city.hx1 = 12, city.hy = 6;
    set(2, 6, Stairs, 270);
    set(12, 8, Stairs, 90);
    if (lampLast) {
      set(1, 1, Wall, 0);
      set(14, 14, Lamp, 0);
    }
    paint();
    const QRgb pen = lampLast ? kRed : kBlack;
    EXPECT_EQ(plan(30, 72), pen);
    EXPECT_EQ(plan(119, 77), pen);
    EXPECT_EQ(plan(60, 75), kGrey);
    EXPECT_EQ(plan(60, 71), kSilver);
    EXPECT_EQ(plan(60, 78), kSilver);
    EXPECT_EQ(plan(10, 70), tileColour("stairsL.bmp"));
    EXPECT_EQ(plan(29, 79), tileColour("stairsL.bmp"));
    EXPECT_EQ(plan(120, 70), tileColour("stairsR.bmp"));
    EXPECT_EQ(plan(139, 79), tileColour("stairsR.bmp"));
  }
  // No deck in a small city, whatever the switch says.
  city.settings.gridMax = 7;
  city.clearGrid();
  paint();
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x) ASSERT_EQ(plan(x, y), kSilver);
}

TEST_F(HandCity, LandmarkCaptionInRedBelowRightOfItsTile) {
  city.settings.landmarkOn = true;
  city.settings.landmarkIndex = 1;
  city.landmarkX = 2, city.landmarkY = 3;
  set(2, 3, SpecialBuilding, 0);
  paint();
  int inside = 0, outside = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x) {
      if (plan(x, y) != kRed) continue;
      bool near = x >= 27 && y >= 37 && y < 37 + 16;
      (near ? inside : outside)++;
    }
  EXPECT_GT(inside, 10);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(plan(20, 30), tileColour("landmark.bmp"));
}

}  // namespace
