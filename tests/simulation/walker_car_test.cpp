// A walker on a generated city's road, run into by the player's car.

#include <gtest/gtest.h>

#include "car_fixture.h"
#include "simulation/ragdoll.h"
#include "simulation/walker.h"

namespace {

using cartest::CityWorld;

TEST(WalkerAndCar, ACarRunningIntoAWalkerKnocksItOver) {
  if (!cartest::haveProgramData()) GTEST_SKIP() << "no car data in the program folder";
  CityWorld city;
  const glm::vec3 road = city.straightRoad(5);
  city.form.camera->Position = road + glm::vec3(-3, 0, 2);
  city.world().addCar("driving", "buggy", road.x, road.y, -100, 1.0f, 0, "machinegun");
  city.frames(80);  // the car settles
  TWalker* walker = city.world().addWalker(road.x + 10, road.y);
  walker->SetRollAngle(90);  // walks toward the car, along -x
  city.hold(0);
  int frames = 0;
  while (!city.world().walkers.empty() && frames < 400) city.frame(), ++frames;
  EXPECT_TRUE(city.world().walkers.empty()) << "the car passed through it";
  ASSERT_EQ(city.world().pedestrians.size(), 1u);
  auto* ragdoll = static_cast<TPedestrian*>(city.world().pedestrians[0]);
  const dReal* torso = dBodyGetPosition(ragdoll->bodies[TPedestrian::torso]);
  EXPECT_NEAR(torso[1], road.y, 1.0) << "where it walked";
  EXPECT_GT(torso[0], road.x + 2);
}

}  // namespace
