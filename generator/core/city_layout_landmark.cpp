// Layout steps 11 to 14: the special building, the highway bridge, street
// lamps, orientations and the surroundings of the special building.

#include "generator/city_generator.h"

#include "common/random.h"

#include <algorithm>

namespace generator {

namespace {

enum LandmarkKind { kSpaceport = 0, kGarage = 1, kCarshop = 2, kGunshop = 3 };

// Cells that the clearing around a special building must keep: a terminal,
// or a ramp or pillar of the highway, whose loss would leave a dead terminal
// or a deck without its ramp.
bool keepsItsCell(TStructureCode s) { return s == Hangar || s == Stairs || s == Pillar; }

}  // namespace

void TCityGenerator::placeSpecialBuilding() {
  if (!settings.landmarkOn) return;
  if (settings.hillness > 0.5f) settings.hillness = 0.5f;
  if (settings.landmarkIndex == kSpaceport && settings.hillness > 0.2f) settings.hillness = 0.2f;

  const int m = settings.gridMax;
  int radius = 0;
  int x = 0;
  int y = 0;
  do {
    if (Random() > 0.7) ++radius;
    x = Random(2 * radius) + cx - radius;
    y = Random(2 * radius) + cy - radius;
    x = std::clamp(x, 1, m - 1);
    y = std::clamp(y, 1, m - 1);
  } while (cells[x][y].road);

  cells[x][y].structure = SpecialBuilding;
  landmarkX = x;
  landmarkY = y;
  if (settings.landmarkIndex == kCarshop) settings.highwayOn = false;
}

bool TCityGenerator::highwayFitsAt(int west, int east, int row) const {
  auto none = [&](int x, int y) { return cells[x][y].structure == None; };
  bool free = none(west - 1, row) && none(west - 1, row + 1) && none(west, row + 1) && none(west, row) &&
              none(east, row + 2) && none(east + 1, row + 2) && none(east + 1, row + 3) && none(east, row + 1);
  bool clearOfLandmark = row != landmarkY - 1 && row != landmarkY && row != landmarkY + 1;
  return free && clearOfLandmark;
}

bool TCityGenerator::highwayFitsAnywhere() const {
  // Every value the draws below can give.
  const int m = settings.gridMax;
  for (int west = 1; west <= std::max(1, x0 - 1); ++west)
    for (int east = x1; east <= std::max(x1, m - 1); ++east)
      for (int row = 1; row <= std::max(1, m - 4); ++row)
        if (highwayFitsAt(west, east, row)) return true;
  return false;
}

bool TCityGenerator::findHighwayPlace(int tries) {
  // Drawing on where nothing fits would never end; where something fits the
  // draws find it long before the bound.
  if (!highwayFitsAnywhere()) return false;
  for (int i = 0; i < tries; ++i) {
    hx0 = Random(x0 - 1) + 1;
    hx1 = Random(settings.gridMax - x1) + x1;
    hy = Random(settings.gridMax - 4) + 1;
    if (highwayFitsAt(hx0, hx1, hy)) return true;
  }
  return false;
}

void TCityGenerator::buildHighway() {
  if (!settings.highwayOn || settings.gridMax <= 10) return;
  if (settings.hillness > 0.4f) settings.hillness = 0.4f;

  if (!findHighwayPlace(kHighwayTries)) {
    // No admissible place: the city goes without a highway.
    settings.highwayOn = false;
    hx0 = hx1 = hy = -1;
    return;
  }

  cells[hx0][hy].structure = Stairs;
  cells[hx0][hy].orientation = 270;
  cells[hx0 - 1][hy].structure = None;
  cells[hx0 - 1][hy + 1].structure = None;
  cells[hx0][hy + 1].structure = None;

  cells[hx1][hy + 2].structure = Stairs;
  cells[hx1][hy + 2].orientation = 90;
  cells[hx1 + 1][hy + 2].structure = None;
  cells[hx1 + 1][hy + 3].structure = None;
  cells[hx1][hy + 1].structure = None;

  for (int x = hx0 + 1; x <= hx1 - 1; ++x) {
    TCityCell& cell = cells[x][hy + 1];
    if (cell.structure == City1) cell.structure = House1;  // no tall building under the deck
    if (cell.structure == None && Random() > 0.75) {
      cell.structure = Pillar;
      cell.orientation = 90;
    }
  }
}

void TCityGenerator::placeLamps() {
  const int step = settings.lampStep;
  if (step <= 0) return;
  const int blocks = settings.gridMax / step;
  for (int bx = 0; bx <= blocks; ++bx) {
    for (int by = 0; by <= blocks; ++by) {
      for (int attempt = 0; attempt < 101; ++attempt) {
        int ox = Random(step);
        int oy = Random(step);
        int x = step * bx + ox;
        int y = step * by + oy;
        // Tries past the city land in the empty part of the array or beyond it.
        if (x >= kGridCells || y >= kGridCells) continue;
        TCityCell& cell = cells[x][y];
        if (cell.road && cell.structure == None) {
          cell.structure = Lamp;
          cell.orientation = 0;
          break;
        }
      }
    }
  }
}

void TCityGenerator::clearAroundSpaceport() {
  const int m = settings.gridMax;
  const int lx = landmarkX;
  const int ly = landmarkY;
  auto at = [&](int x, int y) -> TCityCell* {
    if (x < 0 || y < 0 || x > m || y > m) return nullptr;
    if (x == lx && y == ly) return nullptr;  // the building keeps its own cell
    TCityCell* cell = &cells[x][y];
    return keepsItsCell(cell->structure) ? nullptr : cell;
  };
  // The eight neighbours and the four cells two steps away lose their buildings.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (TCityCell* c = at(lx + dx, ly + dy)) c->structure = None;
  const int cross[4][2] = {{-2, 0}, {2, 0}, {0, -2}, {0, 2}};
  for (const auto& d : cross)
    if (TCityCell* c = at(lx + d[0], ly + d[1])) c->structure = None;
  // A road cross two cells out in each direction, no road on the diagonals.
  cells[lx][ly].road = true;
  const int arms[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-2, 0}, {2, 0}, {0, -2}, {0, 2}};
  for (const auto& d : arms)
    if (TCityCell* c = at(lx + d[0], ly + d[1])) c->road = true;
  const int diagonals[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const auto& d : diagonals)
    if (TCityCell* c = at(lx + d[0], ly + d[1])) c->road = false;
}

void TCityGenerator::clearAroundCarshop() {
  const int m = settings.gridMax;
  const int lx = landmarkX;
  const int ly = landmarkY;
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      int x = lx + dx;
      int y = ly + dy;
      if ((dx == 0 && dy == 0) || x < 0 || y < 0 || x > m || y > m) continue;
      TCityCell& cell = cells[x][y];
      if (keepsItsCell(cell.structure)) continue;
      cell.structure = None;
      cell.road = false;
    }
  }
  cells[lx][ly].road = false;
  cells[lx][ly].orientation = static_cast<float>(90 * Random(4));
}

void TCityGenerator::faceEmptySide() {
  const int m = settings.gridMax;
  const int lx = landmarkX;
  const int ly = landmarkY;
  // The last empty side in the order west, south, east, north wins.
  float& orientation = cells[lx][ly].orientation;
  if (lx > 0 && cells[lx - 1][ly].structure == None) orientation = 90;
  if (ly < m && cells[lx][ly + 1].structure == None) orientation = 180;
  if (lx < m && cells[lx + 1][ly].structure == None) orientation = 270;
  if (ly > 0 && cells[lx][ly - 1].structure == None) orientation = 0;
}

void TCityGenerator::orientAndClear() {
  const int m = settings.gridMax;
  for (int x = 0; x <= m; ++x) {
    for (int y = 0; y <= m; ++y) {
      TCityCell& cell = cells[x][y];
      if (cell.structure == House1 || cell.structure == City1 || cell.structure == Industrial1)
        cell.orientation = static_cast<float>(90 * Random(4));
      if (cell.structure == Gate) cell.orientation = 0;
      if (!settings.landmarkOn || landmarkX < 0) continue;
      // The surroundings do not depend on the cell visited: repeating them
      // changes nothing, except that the Carshop draws its turn again.
      switch (settings.landmarkIndex) {
        case kSpaceport: clearAroundSpaceport(); break;
        case kGarage:
        case kGunshop: faceEmptySide(); break;
        case kCarshop: clearAroundCarshop(); break;
        default: break;
      }
    }
  }
}

}  // namespace generator
