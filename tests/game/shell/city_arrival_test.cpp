// Entering a campaign city on hilly ground, headless: wherever the player
// arrives, the car starts above the ground and the floor of the place and
// comes to rest upright on its four wheels, not with them under the ground,
// hanging in the air or on its side.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/profile_file.h"
#include "common/random.h"
#include "headless_host.h"
#include "simulation/city_block.h"
#include "simulation/ode_world.h"

namespace {

void nearestHit(void* data, dGeomID a, dGeomID b) {
  if (dGeomIsSpace(a) || dGeomIsSpace(b)) {
    dSpaceCollide2(a, b, data, nearestHit);
    return;
  }
  dContactGeom hit;
  if (dCollide(a, b, 1, &hit, sizeof(hit)) > 0)
    *static_cast<dReal*>(data) = std::min(*static_cast<dReal*>(data), hit.depth);
}

// The height of the first surface of the shapes that never move (ground,
// floors, slabs) straight below `at`.
float surfaceBelow(const TODE& world, const dReal* at) {
  constexpr dReal kDown = 50;
  dGeomID ray = dCreateRay(nullptr, kDown);
  dGeomRaySet(ray, at[0], at[1], at[2], 0, 0, -1);
  dReal nearest = kDown;
  dSpaceCollide2(ray, reinterpret_cast<dGeomID>(world.staticSpace), &nearest, nearestHit);
  dGeomDestroy(ray);
  return float(at[2] - nearest);
}

class CityArrival : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.form->FormCreate()) << s.host.errors.at(0);
    s.skipCinematic();
    // Start-up seeds from the clock.
    RandomSeed(seed());
    dRandSetSeed(seed());
  }
  void TearDown() override {
    if (ODEWorld) ODEWorld->freeWorld();
  }
  game::TFormMain& f() const { return *s.form; }
  // The height a landmark's block stands at (its floor lies just above), or
  // none: the lowest a car may rest at.
  float floorOf(const std::string& landmark) const {
    for (const TCityBlock* block : ODEWorld->cityBlocks)
      if (block->structure == landmark) return block->lowModel->Position.Z();
    return -1e9f;
  }
  static unsigned seed() {
    const char* s = std::getenv("ARRIVAL_SEED");
    return s ? unsigned(std::atoi(s)) : 2027;
  }
  shelltest::Shell s{shelltest::campaignProgramFolder("city-arrival")};
};

TEST_F(CityArrival, TheCarStandsOnItsWheelsAtEveryArrival) {
  struct Case {
    std::string city;
    std::string entry;
    std::string landmark;  // the block whose floor the car arrives on, or ""
  };
  // Maginus has its garage on raised ground and the terminals NW and SE.
  // Then every shop of the bundled campaign: the car shops, forts, labs and
  // parkings entered at "Carshop", the gun shops as another landmark.
  std::vector<Case> cases = {{"Maginus", "Garage", "Garage"}, {"Maginus", "NW", ""}, {"Maginus", "SE", ""}};
  for (const auto& e : std::filesystem::directory_iterator("atlas")) {
    if (e.path().extension() != ".ini") continue;
    const common::ProfileFile city(e.path());
    if (city.readInteger("General", "Landmark", 0) == 0) continue;  // a name but no landmark placed
    const std::string landmark = city.readString("General", "Landmark name", "");
    std::string entry = landmark;
    if (landmark == "Fort" || landmark == "Lab" || landmark == "Parking") entry = "Carshop";
    if (entry == "Carshop" || entry == "Gunshop") cases.push_back({e.path().stem().string(), entry, landmark});
  }
  ASSERT_GE(cases.size(), 15u) << "the bundled campaign's landmarks";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.city + " at " + c.entry);
    f().objectives.clear();  // no task notice pauses the level
    f().cityName = c.city;
    f().enterCity(c.entry, "buggy", "machinegun", 0, 0, -100);
    ASSERT_NE(ODEWorld, nullptr) << (s.host.errors.empty() ? "" : s.host.errors[0]);
    s.skipCinematics();
    ASSERT_TRUE(f().gameRunning);
    ASSERT_FALSE(ODEWorld->cars.empty());
    // No traffic: a car spawned by the start could knock this one about.
    for (TSpawnPoint& p : ODEWorld->spawnPoints) p.spawned = true;
    s.run(3);
    ASSERT_EQ(ODEWorld->cars.size(), 1u) << "traffic came";
    const TCarBase* car = ODEWorld->cars[0];
    const float floor = c.landmark.empty() ? -1e9f : floorOf(c.landmark);
    const float radius = f().carSpecs[f().carNameToIndex("buggy")].cRADIUS;
    const dReal* chassis = dBodyGetPosition(car->partBody(0));
    for (int part = 0; part <= 4; ++part) {
      const dReal* at = dBodyGetPosition(car->partBody(part));
      const float ground = ODEWorld->groundHeight(float(at[0]), float(at[1]));
      EXPECT_GT(at[2], ground) << "part " << part << " under the ground";
      // The ground of the cell may lie a little under the landmark's base.
      EXPECT_GT(at[2], floor - 0.5f) << "part " << part << " under the floor of the " << c.landmark;
      if (part == 0) continue;
      // Each wheel under the chassis, resting on the ground or the floor.
      EXPECT_LT(at[2], chassis[2]) << "wheel " << part << " above the chassis";
      EXPECT_LT(at[2] - surfaceBelow(*ODEWorld, at), radius + 0.3f) << "wheel " << part << " off the ground";
    }
    // Upright: the chassis' up axis within about 25 degrees of vertical, and
    // at rest rather than tumbling.
    EXPECT_GT(dBodyGetRotation(car->partBody(0))[10], 0.9) << "the chassis is tipped or on its side";
    const dReal* v = dBodyGetLinearVel(car->partBody(0));
    EXPECT_LT(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]), 0.5) << "still moving after 3 s";
    ODEWorld->freeWorld();
  }
}

}  // namespace
