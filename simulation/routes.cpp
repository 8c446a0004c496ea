// The computer driver's route: a least-visited random walk over road cells.

#include "simulation/routes.h"

#include <algorithm>

#include "common/random.h"
#include "simulation/form_main.h"

namespace simulation {

namespace {

// The road grid's extent: cells -1..33; the walk only uses 0..33.
constexpr int kGridCells = 34;

struct TStep {
  int dx, dy;
};
// E, W, N, S: the cyclic order of the directions.
constexpr TStep kDirections[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
// Where the cycle starts for each draw of Random(4): E, S, N, W.
constexpr int kFirstDirection[4] = {0, 3, 2, 1};

bool inCity(int citySize, int x, int y) {
  const int last = std::min(citySize, kGridCells - 1);
  return x >= 0 && y >= 0 && x <= last && y <= last;
}

}  // namespace

bool isRouteRoad(const std::uint8_t (&roadGrid)[35][35], int citySize, int x, int y) {
  return inCity(citySize, x, y) && roadGrid[x + 1][y + 1] != 0;
}

void planRouteOnGrid(const std::uint8_t (&roadGrid)[35][35], int citySize, int startX, int startY,
                     TMainCarBody::TWaypoint (&route)[kRouteSteps + 1]) {
  for (auto& w : route) w = {startX, startY};
  // With 32 steps no count exceeds 33, so bytes do.
  std::uint8_t visits[kGridCells][kGridCells] = {};
  const int last = std::max(citySize, 0);
  int x = startX, y = startY;
  int direction = -1;  // none yet: the walk stays where it is
  for (int i = 1; i <= kRouteSteps; ++i) {
    // A start outside the city has no count; every later cell is inside.
    if (inCity(citySize, x, y)) ++visits[x][y];
    const int first = kFirstDirection[Random(4)];
    int chosen = -1;
    for (int t = 0; t < 4; ++t) {
      const int d = (first + t) % 4;
      const int nx = x + kDirections[d].dx, ny = y + kDirections[d].dy;
      if (!isRouteRoad(roadGrid, citySize, nx, ny)) continue;
      if (chosen < 0) {
        chosen = d;
        continue;
      }
      const int cx = x + kDirections[chosen].dx, cy = y + kDirections[chosen].dy;
      if (visits[nx][ny] < visits[cx][cy]) chosen = d;
    }
    if (chosen >= 0) direction = chosen;
    if (direction >= 0) {
      x += kDirections[direction].dx;
      y += kDirections[direction].dy;
    }
    x = std::clamp(x, 0, last);
    y = std::clamp(y, 0, last);
    route[i] = {x, y};
  }
}

}  // namespace simulation

void TMainCarBody::planRoute() {
  static const std::uint8_t noRoads[35][35] = {};
  const int citySize = FormMain ? FormMain->citySize : 0;
  simulation::planRouteOnGrid(ODEWorld ? ODEWorld->roadGrid : noRoads, citySize, cellX, cellY, route);
  routeIndex = 0;
}
