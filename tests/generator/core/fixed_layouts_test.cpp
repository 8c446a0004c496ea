// The fixed cities: built from their strings cell for cell, whatever was set.

#include "city_file_view.h"

#include "generator/city_generator.h"
#include "generator/fixed_layouts.h"

#include "common/random.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace generator;
using citytest::parseCityFile;

namespace {

std::string columnString(const TFixedLayout& layout, int x, bool road) {
  for (const auto& c : layout.columns)
    if (c.x == x) return road ? c.road : c.structure;
  return std::string(size_t(layout.gridMax + 1), '0');
}

struct Expected {
  const char* structure;
  int orientation;  // -2: one of 0, 90, 180, 270
};

Expected expectedFor(char c) {
  switch (c) {
    case '0': return {"None", -1};
    case 'N': return {"Wall", 0};
    case 'E': return {"Wall", 90};
    case 'G': return {"Gate", -1};
    case 'H': return {"House1", -2};
    case 'C': return {"City1", -2};
    case 'I': return {"Industrial1", -2};
    case 'L': return {"Lamp", -1};
    case 'S': return {"Stairs", -1};
    case 'P': return {"Pillar", 90};
    default: return {"?", -1};
  }
}

class FixedLayouts : public ::testing::TestWithParam<int> {};

TEST_P(FixedLayouts, CityEqualsItsStrings) {
  const int kind = GetParam();
  const TFixedLayout* layout = fixedLayoutFor(kind);
  ASSERT_NE(layout, nullptr);
  for (int requestedSize : {3, 31}) {
    for (bool hangars : {true, false}) {
      TCityGenerator city;
      city.settings.gridMax = requestedSize;
      city.settings.landmarkIndex = kind;
      city.settings.landmarkOn = false;  // built all the same
      city.settings.highwayOn = false;   // the Lab has its highway all the same
      city.settings.wallsOn = true;
      city.settings.hillness = 0.9f;
      city.settings.hangarNW = city.settings.hangarSE = hangars;
      city.settings.hangarNE = city.settings.hangarSW = !hangars;
      RandomSeed(17);
      city.generateCity();

      const TCitySettings& s = city.settings;
      const int m = layout->gridMax;
      EXPECT_EQ(s.gridMax, m);
      EXPECT_TRUE(s.landmarkOn);
      EXPECT_FALSE(s.wallsOn);
      EXPECT_EQ(s.highwayOn, kind == 5);
      EXPECT_EQ(s.fakeCarIndex, layout->fakeCarIndex);
      EXPECT_EQ(city.landmarkX, layout->lx);
      EXPECT_EQ(city.landmarkY, layout->ly);
      // The Fort keeps the hillness it had: with the landmark and highway
      // off, steps 11 and 12 did not lower it.
      EXPECT_EQ(s.hillness, layout->hillness.value_or(0.9f));

      auto f = parseCityFile(city.cityFileText());
      ASSERT_EQ(f.size, m);
      EXPECT_EQ(f.general.at("Landmark"), "1");
      for (int x = 0; x <= m; ++x) {
        std::string road = columnString(*layout, x, true);
        std::string structure = columnString(*layout, x, false);
        ASSERT_EQ(road.size(), size_t(m + 1));
        ASSERT_EQ(structure.size(), size_t(m + 1));
        for (int y = 0; y <= m; ++y) {
          SCOPED_TRACE(std::string(kLandmarkNames[size_t(kind)]) + " cell " + std::to_string(x) + "x" +
                       std::to_string(y));
          const auto& cell = f.at(x, y);
          EXPECT_EQ(cell.road, road[size_t(y)] != '0');
          bool corner = (x == 0 || x == m) && (y == 0 || y == m);
          bool hangarHere = corner && ((x == 0) == (y == 0) ? hangars : !hangars);
          bool labRamp = kind == 5 && ((x == 2 && y == 6) || (x == 12 && y == 8));
          if (hangarHere) {
            EXPECT_EQ(cell.structure, "Hangar");
            int o = x == 0 ? (y == 0 ? 270 : 0) : (y == 0 ? 180 : 90);
            EXPECT_EQ(cell.orientation, o);
          } else if (labRamp) {
            EXPECT_EQ(cell.structure, "Stairs");
            EXPECT_EQ(cell.orientation, x == 2 ? 270 : 90);
          } else if (structure[size_t(y)] == '6') {
            EXPECT_EQ(cell.structure, kLandmarkNames[size_t(kind)]);
            EXPECT_EQ(cell.orientation, int(layout->orientation));
          } else {
            Expected e = expectedFor(structure[size_t(y)]);
            EXPECT_EQ(cell.structure, e.structure);
            if (e.orientation == -2)
              EXPECT_TRUE(cell.orientation == 0 || cell.orientation == 90 || cell.orientation == 180 ||
                          cell.orientation == 270);
            else
              EXPECT_EQ(cell.orientation, e.orientation);
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FixedLayouts, ::testing::Range(4, 9),
                         [](const auto& info) { return std::string(kLandmarkNames[size_t(info.param)]); });

// The tables against the layouts as they are described in words.
TEST(FixedLayoutTables, ShapesOfTheCities) {
  const struct {
    int kind, gridMax, lx, ly;
    float orientation;
    int fakeCar;
    bool highway;
  } kinds[] = {{4, 31, 15, 15, 0, 4, false},
               {5, 15, 7, 7, 90, 3, true},
               {6, 3, 1, 1, 90, 5, false},
               {7, 31, 15, 15, 0, -1, false},
               {8, 31, 15, 15, 0, -1, false}};
  for (const auto& k : kinds) {
    const TFixedLayout* l = fixedLayoutFor(k.kind);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->gridMax, k.gridMax);
    EXPECT_EQ(l->lx, k.lx);
    EXPECT_EQ(l->ly, k.ly);
    EXPECT_EQ(l->orientation, k.orientation);
    EXPECT_EQ(l->fakeCarIndex, k.fakeCar);
    EXPECT_EQ(l->highwayOn, k.highway);
    EXPECT_EQ(columnString(*l, k.lx, false)[size_t(k.ly)], '6');
    for (const auto& c : l->columns) {
      EXPECT_EQ(std::strlen(c.road), size_t(k.gridMax + 1));
      EXPECT_EQ(std::strlen(c.structure), size_t(k.gridMax + 1));
    }
  }
  for (int kind = 0; kind < 4; ++kind) EXPECT_EQ(fixedLayoutFor(kind), nullptr);

  // Parking: road on every cell but the corners, lamps at (0, 2), (1, 0) and (3, 2).
  const TFixedLayout* parking = fixedLayoutFor(6);
  const char* parkingRoad[] = {"0110", "1111", "1111", "0110"};
  const char* parkingStructure[] = {"00L0", "L600", "0000", "00L0"};
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(columnString(*parking, x, true), parkingRoad[x]);
    EXPECT_EQ(columnString(*parking, x, false), parkingStructure[x]);
  }

  // Excavation: road in column 15 from row 4 to 13, lamps at rows 4, 6, ..., 16,
  // houses in columns 14 and 16, rows 3 to 5.
  const TFixedLayout* dig = fixedLayoutFor(7);
  std::string column15 = columnString(*dig, 15, true);
  for (int y = 0; y < 32; ++y) EXPECT_EQ(column15[size_t(y)], (y >= 4 && y <= 13) ? '1' : '0') << y;
  std::string lamps = columnString(*dig, 15, false);
  for (int y = 4; y <= 16; y += 2) EXPECT_EQ(lamps[size_t(y)], 'L') << y;
  for (int x : {14, 16}) EXPECT_EQ(columnString(*dig, x, false), "000HHH00000000000000000000000000");

  // RebelHQ: a road cross of column 15 rows 12 to 18 and row 15 columns 12 to 18.
  const TFixedLayout* hq = fixedLayoutFor(8);
  for (int x = 0; x < 32; ++x) {
    std::string road = columnString(*hq, x, true);
    for (int y = 0; y < 32; ++y) {
      bool onCross = (x == 15 && y >= 12 && y <= 18) || (y == 15 && x >= 12 && x <= 18);
      EXPECT_EQ(road[size_t(y)], onCross ? '1' : '0') << x << "x" << y;
    }
  }

  // Lab: the deck's two pillars stand in row 7 (the highway's row 6 + 1).
  const TFixedLayout* lab = fixedLayoutFor(5);
  int pillars = 0;
  for (int x = 0; x < 16; ++x) {
    std::string s = columnString(*lab, x, false);
    for (int y = 0; y < 16; ++y)
      if (s[size_t(y)] == 'P') {
        ++pillars;
        EXPECT_EQ(y, kLabHighwayY + 1);
        EXPECT_GT(x, kLabHighwayX0);
        EXPECT_LT(x, kLabHighwayX1);
      }
  }
  EXPECT_EQ(pillars, 2);

  // The walled compounds: east-west walls ("N") along the north and south
  // rows, a north-south wall ("E") down the west column, gates between.
  const struct { int kind, xFirst, xLast, yFirst, yLast; } compounds[] = {{4, 10, 20, 9, 21}, {5, 3, 11, 3, 11}};
  for (const auto& c : compounds) {
    const TFixedLayout* l = fixedLayoutFor(c.kind);
    for (int x = c.xFirst + 1; x < c.xLast; ++x)
      for (int y : {c.yFirst, c.yLast}) {
        char ch = columnString(*l, x, false)[size_t(y)];
        EXPECT_TRUE(ch == 'N' || ch == 'G') << c.kind << " " << x << "x" << y << " " << ch;
      }
    for (int y = c.yFirst; y <= c.yLast; ++y) {
      char ch = columnString(*l, c.xFirst, false)[size_t(y)];
      EXPECT_TRUE(ch == 'E' || ch == 'G') << c.kind << " " << c.xFirst << "x" << y << " " << ch;
    }
  }
  EXPECT_EQ(columnString(*fixedLayoutFor(5), 11, false), "000GEEEEEEEG0000");

  // Fort: the road loop of columns 5 and 25, rows 4 and 26.
  const TFixedLayout* fort = fixedLayoutFor(4);
  for (int x : {5, 25})
    for (int y = 4; y <= 26; ++y) EXPECT_EQ(columnString(*fort, x, true)[size_t(y)], '1');
  for (int x = 5; x <= 25; ++x) {
    EXPECT_EQ(columnString(*fort, x, true)[4], '1');
    EXPECT_EQ(columnString(*fort, x, true)[26], '1');
  }
}

TEST(FixedLayoutTables, BuildingTurnsFollowTheirThreeDraws) {
  // Orientation 0 comes out with chance (3/4)^3; every turn appears.
  std::map<int, int> counts;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    TCityGenerator city;
    city.settings.landmarkIndex = 5;  // 12 downtown buildings
    RandomSeed(seed);
    city.generateCity();
    for (int x = 0; x <= 15; ++x)
      for (int y = 0; y <= 15; ++y)
        if (city.cells[x][y].structure == City1) ++counts[int(city.cells[x][y].orientation)];
  }
  int total = counts[0] + counts[90] + counts[180] + counts[270];
  EXPECT_EQ(total, 40 * 12);
  EXPECT_NEAR(double(counts[0]) / total, 27.0 / 64, 0.07);
  EXPECT_NEAR(double(counts[270]) / total, 0.25, 0.07);
  EXPECT_GT(counts[90], 0);
  EXPECT_GT(counts[180], 0);
}

}  // namespace
