// Entering a campaign city on hilly ground, headless: wherever the player
// arrives, the car starts above the ground and the floor of the place, so
// that it stands on its wheels rather than with them under the ground.

#include <gtest/gtest.h>

#include <string>

#include "headless_host.h"
#include "simulation/city_block.h"
#include "simulation/ode_world.h"

namespace {

class CityArrival : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.form->FormCreate()) << s.host.errors.at(0);
    s.skipCinematic();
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
  shelltest::Shell s{shelltest::campaignProgramFolder("city-arrival")};
};

TEST_F(CityArrival, TheCarStandsOnItsWheelsAtEveryArrival) {
  struct Case {
    const char* city;
    const char* entry;
    const char* landmark;  // the block whose floor the car arrives on, or ""
  };
  // Maginus has its garage on raised ground and the terminals NW and SE;
  // Letronne's gun shop is reached as "another landmark", Gagarin has the car shop.
  const Case cases[] = {{"Maginus", "Garage", "Garage"},
                        {"Maginus", "NW", ""},
                        {"Maginus", "SE", ""},
                        {"Letronne", "Gunshop", "Gunshop"},
                        {"Gagarin", "Carshop", "Carshop"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.city) + " at " + c.entry);
    f().objectives.clear();  // no task notice pauses the level
    f().cityName = c.city;
    f().enterCity(c.entry, "buggy", "machinegun", 0, 0, -100);
    ASSERT_NE(ODEWorld, nullptr) << (s.host.errors.empty() ? "" : s.host.errors[0]);
    s.skipCinematics();
    ASSERT_TRUE(f().gameRunning);
    ASSERT_FALSE(ODEWorld->cars.empty());
    s.run(3);
    const TCarBase* car = ODEWorld->cars[0];
    const float floor = *c.landmark ? floorOf(c.landmark) : -1e9f;
    for (int part = 0; part <= 4; ++part) {
      const dReal* at = dBodyGetPosition(car->partBody(part));
      const float ground = ODEWorld->groundHeight(float(at[0]), float(at[1]));
      EXPECT_GT(at[2], ground) << "part " << part << " under the ground";
      EXPECT_GT(at[2], floor) << "part " << part << " under the floor of the " << c.landmark;
    }
    ODEWorld->freeWorld();
  }
}

}  // namespace
