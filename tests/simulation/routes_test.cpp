// The computer driver's routes: a least-visited random walk of 32 steps over
// road cells, on hand-made grids and on a generated city.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "car_fixture.h"
#include "common/random.h"
#include "simulation/routes.h"

namespace {

using Route = TMainCarBody::TWaypoint[simulation::kRouteSteps + 1];

struct Grid {
  std::uint8_t cells[35][35] = {};
  int n = 7;
  void road(int x, int y) { cells[x + 1][y + 1] = 1; }
  bool isRoad(int x, int y) const { return simulation::isRouteRoad(cells, n, x, y); }
};

bool neighbours(const TMainCarBody::TWaypoint& a, const TMainCarBody::TWaypoint& b) {
  return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
}

TEST(Routes, FirstStepFollowsTheDrawnOrderAtACrossing) {
  // A crossing at (3, 3) with all four arms on the road: every count is 0,
  // so the first direction of the order drawn by Random(4) wins.
  Grid g;
  for (int k = 1; k <= 5; ++k) g.road(k, 3), g.road(3, k);
  const TMainCarBody::TWaypoint firstStep[4] = {{4, 3}, {3, 2}, {3, 4}, {2, 3}};  // E, S, N, W
  std::set<int> seen;
  for (std::uint32_t seed = 1; seen.size() < 4 && seed < 100; ++seed) {
    RandomSeed(seed);
    const int k = Random(4);
    seen.insert(k);
    RandomSeed(seed);
    Route route;
    simulation::planRouteOnGrid(g.cells, g.n, 3, 3, route);
    EXPECT_EQ(route[0].x, 3);
    EXPECT_EQ(route[0].y, 3);
    EXPECT_EQ(route[1].x, firstStep[k].x) << "k " << k;
    EXPECT_EQ(route[1].y, firstStep[k].y) << "k " << k;
  }
  EXPECT_EQ(seen.size(), 4u);
}

TEST(Routes, PrefersTheLeastVisitedCellAndTurnsBackAtADeadEnd) {
  // A corridor (2..4, 3): from its middle the walk goes either way, must turn
  // back at the end (the only road, though visited more), and then takes the
  // unvisited side at the middle whatever the draw.
  Grid g;
  for (int x = 2; x <= 4; ++x) g.road(x, 3);
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    RandomSeed(seed);
    Route route;
    simulation::planRouteOnGrid(g.cells, g.n, 3, 3, route);
    ASSERT_NE(route[1].x, 3);
    const int end = route[1].x, other = 6 - end;
    EXPECT_EQ(route[2].x, 3) << "back from the dead end";
    EXPECT_EQ(route[3].x, other) << "the side not yet visited";
    for (const auto& w : route) {
      EXPECT_EQ(w.y, 3);
      EXPECT_TRUE(g.isRoad(w.x, w.y));
    }
  }
}

TEST(Routes, GoesRoundARingWithoutTurningBack) {
  // The border of a 4 x 4 block: twelve road cells in a ring. Ahead is always
  // unvisited during the first lap, behind is visited: each cell once.
  Grid g;
  for (int k = 1; k <= 4; ++k) g.road(k, 1), g.road(k, 4), g.road(1, k), g.road(4, k);
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    RandomSeed(seed);
    Route route;
    simulation::planRouteOnGrid(g.cells, g.n, 1, 1, route);
    std::set<std::pair<int, int>> lap;
    for (int i = 0; i < 12; ++i) lap.insert({route[i].x, route[i].y});
    EXPECT_EQ(lap.size(), 12u);
    for (int i = 1; i <= simulation::kRouteSteps; ++i) EXPECT_TRUE(neighbours(route[i - 1], route[i]));
  }
}

TEST(Routes, WithNoWayOutTheRouteStaysAndEnds) {
  struct Case {
    const char* what;
    int x, y;  // start
    bool roadAtStart;
    int wantX, wantY;  // every waypoint after the start
  };
  const Case cases[] = {
      {"an isolated road cell", 2, 5, true, 2, 5},
      {"a cell without roads", 6, 1, false, 6, 1},
      // Starts off the grid are clamped into the city; nothing is read
      // outside the road grid.
      {"west of the grid", -5, 3, false, 0, 3},
      {"far north-east", 120, 90, false, 7, 7},
      {"on the grid's border row", -1, -1, false, 0, 0},
      // Roads marked outside the city (below) are no way out.
      {"beside a road west of the city", 0, 3, false, 0, 3},
      {"beside a road east of the city", 7, 7, false, 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Grid g;
    if (c.roadAtStart) g.road(c.x, c.y);
    // Roads marked outside the city do not count.
    g.cells[0][4] = g.cells[9][8] = g.cells[34][34] = 1;
    RandomSeed(7);
    Route route;
    simulation::planRouteOnGrid(g.cells, g.n, c.x, c.y, route);
    EXPECT_EQ(route[0].x, c.x);
    EXPECT_EQ(route[0].y, c.y);
    for (int i = 1; i <= simulation::kRouteSteps; ++i) {
      EXPECT_EQ(route[i].x, c.wantX) << i;
      EXPECT_EQ(route[i].y, c.wantY) << i;
    }
  }
}

TEST(Routes, AnOffRoadStartKeepsItsFirstDirectionOnlyUntilItMeetsARoad) {
  // Off the road next to a road cell: the walk steps onto the road and then
  // stays on it.
  Grid g;
  for (int x = 0; x <= 7; ++x) g.road(x, 4);
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    RandomSeed(seed);
    Route route;
    simulation::planRouteOnGrid(g.cells, g.n, 3, 5, route);
    EXPECT_EQ(route[1].x, 3);
    EXPECT_EQ(route[1].y, 4);
    for (int i = 1; i <= simulation::kRouteSteps; ++i) EXPECT_TRUE(g.isRoad(route[i].x, route[i].y));
  }
}

TEST(Routes, OnAGeneratedCityEveryRouteStaysOnTheRoads) {
  if (!cartest::haveProgramData()) GTEST_SKIP() << "no car data in the program folder";
  cartest::CityWorld city(15);
  TODE& w = city.world();
  int starts = 0;
  for (int x = 0; x <= city.size; ++x)
    for (int y = 0; y <= city.size; ++y) {
      if (!w.road(x, y)) continue;
      ++starts;
      RandomSeed(std::uint32_t(100 * x + y + 1));
      TMainCarBody body;
      body.cellX = std::int16_t(x);
      body.cellY = std::int16_t(y);
      body.planRoute();
      EXPECT_EQ(body.routeIndex, 0);
      EXPECT_EQ(body.route[0].x, x);
      EXPECT_EQ(body.route[0].y, y);
      // From a road cell with a road beside it the walk never stalls: the
      // way back is always open. A lone road cell keeps the car in it.
      const bool lone = !w.road(x + 1, y) && !w.road(x - 1, y) && !w.road(x, y + 1) && !w.road(x, y - 1);
      for (int i = 1; i <= simulation::kRouteSteps; ++i) {
        const auto& p = body.route[i];
        ASSERT_TRUE(w.road(p.x, p.y)) << "from (" << x << ", " << y << ") step " << i;
        if (lone)
          ASSERT_TRUE(p.x == x && p.y == y);
        else
          ASSERT_TRUE(neighbours(body.route[i - 1], p)) << "from (" << x << ", " << y << ") step " << i;
      }
    }
  EXPECT_GT(starts, 30);
}

}  // namespace
