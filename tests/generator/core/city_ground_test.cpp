// The ground texture: dirt mix, foundations, road tiles and shadows, painted
// from hand-filled grids with fixture tiles.

#include "picture_test_support.h"

#include "generator/city_generator.h"

#include "common/random.h"

#include <gtest/gtest.h>

#include <set>

using namespace generator;
using picturetest::at;
using picturetest::kDirt1;
using picturetest::kDirt2;
using picturetest::tileColour;

namespace {

QRgb shade(QRgb c) { return qRgb(qRed(c) * 7 / 10, qGreen(c) * 7 / 10, qBlue(c) * 7 / 10); }

struct Ground : ::testing::Test {
  TCityGenerator city;
  void SetUp() override {
    city.settings.gridMax = 7;
    city.settings.landmarkOn = false;
    city.settings.highwayOn = false;
    city.setTileSet(plainDirt());
    city.clearGrid();
    RandomSeed(1);
  }
  // Both dirt textures alike, so that every unpainted pixel is kDirt1.
  static std::shared_ptr<const TTileSet> plainDirt() {
    static const auto tiles = [] {
      auto pictures = picturetest::fixturePictures();
      pictures["dirt2.bmp"] = pictures["dirt1.bmp"];
      return TTileSet::fromPictures(pictures);
    }();
    return tiles;
  }
  void paint() {
    city.paintPlanBackground();
    city.paintPictures();
  }
  void set(int x, int y, TStructureCode s, float orientation = -1) {
    city.cells[x][y].structure = s;
    city.cells[x][y].orientation = orientation;
  }
  // The darkened pixels of the whole ground.
  std::set<std::pair<int, int>> shadedPixels() const {
    std::set<std::pair<int, int>> out;
    for (int x = 0; x < city.ground.width(); ++x)
      for (int y = 0; y < city.ground.height(); ++y)
        if (city.shaded(x, y)) out.insert({x, y});
    return out;
  }
  static std::set<std::pair<int, int>> rect(int x0, int y0, int w, int h) {
    std::set<std::pair<int, int>> out;
    for (int x = x0; x < x0 + w; ++x)
      for (int y = y0; y < y0 + h; ++y) out.insert({x, y});
    return out;
  }
};

// Each structure's mask (4 x 3 in the fixture) lands at its offset from the cell's ground corner.
TEST_F(Ground, ShadowMasksLandAtTheirOffsets) {
  struct Case {
    TStructureCode s;
    float orientation;
    int landmarkIndex;
    int dx, dy;
  } cases[] = {
      {Pillar, 90, 0, 15, -47},        {Gate, 0, 0, 0, -20},
      {Wall, 90, 0, 15, -11},          {Wall, 0, 0, 0, -8},
      {House2, 180, 0, 0, -5},         {House2, 270, 0, 1, -4},
      {House2, 90, 0, 2, -1},          {House2, 0, 0, 2, -1},
      {House3, 0, 0, 2, -3},           {City2, 0, 0, 2, -27},
      {City3, 90, 0, 2, -12},          {Industrial2, 90, 0, 18, -2},
      {Industrial2, 270, 0, 18, -2},   {Industrial2, 0, 0, 10, 4},
      {Industrial2, 180, 0, 10, 4},    {Industrial3, -1, 0, 7, -10},
      {Hangar, 270, 0, 0, -10},        {SpecialBuilding, 0, 0, -33, -51},
      {SpecialBuilding, 0, 1, 2, -3},  {SpecialBuilding, 0, 2, -20, -31},
      {SpecialBuilding, 0, 3, 0, -10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.s)) + " at " + std::to_string(c.orientation));
    city.clearGrid();
    city.settings.landmarkIndex = c.landmarkIndex;
    set(3, 3, c.s, c.orientation);
    paint();
    EXPECT_EQ(shadedPixels(), rect(96 + c.dx, 96 + c.dy, 4, 3));
  }
}

TEST_F(Ground, NoShadowWithoutAMatchingRow) {
  struct Case {
    TStructureCode s;
    float orientation;
    int landmarkIndex;
  } cases[] = {
      {House2, -1, 0},
      {Industrial2, -1, 0},
      {Wall, 180, 0},
      {Stairs, 0, 0},
      {Lamp, 0, 0},
      {SpecialBuilding, 0, 4},
      {SpecialBuilding, 0, 5},
      {SpecialBuilding, 0, 6},
      {SpecialBuilding, 0, 7},
      {SpecialBuilding, 0, 8},
      {None, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.s)) + " landmark " + std::to_string(c.landmarkIndex));
    city.clearGrid();
    city.settings.landmarkIndex = c.landmarkIndex;
    set(3, 3, c.s, c.orientation);
    paint();
    auto shaded = shadedPixels();
    if (c.s == Lamp) {
      EXPECT_EQ(shaded.size(), 21u);  // the lamp's own streak, nothing else
    } else {
      EXPECT_TRUE(shaded.empty());
    }
  }
}

TEST_F(Ground, LampStreakRunsNorthEast) {
  set(3, 3, Lamp, 0);
  paint();
  std::set<std::pair<int, int>> want;
  for (int i = 0; i <= 4; ++i)
    for (int t = 0; t <= 2; ++t) want.insert({96 + 30 + i, 96 - i + t});
  for (int i = 5; i <= 10; ++i) want.insert({96 + 30 + i, 96 - i + 1});
  EXPECT_EQ(shadedPixels(), want);
  EXPECT_EQ(at(city.ground, 126, 96), shade(kDirt1));
}

// The west ramp stamps the mask as it is, the east ramp turned by half a
// turn after the deck's shadow.
TEST_F(Ground, RampsAndDeck) {
  city.settings.gridMax = 15;
  city.hx0 = 2, city.hx1 = 12, city.hy = 6;
  set(2, 6, Stairs, 270);
  paint();
  EXPECT_EQ(shadedPixels(), rect(2 * 32 - 15, 6 * 32 - 16, 1, 1));  // the fixture's one black pixel at (0, 0)

  city.clearGrid();
  set(12, 8, Stairs, 90);
  paint();
  auto want = rect(2 * 32 + 49, 6 * 32 + 9, 12 * 32 - 1 - (2 * 32 + 49) + 1, 20);
  want.insert({12 * 32 + 3, 8 * 32 - 73 + 2});  // (W - 1 - 0, H - 1 - 0) of the 4 x 3 mask
  EXPECT_EQ(shadedPixels(), want);
}

// Masks that reach past the ground or onto its outer pixel frame lose those pixels.
TEST_F(Ground, FrameAndOutsideAreNeverDarkened) {
  set(0, 0, Hangar, 0);        // rows -10 .. -8: outside
  set(0, 1, Gate, 0);          // columns 0 .. 3, rows 12 .. 14: column 0 is the frame
  set(7, 7, Industrial2, 0);   // columns 234 .. 237, rows 228 .. 230: inside
  set(7, 3, Industrial2, 90);  // columns 242 .. 245: the frame at 255 is not reached
  paint();
  auto want = rect(1, 12, 3, 3);
  for (const auto& p : rect(7 * 32 + 10, 7 * 32 + 4, 4, 3)) want.insert(p);
  for (const auto& p : rect(7 * 32 + 18, 3 * 32 - 2, 4, 3)) want.insert(p);
  EXPECT_EQ(shadedPixels(), want);
  EXPECT_EQ(at(city.ground, 0, 13), kDirt1);
  EXPECT_EQ(at(city.ground, 1, 13), shade(kDirt1));
}

TEST_F(Ground, OverlappingShadowsDarkenOnce) {
  auto pictures = picturetest::fixturePictures();
  pictures["dirt2.bmp"] = pictures["dirt1.bmp"];
  QImage big(40, 60, QImage::Format_RGB32);
  big.fill(0xFF000000u);
  pictures["gateshadow.bmp"] = big;
  city.setTileSet(TTileSet::fromPictures(pictures));
  set(3, 4, Gate, 0);
  set(4, 4, Gate, 0);  // overlaps the first by 8 columns
  set(3, 5, Lamp, 0);  // its streak crosses both
  paint();
  EXPECT_EQ(qRed(at(city.ground, 130, 120)), 70);  // in both gate shadows
  EXPECT_EQ(qRed(at(city.ground, 130, 156)), 70);  // in both and in the streak
  for (int x = 0; x < 256; ++x)
    for (int y = 0; y < 256; ++y) {
      QRgb c = at(city.ground, x, y);
      ASSERT_EQ(c, city.shaded(x, y) ? shade(kDirt1) : kDirt1) << x << "," << y;
    }
}

TEST_F(Ground, ShadingTakesSevenTenthsOfEachChannel) {
  paint();
  for (int c = 0; c < 256; ++c) city.ground.setPixel(c, 5, qRgb(c, 255 - c, c / 2));
  for (int c = 1; c < 255; ++c) city.shadePixel(c, 5);
  city.shadePixel(1, 5);  // once only
  for (int c = 1; c < 255; ++c)
    ASSERT_EQ(at(city.ground, c, 5), qRgb(c * 7 / 10, (255 - c) * 7 / 10, (c / 2) * 7 / 10)) << c;
  EXPECT_EQ(at(city.ground, 0, 5), qRgb(0, 255, 0));  // the frame
}

TEST_F(Ground, FoundationsYardAndRoadTiles) {
  set(1, 1, House1, 0);
  set(1, 2, City1, 0);
  set(1, 3, House2, 0);  // variants get no foundation
  city.settings.landmarkIndex = 2;
  set(5, 5, SpecialBuilding, 0);
  // A column of road with a branch east, one lone road cell, one straight north-south.
  city.cells[3][2].road = city.cells[3][3].road = city.cells[3][4].road = city.cells[4][3].road = true;
  city.cells[5][7].road = true;
  city.cells[7][0].road = city.cells[7][1].road = city.cells[7][2].road = true;
  paint();
  const QRgb foundation = picturetest::kFoundation;
  auto unshaded = [&](int x, int y) { return city.shaded(x, y) ? QRgb(0) : at(city.ground, x, y); };
  EXPECT_EQ(unshaded(32 + 20, 32 + 20), foundation);
  EXPECT_EQ(unshaded(32 + 20, 64 + 20), foundation);
  EXPECT_EQ(unshaded(32 + 20, 96 + 20), kDirt1);
  EXPECT_EQ(unshaded(160 - 16 + 8, 160 - 16 + 30), picturetest::kYard);
  EXPECT_EQ(unshaded(160 - 16 + 3, 160 - 16 + 30), kDirt1);  // the yard's white frame
  EXPECT_EQ(unshaded(96 + 5, 64 + 5), tileColour("roadS.bmp"));
  EXPECT_EQ(unshaded(96 + 5, 96 + 5), tileColour("roadNES.bmp"));
  EXPECT_EQ(unshaded(96 + 5, 128 + 5), tileColour("roadN.bmp"));
  EXPECT_EQ(unshaded(128 + 5, 96 + 5), tileColour("roadW.bmp"));
  EXPECT_EQ(unshaded(160 + 5, 224 + 5), kDirt1);  // no road neighbour, no tile
  EXPECT_EQ(unshaded(224 + 20, 32 + 5), tileColour("roadNS.bmp"));
  EXPECT_EQ(unshaded(224 + 3, 32 + 5), kDirt1);  // white: the dirt shows
  EXPECT_EQ(unshaded(224 + 5, 0 + 5), tileColour("roadS.bmp"));
}

TEST_F(Ground, VerySmallCityShowsNoSecondDirt) {
  city.setTileSet(picturetest::fixtureTiles());
  city.settings.gridMax = 3;
  paint();
  ASSERT_EQ(city.ground.width(), 128);
  EXPECT_TRUE(city.dirtMask.isNull());
  for (int x = 0; x < 128; ++x)
    for (int y = 0; y < 128; ++y) ASSERT_EQ(at(city.ground, x, y), kDirt1);

  city.settings.gridMax = 7;
  paint();
  ASSERT_EQ(city.dirtMask.width(), 256);
  int second = 0;
  for (int x = 0; x < 256; ++x)
    for (int y = 0; y < 256; ++y) {
      bool over = qRed(city.dirtMask.pixel(x, y)) > 60;
      ASSERT_EQ(at(city.ground, x, y), over ? kDirt2 : kDirt1);
      second += over;
    }
  EXPECT_GT(second, 0);
}

TEST_F(Ground, TooSmallDirtTextureStopsBeforePainting) {
  auto pictures = picturetest::fixturePictures();
  pictures["dirt2.bmp"] = pictures["dirt2.bmp"].copy(0, 0, 300, 300);
  city.setTileSet(TTileSet::fromPictures(pictures));
  city.settings.gridMax = 15;
  city.paintPlanBackground();
  try {
    city.paintPictures();
    FAIL() << "painted with a 300 x 300 texture";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("dirt2.bmp"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(city.ground.isNull());
  city.settings.gridMax = 7;
  EXPECT_NO_THROW(paint());
}

TEST_F(Ground, VariantsAfterThePlanKeepTheFirstVariantTiles) {
  for (int x = 0; x <= 7; ++x)
    for (int y = 0; y <= 7; ++y) set(x, y, y < 3 ? House1 : y < 6 ? City1 : Industrial1, 90);
  paint();
  std::map<int, int> count;
  for (int x = 0; x <= 7; ++x)
    for (int y = 0; y <= 7; ++y) {
      TStructureCode s = city.cells[x][y].structure;
      ++count[s];
      TStructureCode first = y < 3 ? House1 : y < 6 ? City1 : Industrial1;
      ASSERT_GE(s, first);
      ASSERT_LE(s, first + 2);
      const char* tile = y < 3 ? "house.bmp" : y < 6 ? "city.bmp" : "industrial.bmp";
      ASSERT_EQ(at(city.plan, x * 10 + 5, y * 10 + 5), tileColour(tile));
    }
  EXPECT_GT(count[House1] + count[City1] + count[Industrial1], 0);
  EXPECT_GT(count[House3] + count[City3] + count[Industrial3], 0);
  EXPECT_GT(count[House2] + count[City2] + count[Industrial2], 0);
}

}  // namespace
