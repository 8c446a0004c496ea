// Projectiles against cars and the ground: a bullet ends at its first
// contact and takes half a point from the struck part, a mortar round
// explodes at once on a car, a rocket lives 5 s at most, a casing 2 s.

#include <gtest/gtest.h>

#include <cmath>

#include "car_fixture.h"
#include "simulation/projectiles.h"

namespace {

using cartest::CityWorld;

class Projectiles : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!cartest::haveProgramData()) GTEST_SKIP() << "no car data in the program folder";
    city = std::make_unique<CityWorld>();
    road = city->straightRoad(3);
    city->form.camera->Position = road + glm::vec3(-3, 0, 2);
    target = city->world().addCar("friendly", "tractor", road.x, road.y, -100, 0, 0, "machinegun");
    city->frames(80);
  }
  float totalHealth() const {
    float sum = 0;
    for (float h : target->mainBody->health) sum += h;
    return sum;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) city->world().step(1.0 / 90);
  }
  std::unique_ptr<CityWorld> city;
  glm::vec3 road;
  TCar* target = nullptr;
};

TEST_F(Projectiles, BulletHitTakesHalfAPointPerContactAndEnds) {
  TODE& w = city->world();
  const glm::vec3 chassis(dBodyGetPosition(target->chassisBody)[0], dBodyGetPosition(target->chassisBody)[1],
                          dBodyGetPosition(target->chassisBody)[2]);
  const float before = target->mainBody->health[0];
  w.fireBullet(chassis + glm::vec3(0, 0, 3), {0, 0, -1});
  ASSERT_EQ(w.bullets.size(), 1u);
  EXPECT_EQ(city->form.sounds.back().name, "machinegun.wav");
  for (int i = 0; i < 60 && !w.bullets.empty(); ++i) steps(1);
  EXPECT_TRUE(w.bullets.empty());
  const float lost = before - target->mainBody->health[0];
  EXPECT_GE(lost, 0.5f);
  EXPECT_LE(lost, 4.0f);
  EXPECT_NEAR(lost / 0.5f, std::round(lost / 0.5f), 1e-3);
  for (int i = 1; i <= 4; ++i)
    EXPECT_FLOAT_EQ(target->mainBody->health[i], target->typeRecord().cWHEEL_HEALTH * 0.3f * 0.15f);
}

TEST_F(Projectiles, MortarRoundExplodesOnItsFirstCarContact) {
  TODE& w = city->world();
  const dReal* c = dBodyGetPosition(target->chassisBody);
  const float before = totalHealth();
  w.fireMortar(glm::vec3(c[0], c[1], c[2] + 2), {0, 0, -1});
  for (int i = 0; i < 200 && !w.mortars.empty(); ++i) steps(1);
  EXPECT_TRUE(w.mortars.empty());
  const float lost = before - totalHealth();
  EXPECT_GE(lost, 5.999f);
  EXPECT_NEAR(lost / 6, std::round(lost / 6), 1e-3) << "six points per contact point with a car part";
}

TEST_F(Projectiles, RocketAndCasingLiveTheirTime) {
  TODE& w = city->world();
  // Fired straight up at a target far overhead, the rocket touches nothing.
  city->form.GLDCRocketTarg->Position.setPoint(road.x, road.y, 500);
  w.fireRocket(road + glm::vec3(0, 0, 8), {0, 0, 1}, false);
  w.ejectShell(road + glm::vec3(3, 0, 20), {0, 0, 0.5f}, 0.05f);
  ASSERT_EQ(w.rockets.size(), 1u);
  ASSERT_EQ(w.shells.size(), 1u);
  steps(178);
  EXPECT_EQ(w.shells.size(), 1u);
  steps(4);
  EXPECT_TRUE(w.shells.empty()) << "a casing lives just over 2 s";
  steps(444 - 182);
  EXPECT_EQ(w.rockets.size(), 1u);
  steps(10);
  EXPECT_TRUE(w.rockets.empty()) << "a rocket lives 5 s at most";
}

}  // namespace
