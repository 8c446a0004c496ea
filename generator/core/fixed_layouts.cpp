// Layout step 15: the fixed cities of the campaign's task landmarks.

#include "generator/fixed_layouts.h"

#include "generator/city_generator.h"

#include "common/random.h"

#include <array>
#include <cstring>
#include <stdexcept>

namespace generator {

namespace {

// A square road loop around a walled compound with gates and lamps.
constexpr TFixedColumn kFort[] = {
    {5, "00001111111111111111111111100000", "0000L000000000000000000000L00000"},
    {6, "00001000000000000000000000100000", "00000000000000000000000000000000"},
    {7, "00001000000000000000000000100000", "00000000000000000000000000000000"},
    {8, "00001000000000000000000000100000", "00000000000000000000000000000000"},
    {9, "00001000000000000000000000100000", "00000000000000000000000000000000"},
    {10, "00001000000000000000000000100000", "000000000GEEEEEEEEEEEG0000000000"},
    {11, "00001000001111111111100000100000", "000000000N0L000L0000LN0000000000"},
    {12, "00001000001100010001100000100000", "000000000N00GEG0GEG00N0000000000"},
    {13, "00001000001101111101100000100000", "000000000N00NL000LN00N0000000000"},
    {14, "00001000001101010101100000100000", "000000000N00N00000N00N0000000000"},
    {15, "00001000001101000101100000100000", "000000000N0LN00600N0LN0000000000"},
    {16, "00001000001101000101100000100000", "000000000N00N00000N00N0000000000"},
    {17, "00001000001101111101100000100000", "000000000N00NL000LN00N0000000000"},
    {18, "00001000001100000001100000100000", "000000000N00GEGEGEG00N0000000000"},
    {19, "00001000001111000111100000100000", "000000000N0L00NCN000LN0000000000"},
    {20, "00001000000001010100000000100000", "000000000GEEG0G0G0GEEG0000000000"},
    {21, "00001000000001111100000000100000", "000000000000NL000LN0000000000000"},
    {22, "00001000000000111000000000100000", "000000000000GEGGGEG0000000000000"},
    {23, "00001000000000111000000000100000", "00000000000000000000000000000000"},
    {24, "00001000000000010000000000100000", "00000000000000000000000000000000"},
    {25, "00001111111111111111111111100000", "00000000000000000000000000000000"},
};

// A walled compound with downtown buildings and a road square; the pillars of
// the highway deck stand in row 7.
constexpr TFixedColumn kLab[] = {
    {3, "0000000000000000", "000GEEEEEEEG0000"},  {4, "0000000000000000", "000NC0CPC0CN0000"},
    {5, "0000011111000000", "000N0L000L0N0000"},  {6, "0000010001000000", "000NC00000CN0000"},
    {7, "0000010001000000", "000N0006000N0000"},  {8, "0000010001000000", "000NC00000CN0000"},
    {9, "0000011111000000", "000N0L000L0N0000"},  {10, "0000000000000000", "000NC0CPC0CN0000"},
    {11, "0000000000000000", "000GEEEEEEEG0000"},
};

// Road everywhere but the corners.
constexpr TFixedColumn kParking[] = {
    {0, "0110", "00L0"},
    {1, "1111", "L600"},
    {2, "1111", "0000"},
    {3, "0110", "00L0"},
};

// One road north to the site, lamps along it, two rows of houses.
constexpr TFixedColumn kExcavation[] = {
    {14, "00000000000000000000000000000000", "000HHH00000000000000000000000000"},
    {15, "00001111111111000000000000000000", "0000L0L0L0L0L0L6L000000000000000"},
    {16, "00000000000000000000000000000000", "000HHH00000000000000000000000000"},
};

// A road cross around the headquarters.
constexpr TFixedColumn kRebelHQ[] = {
    {12, "00000000000000010000000000000000", "00000000000000000000000000000000"},
    {13, "00000000000000010000000000000000", "00000000000000000000000000000000"},
    {14, "00000000000000010000000000000000", "00000000000000000000000000000000"},
    {15, "00000000000011111110000000000000", "0000000000000L060L00000000000000"},
    {16, "00000000000000010000000000000000", "00000000000000000000000000000000"},
    {17, "00000000000000010000000000000000", "00000000000000000000000000000000"},
    {18, "00000000000000010000000000000000", "00000000000000000000000000000000"},
};

const std::array<TFixedLayout, 5> kLayouts = {{
    {4, 31, false, 15, 15, 0.0f, std::nullopt, 4, kFort},
    {5, 15, true, 7, 7, 90.0f, 0.0f, 3, kLab},
    {6, 3, false, 1, 1, 90.0f, 0.0f, 5, kParking},
    {7, 31, false, 15, 15, 0.0f, 0.7f, -1, kExcavation},
    {8, 31, false, 15, 15, 0.0f, 0.4f, -1, kRebelHQ},
}};

// "0" throughout: the columns a layout does not list.
constexpr char kEmptyColumn[] = "000000000000000000000000000000000";

// Orientation 0, then each of 90, 180, 270 with chance 1/4, the last that holds winning.
float drawBuildingOrientation() {
  float orientation = 0;
  if (Random() < 0.25) orientation = 90;
  if (Random() < 0.25) orientation = 180;
  if (Random() < 0.25) orientation = 270;
  return orientation;
}

}  // namespace

const TFixedLayout* fixedLayoutFor(std::int32_t landmarkIndex) {
  for (const auto& layout : kLayouts)
    if (layout.landmarkIndex == landmarkIndex) return &layout;
  return nullptr;
}

void TCityGenerator::setRoadRow(int x, int last, const char* text) {
  for (int y = 0; y <= last; ++y) cells[x][y].road = text[y] != '0';
}

void TCityGenerator::setStructureRow(int x, int last, const char* text) {
  for (int y = 0; y <= last; ++y) {
    TCityCell& cell = cells[x][y];
    switch (text[y]) {
      case '0': cell.structure = None; break;
      case 'N':
        cell.structure = Wall;
        cell.orientation = 0;
        break;
      case 'E':
        cell.structure = Wall;
        cell.orientation = 90;
        break;
      case 'G': cell.structure = Gate; break;
      case 'H':
        cell.structure = House1;
        cell.orientation = drawBuildingOrientation();
        break;
      case 'C':
        cell.structure = City1;
        cell.orientation = drawBuildingOrientation();
        break;
      case 'I':
        cell.structure = Industrial1;
        cell.orientation = drawBuildingOrientation();
        break;
      case '6': cell.structure = SpecialBuilding; break;
      case 'L': cell.structure = Lamp; break;
      case 'S': cell.structure = Stairs; break;
      case 'P':
        cell.structure = Pillar;
        cell.orientation = 90;
        break;
      default: break;
    }
  }
}

void TCityGenerator::applyFixedLayout() {
  const TFixedLayout* layout = fixedLayoutFor(settings.landmarkIndex);
  if (!layout) return;

  clearGrid();
  changeSize(layout->gridMax);

  settings.highwayOn = layout->highwayOn;
  settings.wallsOn = false;
  settings.landmarkOn = true;
  cells[layout->lx][layout->ly].structure = SpecialBuilding;
  cells[layout->lx][layout->ly].orientation = layout->orientation;
  landmarkX = layout->lx;
  landmarkY = layout->ly;
  settings.fakeCarIndex = layout->fakeCarIndex;
  if (layout->hillness) settings.hillness = *layout->hillness;

  const int last = layout->gridMax;
  auto columnText = [&](int x, bool road) -> const char* {
    for (const auto& column : layout->columns)
      if (column.x == x) return road ? column.road : column.structure;
    return kEmptyColumn;
  };
  for (int x = 0; x <= last; ++x) setRoadRow(x, last, columnText(x, true));
  for (int x = 0; x <= last; ++x) setStructureRow(x, last, columnText(x, false));

  if (settings.landmarkIndex == 5) {  // the Lab's highway
    hx0 = kLabHighwayX0;
    hx1 = kLabHighwayX1;
    hy = kLabHighwayY;
    cells[hx0][hy].structure = Stairs;
    cells[hx0][hy].orientation = 270;
    cells[hx1][hy + 2].structure = Stairs;
    cells[hx1][hy + 2].orientation = 90;
  }

  const int m = settings.gridMax;
  auto terminal = [&](bool on, int x, int y, float orientation) {
    if (!on) return;
    cells[x][y].structure = Hangar;
    cells[x][y].orientation = orientation;
  };
  terminal(settings.hangarNW, 0, 0, 270);
  terminal(settings.hangarNE, m, 0, 180);
  terminal(settings.hangarSE, m, m, 90);
  terminal(settings.hangarSW, 0, m, 0);
}

}  // namespace generator
