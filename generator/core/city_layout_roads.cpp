// Layout steps 1 to 4 and 6 to 10: terminals, centre, roads, blocks, walls,
// houses and industry.

#include "generator/city_generator.h"

#include "common/random.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace generator {

void TCityGenerator::placeTerminals() {
  const int m = settings.gridMax;
  auto put = [&](bool on, int x, int y, float orientation) {
    if (!on) return;
    cells[x][y].structure = Hangar;
    cells[x][y].road = true;
    cells[x][y].orientation = orientation;
  };
  put(settings.hangarNW, 0, 0, 270);
  put(settings.hangarNE, m, 0, 180);
  put(settings.hangarSE, m, m, 90);
  put(settings.hangarSW, 0, m, 0);
}

void TCityGenerator::chooseCentre() {
  const int m = settings.gridMax;
  q = m / 4;
  cx = Random(m / 2) + m / 2 - q;
  cy = Random(m / 2) + m / 2 - q;
  x0 = cx - q;
  x1 = cx + q;
  y0 = cy - q;
  y1 = cy + q;
}

void TCityGenerator::layRoadsToCentre() {
  const int m = settings.gridMax;
  struct Walk {
    int cornerX, cornerY;  // the terminal
    int startX, startY;    // the cell beside it
    int stepX, stepY;      // +1 or -1 towards the centre
  };
  const Walk walks[4] = {
      {0, 0, 1, 0, +1, +1},      // NW
      {m, 0, m, 1, -1, +1},      // NE
      {m, m, m - 1, m, -1, -1},  // SE
      {0, m, 0, m - 1, +1, -1},  // SW
  };
  for (const Walk& w : walks) {
    if (cells[w.cornerX][w.cornerY].structure != Hangar) continue;
    int x = w.startX;
    int y = w.startY;
    do {
      cells[x][y].road = true;
      if (Random() > 0.5)
        x += w.stepX;
      else
        y += w.stepY;
      // The walk never passes the centre's column or row.
      x = w.stepX > 0 ? std::min(x, cx) : std::max(x, cx);
      y = w.stepY > 0 ? std::min(y, cy) : std::max(y, cy);
    } while (!(x == cx && y == cy));
  }
  cells[cx][cy].road = true;
}

void TCityGenerator::resetLandmark() {
  landmarkX = -1;
  landmarkY = -1;
  if (settings.gridMax < 10 && settings.landmarkIndex == 0) settings.landmarkIndex = 1;  // no spaceport in small cities
}

void TCityGenerator::layRoadRuns() {
  const int m = settings.gridMax;
  for (int x = x0; x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) {
      if (Random() > 0.95) roadRun = !roadRun;
      if (!roadRun) continue;
      if (!(Random() < settings.roadDensity && cells[x][y].road)) continue;
      double direction = Random();
      int d = Random(q);
      if (direction < 0.5) {
        if (x - d > 0 && x + d < m)
          for (int i = x - d; i <= x + d; ++i) cells[i][y].road = true;
      } else {
        if (y - d > 0 && y + d < m)
          for (int i = y - d; i <= y + d; ++i) cells[x][i].road = true;
      }
    }
  }
}

void TCityGenerator::layBlocks() {
  const int m = settings.gridMax;
  for (int x = 0; x <= m - 1; ++x) {
    for (int y = 0; y <= m - 1; ++y) {
      if (cells[x][y].road && cells[x + 1][y].road && cells[x + 1][y + 1].road && cells[x][y + 1].road) {
        cells[x + 1][y + 1].road = false;
        if (Random() < settings.houseDensity) placeHouse(x + 1, y + 1);
      }
    }
  }
}

void TCityGenerator::setWall(int x, int y, float orientation) {
  TCityCell& cell = cells[x][y];
  cell.structure = cell.road ? Gate : Wall;
  cell.orientation = orientation;
}

void TCityGenerator::buildWalls() {
  if (!settings.wallsOn) return;
  const int m = settings.gridMax;
  if (m > 10) {
    for (int x = x0; x <= x1; ++x) {
      setWall(x, y0, 0);
      setWall(x, y1, 0);
      if (x == x0 || x == x1) {
        cells[x][y0].structure = Gate;
        cells[x][y1].structure = Gate;
      }
    }
    for (int y = y0 + 1; y <= y1 - 1; ++y) {
      setWall(x0, y, 90);
      setWall(x1, y, 90);
    }
  }
  if (settings.wallN) {
    int x = x0 + Random(x1 - x0);
    for (int y = 0; y <= y0; ++y) setWall(x, y, 90);
    cells[x][y0].structure = Gate;
  }
  if (settings.wallS) {
    int x = x0 + Random(x1 - x0);
    for (int y = y1; y <= m; ++y) setWall(x, y, 90);
    cells[x][y1].structure = Gate;
  }
  if (settings.wallW) {
    int y = y0 + Random(y1 - y0);
    for (int x = 0; x <= x0; ++x) setWall(x, y, 0);
    cells[x0][y].structure = Gate;
  }
  if (settings.wallE) {
    int y = y0 + Random(y1 - y0);
    for (int x = x1; x <= m; ++x) setWall(x, y, 0);
    cells[x1][y].structure = Gate;
  }
}

void TCityGenerator::placeHousesBesideRoads() {
  for (int x = x0; x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) {
      const TCityCell& cell = cells[x][y];
      if (cell.structure != None || cell.road) continue;
      // x0, y0 >= 1, so the west and north neighbours are inside the array.
      bool besideRoad = cells[x + 1][y].road || cells[x][y + 1].road || cells[x - 1][y].road || cells[x][y - 1].road;
      if (besideRoad && Random() < settings.houseDensity) placeHouse(x, y);
    }
  }
}

void TCityGenerator::placeIndustrial() {
  if (!settings.industrialOn) return;
  const int m = settings.gridMax;
  int n = static_cast<int>(std::trunc(m / 2.0 * settings.houseDensityPercent / 100.0));
  for (int i = 0; i <= n; ++i) {
    int x = Random(m);
    int y = Random(m);
    if (cells[x][y].structure == None && !cells[x][y].road) cells[x][y].structure = Industrial1;
  }
}

void TCityGenerator::placeHouse(int x, int y) {
  // Column distance plus the square of the row distance.
  int d = std::abs(x - cx) + (y - cy) * (y - cy);
  int r = Random(d);
  cells[x][y].structure = (settings.downtownOn && settings.gridMax / 6.0 > r) ? City1 : House1;
}

}  // namespace generator
