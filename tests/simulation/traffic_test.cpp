// Traffic: cars appear at the spawn points within the view distance of the
// game camera, one object per call, and traffic beyond it is dropped.

#include <gtest/gtest.h>

#include <cmath>

#include "car_fixture.h"
#include "common/random.h"

namespace {

using cartest::CityWorld;

class Traffic : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!cartest::haveProgramData()) GTEST_SKIP() << "no car data in the program folder";
    city = std::make_unique<CityWorld>(15);
    ASSERT_GT(city->world().spawnPoints.size(), 4u);
    RandomSeed(3);
  }
  void cameraAt(const glm::vec3& p) { city->form.camera->Position = p + glm::vec3(0, 0, 3); }
  std::unique_ptr<CityWorld> city;
};

TEST_F(Traffic, SpawnsWithinViewDistanceOncePerPoint) {
  CityWorld& c = *city;
  TODE& w = c.world();
  const glm::vec3 centre(w.spawnPoints[1].position);
  cameraAt(centre);
  std::vector<size_t> inView;
  for (size_t i = 1; i < w.spawnPoints.size(); ++i)
    if (glm::distance(c.form.camera->AbsolutePosition(), glm::vec3(w.spawnPoints[i].position)) < c.form.viewDistance)
      inView.push_back(i);
  ASSERT_FALSE(inView.empty());

  // Each call takes the first free point in view, in index order.
  for (size_t k = 0; k < inView.size(); ++k) {
    w.spawnTraffic();
    for (size_t j = 0; j < inView.size(); ++j) EXPECT_EQ(w.spawnPoints[inView[j]].spawned, j <= k);
  }
  EXPECT_FALSE(w.spawnPoints[0].spawned) << "point 0 never spawns";
  const size_t cars = w.cars.size();
  w.spawnTraffic();
  EXPECT_EQ(w.cars.size(), cars) << "every point in view is taken";

  for (TCarBase* base : w.cars) {
    auto* car = static_cast<TCar*>(base);
    const dReal* p = dBodyGetPosition(car->chassisBody);
    bool atPoint = false;
    for (size_t i : inView) {
      const glm::vec4 s = w.spawnPoints[i].position;
      if (p[0] == std::trunc(s.x) && p[1] == std::trunc(s.y)) {
        atPoint = true;
        EXPECT_NEAR(p[2], w.groundHeight(s.x, s.y) + car->typeRecord().cSTARTZ, 1e-4) << "on the ground";
      }
    }
    EXPECT_TRUE(atPoint);
    EXPECT_TRUE(car->mainBody->state == 2 || car->mainBody->state == 3);
  }
}

TEST_F(Traffic, EnemyShareDecidesTheSide) {
  CityWorld& c = *city;
  TODE& w = c.world();
  for (float share : {0.0f, 1.0f}) {
    SCOPED_TRACE(share);
    w.enemyProbability = share;
    for (TSpawnPoint& p : w.spawnPoints) p.spawned = false;
    for (size_t i = 1; i < w.spawnPoints.size() && w.cars.size() < 6; ++i) {
      cameraAt(glm::vec3(w.spawnPoints[i].position));
      w.spawnTraffic();
    }
    ASSERT_FALSE(w.cars.empty());
    for (TCarBase* car : w.cars) EXPECT_EQ(static_cast<TCar*>(car)->mainBody->state, share > 0 ? 3 : 2);
    while (!w.cars.empty()) static_cast<TCar*>(w.cars.back())->destroyCar();
  }
}

TEST_F(Traffic, DroppedBeyondTheViewDistanceAndSpawnedAgainOnReturn) {
  CityWorld& c = *city;
  TODE& w = c.world();
  const glm::vec3 centre(w.spawnPoints[1].position);
  cameraAt(centre);
  for (int i = 0; i < 40 && w.cars.empty(); ++i) {
    for (TSpawnPoint& p : w.spawnPoints) p.spawned = false;
    w.spawnTraffic();
  }
  ASSERT_FALSE(w.cars.empty());
  c.frames(4);
  EXPECT_FALSE(w.cars.empty()) << "in range, traffic stays";

  // Far away: the next step drops every car, the next call frees the points.
  cameraAt(centre + glm::vec3(10 * c.size, 10 * c.size, 0) * 2.0f);
  c.frames(1);
  EXPECT_TRUE(w.cars.empty());
  w.spawnTraffic();
  for (const TSpawnPoint& p : w.spawnPoints) {
    if (glm::distance(c.form.camera->AbsolutePosition(), glm::vec3(p.position)) >= c.form.viewDistance) {
      EXPECT_FALSE(p.spawned);
    }
  }
}

TEST_F(Traffic, TheMixHasCarsWalkersBarriersAndBoxes) {
  CityWorld& c = *city;
  TODE& w = c.world();
  c.form.highPoly = true;  // loose obstacles only with high detail
  int calls = 0;
  for (; calls < 200 && (w.cars.empty() || w.walkers.empty() || w.barriers.empty() || w.boxes.empty()); ++calls) {
    for (TSpawnPoint& p : w.spawnPoints) p.spawned = false;
    cameraAt(glm::vec3(w.spawnPoints[1 + calls % (w.spawnPoints.size() - 1)].position));
    const size_t before = w.cars.size() + w.walkers.size() + w.barriers.size() + w.boxes.size();
    w.spawnTraffic();
    EXPECT_EQ(w.cars.size() + w.walkers.size() + w.barriers.size() + w.boxes.size(), before + 1)
        << "one object per call";
  }
  EXPECT_LT(calls, 200);
  // Without high detail a drawn obstacle takes the point and adds nothing.
  c.form.highPoly = false;
  for (TSpawnPoint& p : w.spawnPoints) p.spawned = false;
  const size_t obstacles = w.barriers.size() + w.boxes.size();
  for (int i = 0; i < 40; ++i) {
    for (TSpawnPoint& p : w.spawnPoints) p.spawned = false;
    w.spawnTraffic();
  }
  EXPECT_EQ(w.barriers.size() + w.boxes.size(), obstacles);
}

TEST_F(Traffic, ShopWeaponShowsTheWeaponOnSaleLyingOnItsSide) {
  CityWorld& c = *city;
  const int before = c.form.GLDCfake->Count();
  for (int index : {1, 7}) {
    SCOPED_TRACE(index);
    shopWeaponIndex = std::int16_t(index);
    c.world().showShopWeapon({30, 40, 2});
    auto* model = static_cast<TGLFreeForm*>(c.form.GLDCfake->Children(c.form.GLDCfake->Count() - 1));
    EXPECT_EQ(model->Position.asVector(), glm::vec3(30, 40, 2));
    EXPECT_EQ(model->Up.asVector(), glm::vec3(1, 0, 0));
    EXPECT_EQ(model->MeshObjects.empty(), index == 7) << "no model for an unknown weapon";
    EXPECT_EQ(model->Material.Texture.Enabled(), index == 1);
  }
  EXPECT_EQ(c.form.GLDCfake->Count(), before + 2);
  shopWeaponIndex = 0;
}

TEST(TrafficHeading, RandomHeadingsAreTheFourStartDirections) {
  simtest::TestForm form;
  ODEWorld = new TODE();
  RandomSeed(9);
  std::set<float> seen;
  for (int i = 0; i < 200; ++i) seen.insert(ODEWorld->randomHeading());
  EXPECT_EQ(seen, (std::set<float>{-1.2566371f, 0, 1.2566371f, 3.1415927f}));
}

}  // namespace
