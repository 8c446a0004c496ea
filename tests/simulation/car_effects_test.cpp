// The effects cars show: a muzzle flash at the machine gun's flash point for
// every shot, a smoke puff where each bullet ends, and an explosion on the
// body of a destroyed car; each goes by itself.

#include <gtest/gtest.h>

#include "car_fixture.h"
#include "simulation/effects.h"

namespace {

using cartest::CityWorld;

template <class T>
int childrenOf(const TGLBaseSceneObject* parent) {
  int n = 0;
  for (int i = 0; i < parent->Count(); ++i) n += dynamic_cast<T*>(parent->Children(i)) != nullptr;
  return n;
}

class CarEffects : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!cartest::haveProgramData()) GTEST_SKIP() << "no car data in the program folder";
    city = std::make_unique<CityWorld>();
    road = city->straightRoad(5);
    city->form.camera->Position = road + glm::vec3(-3, 0, 2);
  }
  std::unique_ptr<CityWorld> city;
  glm::vec3 road;
};

TEST_F(CarEffects, MachineGunShotsFlashAndTheirBulletsLeavePuffs) {
  CityWorld& c = *city;
  // The player's car is what the rebel aims at.
  c.form.health[0] = c.form.carSpecs[0].cHEALTH;
  for (int i = 1; i <= 4; ++i) c.form.health[i] = c.form.carSpecs[0].cWHEEL_HEALTH;
  c.world().addCar("driving", "buggy", road.x, road.y, -100, 1.0f, 0, "machinegun");
  TCar* rebel = c.world().addCar("enemy", "buggy", road.x + 8, road.y, -100, 0, 3.1415927f, "machinegun");
  c.frames(80);
  int flashes = 0;
  const int puffsBefore = childrenOf<TFXsmallSmoke>(c.form.GLDCFX);
  int puffs = 0;
  for (int i = 0; i < 40; ++i) {
    c.form.scene.Progress(0.025, c.time += 0.025);
    rebel->mainBody->keyFire = true;
    for (int k = 0; k < 2; ++k) {
      const size_t flying = c.world().bullets.size();
      const int before = childrenOf<TFXsmallSmoke>(c.form.GLDCFX);
      c.world().step(1.0 / 90);
      if (c.world().bullets.size() > flying) {
        ++flashes;
        EXPECT_EQ(childrenOf<TFXmuzzle>(rebel->flashDummy), 1) << "a flash per shot, the last one gone";
      }
      puffs += std::max(0, childrenOf<TFXsmallSmoke>(c.form.GLDCFX) - before);
    }
  }
  EXPECT_GT(flashes, 2);
  EXPECT_GT(puffs + puffsBefore, 2) << "each spent bullet leaves a puff";
  c.frames(20);
  EXPECT_EQ(childrenOf<TFXmuzzle>(rebel->flashDummy), 0);
  EXPECT_EQ(childrenOf<TFXsmallSmoke>(c.form.GLDCFX), 0) << "puffs go after 0.375 s";
}

TEST_F(CarEffects, DestroyedCarExplodesOnItsBodyOnce) {
  CityWorld& c = *city;
  TCar* other = c.world().addCar("friendly", "buggy", road.x + 10, road.y, -100, 0, 0, "machinegun");
  c.frames(40);
  other->mainBody->health[0] = -1;
  c.frames(1);
  ASSERT_EQ(childrenOf<TFXboom>(other->mainBody), 1);
  c.frames(10);
  EXPECT_EQ(childrenOf<TFXboom>(other->mainBody), 1) << "still playing, and only one";
  c.frames(25);
  EXPECT_EQ(childrenOf<TFXboom>(other->mainBody), 0) << "gone after its 0.75 s";
}

}  // namespace
