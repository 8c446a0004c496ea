// Computer-driven traffic over minutes of play on the bundled single-mission
// city: cars push on against walls, gate posts and each other, and those that
// are held must get going again rather than stay where they are for good.

#include <gtest/gtest.h>

#include <map>

#include "car_fixture.h"
#include "common/random.h"

namespace fs = std::filesystem;

namespace {

glm::vec3 carAt(const TCar& car) {
  const dReal* p = dBodyGetPosition(car.chassisBody);
  return {float(p[0]), float(p[1]), float(p[2])};
}

// Where a car last got to (more than kMoved from the point before) and when.
struct Progress {
  glm::vec3 at;
  double since;
  bool everHeld = false;
};
constexpr float kMoved = 2;   // units
constexpr double kHeld = 10;  // seconds without getting kMoved anywhere
constexpr int kMinutes = 3;

TEST(TrafficFlow, ComputerCarsHeldByWallsPostsOrEachOtherGetGoingAgain) {
  if (!cartest::haveProgramData() || !fs::exists(fs::path(TARVEX_DIST_DIR) / "atlas" / "SingleCity.ini"))
    GTEST_SKIP() << "no bundled single-mission city in the program folder";
  RandomSeed(6);
  dRandSetSeed(6);
  // Hillness=20 of the city file, as entering the city reads it.
  cartest::CityWorld c(fs::path(TARVEX_DIST_DIR), "SingleCity", 31, 0.2f);
  // The whole city within view: every spawn point gets its object and every
  // block its shapes, and no car is dropped, so the traffic of the whole
  // city meets every kind of obstacle.
  c.form.viewDistance = 1000;
  c.form.camera->Position = glm::vec3(160, 160, 50);
  TODE& w = c.world();
  w.enemyProbability = 0;  // civilians only: nothing is shot to pieces

  std::map<TCarBase*, Progress> cars;
  for (int f = 0; f < kMinutes * 60 * 40; ++f) {
    if (f % 4 == 0) {  // the 100 ms timer
      c.form.blockUpdatePending = true;
      w.spawnTraffic();
    }
    c.frame();
    for (TCarBase* base : w.cars) {
      const TCar& car = *static_cast<TCar*>(base);
      if (car.mainBody->state == 1) continue;
      const glm::vec3 p = carAt(car);
      auto [it, added] = cars.try_emplace(base, Progress{p, c.time});
      Progress& g = it->second;
      if (glm::distance(p, g.at) > kMoved) g = {p, c.time, g.everHeld};
      if (c.time - g.since > kHeld) g.everHeld = true;
    }
  }

  ASSERT_GE(cars.size(), 8u) << "traffic at the spawn points";
  int heldAtTheEnd = 0, everHeld = 0;
  std::string where;
  for (const auto& [car, g] : cars) {
    everHeld += g.everHeld;
    if (c.time - g.since > kHeld) {
      ++heldAtTheEnd;
      where += " (" + std::to_string(int(g.at.x)) + ", " + std::to_string(int(g.at.y)) + ") since " +
               std::to_string(int(g.since)) + " s;";
    }
  }
  std::printf("%zu computer cars, %d held for more than %.0f s at some time, %d still held after %d minutes%s\n",
              cars.size(), everHeld, kHeld, heldAtTheEnd, kMinutes, where.c_str());
  // A car pushing on with its nose in a wall while it faces its waypoint
  // used to stay there: most cars of the city ended so within minutes.
  EXPECT_LE(heldAtTheEnd * 4, int(cars.size())) << "held at" << where;
}

}  // namespace
