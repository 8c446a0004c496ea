// Computer-driven traffic over minutes of play on the bundled single-mission
// city: cars push on against walls, gate posts and each other, and every one
// that is held gets going again within a minute rather than staying where it
// is for good.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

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
};
constexpr float kMoved = 2;       // units
constexpr double kHeld = 10;      // seconds without getting kMoved anywhere: held
constexpr double kMostHeld = 60;  // held this long: held for good
constexpr int kMinutes = 4;

struct Hold {
  double seconds = 0;
  glm::vec3 at{0};
  double since = 0;
};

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

  // The cars on the road now, upright: a car that has left the list (or been
  // destroyed) leaves this map too, so its last place never counts as held,
  // and a new car at a freed address starts a record of its own. A car on
  // its roof or side is not held: the computer driver has no flip, and such
  // a car stays until it is dropped for distance.
  std::map<TCarBase*, Progress> cars;
  int everSeen = 0, everHeld = 0;
  std::set<TCarBase*> countedHeld;
  Hold longest;
  for (int f = 0; f < kMinutes * 60 * 40; ++f) {
    if (f % 4 == 0) {  // the 100 ms timer
      c.form.blockUpdatePending = true;
      w.spawnTraffic();
    }
    c.frame();
    std::map<TCarBase*, Progress> now;
    for (TCarBase* base : w.cars) {
      const TCar& car = *static_cast<TCar*>(base);
      if (car.mainBody->state == 1 || dBodyGetRotation(car.chassisBody)[10] < 0.5) continue;
      const glm::vec3 p = carAt(car);
      auto it = cars.find(base);
      Progress g = it != cars.end() ? it->second : (++everSeen, countedHeld.erase(base), Progress{p, c.time});
      if (glm::distance(p, g.at) > kMoved) g = {p, c.time};
      const double held = c.time - g.since;
      if (held > kHeld && countedHeld.insert(base).second) ++everHeld;
      if (held > longest.seconds) longest = {held, g.at, g.since};
      now.emplace(base, g);
    }
    cars.swap(now);
  }

  ASSERT_GE(everSeen, 8) << "traffic at the spawn points";
  ASSERT_GE(cars.size(), 4u) << "computer cars still on the road at the end";
  std::printf(
      "%d computer cars, %d held for more than %.0f s at some time; the longest hold %.0f s at (%d, %d) from %.0f s\n",
      everSeen, everHeld, kHeld, longest.seconds, int(longest.at.x), int(longest.at.y), longest.since);
  // A car pushing on with its nose in a wall while it faces its waypoint
  // used to stay there for good: most cars of the city ended so within minutes.
  EXPECT_LT(longest.seconds, kMostHeld) << "held at (" << longest.at.x << ", " << longest.at.y << ") from "
                                        << longest.since << " s";
}

}  // namespace
