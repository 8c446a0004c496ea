// The boss of the rebel headquarters: built with the level, walking toward
// the player, firing within range, taking hits, dying into a ragdoll that
// starts the campaign's end, and freed with the level.

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "sim_fixture.h"
#include "simulation/boss.h"
#include "simulation/ragdoll.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 0.025;
const fs::path kDistData = fs::path(TARVEX_DIST_DIR) / "data";
const glm::vec3 kBossStart(180, 160, 0);

class BossLevel : public ::testing::Test {
 protected:
  // A flat empty city with the given landmark, large enough that the boss
  // stands inside its boundary planes.
  void build(const std::string& landmark) {
    dRandSetSeed(1);
    fs::current_path(fs::temp_directory_path());
    fx.folder = simtest::freshFolder("boss");
    fx.n = 31;  // as the generator writes the rebels' headquarters
    fx.general = {{"Landmark name", landmark}};
    fx.write();
    for (const char* file : {"boss.smd", "bosswalk.smd", "bossfire.smd", "bossTaunt.smd"})
      fs::copy_file(kDistData / file, fx.folder / "data" / file, fs::copy_options::overwrite_existing);
    form.cityName = fx.city;
    form.citySize = fx.n;
    form.highPoly = false;
    placePlayer(-500, -500);
    ODEWorld = new TODE();
    ODEWorld->buildCity(fx.n);
    form.gameRunning = true;
  }
  void TearDown() override {
    if (ODEWorld) ODEWorld->freeWorld();
    EXPECT_FALSE(bossActive);
    EXPECT_EQ(boss, nullptr);
  }
  void placePlayer(float x, float y) { form.GLDCcam->Position.setPoint(x, y, 0); }
  // The player `distance` south of the boss's current place.
  void playerAt(float distance) {
    const glm::vec3 p = theBoss()->Position;
    placePlayer(p.x, p.y - distance);
  }
  void progressScene() {
    time += kFrame;
    form.scene.Progress(kFrame, time);
  }
  void stepPhysics() {
    accumulator += kFrame;
    const double h = 1.0 / form.physicsRate;
    while (accumulator >= h) {
      accumulator -= h;
      ODEWorld->step(h, 0);
    }
  }
  TBOSS* theBoss() const { return dynamic_cast<TBOSS*>(boss); }
  float health() const { return theBoss()->actor->TagFloat; }
  std::size_t shots() const { return ODEWorld->bullets.size(); }

  simtest::CityFixture fx;
  simtest::TestForm form;
  double accumulator = 0, time = 0;
};

TEST_F(BossLevel, RebelHeadquartersGetTheBossStandingAtItsPlace) {
  build("RebelHQ");
  ASSERT_TRUE(bossActive);
  TBOSS* b = theBoss();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Parent(), form.GLDCworld);
  EXPECT_EQ(b->Position.asVector(), kBossStart);
  EXPECT_EQ(b->actor->Tag, kindBoss);
  EXPECT_EQ(health(), 500);
  EXPECT_EQ(b->actor->Animations.size(), 4u);
  EXPECT_EQ(b->actor->CurrentAnimation(), TBOSS::animTaunt);
  EXPECT_EQ(b->animState, "bosstaunt");
  EXPECT_EQ(dGeomGetData(b->odeGeom), static_cast<void*>(static_cast<TGLBaseSceneObject*>(b->actor)));
  dVector3 sides;
  dGeomBoxGetLengths(b->odeGeom, sides);
  EXPECT_EQ(glm::vec3(sides[0], sides[1], sides[2]), glm::vec3(5, 5, 2));
  const dReal* at = dBodyGetPosition(b->odeBody);
  EXPECT_EQ(glm::vec3(at[0], at[1], at[2]), kBossStart + glm::vec3(0, 0, 6)) << "hittable from 5 to 7";
  EXPECT_FLOAT_EQ(b->gun2->TagFloat, 0.1f);
  // The gun sits ahead of the robot and high up: the actor's y is the boss's facing, z is up.
  const glm::vec3 gun = b->gun1->AbsolutePosition() - b->AbsolutePosition();
  EXPECT_NEAR(glm::length(gun), glm::length(glm::vec3(2.655f, 4.246f, 5.704f)), 1e-3f);
}

TEST_F(BossLevel, ACarAtGroundLevelPassesUnderTheBox) {
  build("RebelHQ");
  form.cinematicPlaying = true;  // it stands still
  progressScene();
  struct Case {
    float z;  // centre of a car-sized box under the boss
    bool touches;
  };
  for (const Case c : {Case{1.0f, false}, Case{3.5f, false}, Case{5.5f, true}}) {
    SCOPED_TRACE(c.z);
    dGeomID car = dCreateBox(nullptr, 4, 2, 2);
    dGeomSetPosition(car, kBossStart.x, kBossStart.y, c.z);
    dContactGeom contact[8];
    EXPECT_EQ(dCollide(theBoss()->odeGeom, car, 8, contact, sizeof(dContactGeom)) > 0, c.touches);
    dGeomDestroy(car);
  }
}

TEST_F(BossLevel, OtherLandmarksHaveNoBoss) {
  for (const char* landmark : {"Garage", "Rebel", ""}) {
    SCOPED_TRACE(landmark);
    build(landmark);
    EXPECT_FALSE(bossActive);
    EXPECT_EQ(boss, nullptr);
    ODEWorld->freeWorld();
  }
}

TEST_F(BossLevel, FarPlayerIsWalkedTowardWithoutShots) {
  build("RebelHQ");
  placePlayer(180, 60);
  for (int i = 0; i < 40; ++i) progressScene();
  TBOSS* b = theBoss();
  EXPECT_EQ(b->animState, "bosswalk");
  EXPECT_EQ(b->actor->CurrentAnimation(), TBOSS::animWalk);
  EXPECT_NEAR(b->Position.X(), 180, 1e-3f);
  EXPECT_NEAR(b->Position.Y(), 160 - 40 * 5 * kFrame, 1e-3f) << "5 units a second toward the player";
  EXPECT_EQ(shots(), 0u);
  EXPECT_TRUE(ODEWorld->rockets.empty());
  EXPECT_TRUE(ODEWorld->mortars.empty());
  EXPECT_EQ(b->gun1->TagFloat, 0) << "the weapons wait while it walks";
  const dReal* at = dBodyGetPosition(b->odeBody);
  EXPECT_NEAR(at[1], b->Position.Y(), 0.2) << "the body goes along";
}

TEST_F(BossLevel, FiresFromJustInsideTheRange) {
  struct Case {
    float distance;
    const char* state;
  };
  for (const Case c : {Case{39.9f, "bossfire"}, Case{40.0f, "bosswalk"}}) {
    SCOPED_TRACE(c.distance);
    build("RebelHQ");
    playerAt(c.distance);
    progressScene();
    EXPECT_EQ(theBoss()->animState, c.state);
    ODEWorld->freeWorld();
  }
}

TEST_F(BossLevel, NearPlayerDrawsAllWeaponsAtTheirRates) {
  build("RebelHQ");
  playerAt(30);
  std::vector<int> shotFrames;
  for (int frame = 1; frame <= 100; ++frame) {
    const std::size_t before = shots();
    progressScene();
    for (std::size_t i = before; i < shots(); ++i) shotFrames.push_back(frame);
  }
  TBOSS* b = theBoss();
  EXPECT_EQ(b->animState, "bossfire");
  EXPECT_EQ(b->actor->CurrentAnimation(), TBOSS::animTaunt) << "the taunt plays until the first walk";
  // Each gun every 8 or 9 frames, the second 4 frames ahead of the first.
  ASSERT_GE(shotFrames.size(), 20u);
  EXPECT_LE(shotFrames.size(), 26u);
  EXPECT_GE(shotFrames[0], 4);
  EXPECT_LE(shotFrames[0], 5);
  for (std::size_t i = 1; i < shotFrames.size(); ++i) {
    const int gap = shotFrames[i] - shotFrames[i - 1];
    EXPECT_GE(gap, 4) << "shot " << i;
    EXPECT_LE(gap, 5) << "shot " << i;
  }
  EXPECT_EQ(ODEWorld->rockets.size(), 2u) << "a rocket a second";
  EXPECT_EQ(ODEWorld->mortars.size(), 1u) << "a mortar round every two seconds";
  // It faces the player.
  const glm::vec3 facing = b->AbsoluteDirection();
  EXPECT_NEAR(facing.y, -1, 1e-3f);
  EXPECT_NEAR(b->Position.Y(), 160, 1e-4f) << "it stands while it fights";
}

TEST_F(BossLevel, FireAnimationShowsOnlyAfterAWalk) {
  build("RebelHQ");
  playerAt(50);
  progressScene();
  ASSERT_EQ(theBoss()->actor->CurrentAnimation(), TBOSS::animWalk);
  playerAt(20);
  progressScene();
  EXPECT_EQ(theBoss()->animState, "bossfire");
  EXPECT_EQ(theBoss()->actor->CurrentAnimation(), TBOSS::animFire);
}

TEST_F(BossLevel, BulletsHitTheBoxAndLowerTheHealth) {
  build("RebelHQ");
  form.cinematicPlaying = true;  // it stands still
  ODEWorld->fireBullet(kBossStart + glm::vec3(0, -8, 6), glm::vec3(0, 1, 0));
  for (int i = 0; i < 20 && health() == 500; ++i) {
    progressScene();
    stepPhysics();
  }
  EXPECT_LT(health(), 500);
  EXPECT_EQ(std::fmod(500 - health(), 0.5f), 0) << "0.5 per contact point";
}

TEST_F(BossLevel, HealthBelowZeroLeavesABigRagdollAndStartsTheEnd) {
  build("RebelHQ");
  EXPECT_EQ(campaignEndCountdown, 100);
  theBoss()->actor->TagFloat = 0;
  progressScene();
  ASSERT_TRUE(bossActive) << "at 0 it still stands";
  theBoss()->actor->TagFloat = -0.5f;
  const std::size_t ragdolls = ODEWorld->pedestrians.size();
  progressScene();
  EXPECT_FALSE(bossActive);
  EXPECT_EQ(boss, nullptr);
  EXPECT_EQ(campaignEndCountdown, 19);
  ASSERT_EQ(ODEWorld->pedestrians.size(), ragdolls + 1);
  const auto* ragdoll = dynamic_cast<TPedestrian*>(ODEWorld->pedestrians.back());
  ASSERT_NE(ragdoll, nullptr);
  EXPECT_EQ(ragdoll->scale, 10);
  // The level's boss loaded the masters of its ragdoll's parts.
  EXPECT_NE(form.matLib.LibMaterialByName("bossMAT"), nullptr);
  const char* const parts[] = {"BOSShead", "BOSStorso", "BOSSarm", "BOSSarm", "BOSSleg", "BOSSleg"};
  for (int i = 0; i < TPedestrian::partCount; ++i) {
    ASSERT_NE(ragdoll->proxies[i]->MasterObject(), nullptr) << i;
    EXPECT_EQ(ragdoll->proxies[i]->MasterObject()->Name, parts[i]);
  }
  for (int i = 0; i < 10; ++i) {
    progressScene();
    stepPhysics();
  }
  for (int i = 0; i < form.GLDCworld->Count(); ++i)
    EXPECT_EQ(dynamic_cast<TBOSS*>(form.GLDCworld->Children(i)), nullptr) << "the boss left the scene";
}

TEST_F(BossLevel, CinematicHoldsFireAndDeathAndFacesTheOrigin) {
  build("RebelHQ");
  playerAt(20);
  theBoss()->actor->TagFloat = -1;
  form.cinematicPlaying = true;
  for (int i = 0; i < 20; ++i) progressScene();
  ASSERT_TRUE(bossActive);
  EXPECT_EQ(shots(), 0u);
  EXPECT_EQ(theBoss()->animState, "bosstaunt");
  const glm::vec3 toOrigin = glm::normalize(-kBossStart);
  EXPECT_NEAR(glm::dot(theBoss()->AbsoluteDirection(), toOrigin), 1, 1e-4f);
  form.cinematicPlaying = false;
  progressScene();
  EXPECT_FALSE(bossActive);
  EXPECT_EQ(campaignEndCountdown, 19);
}

TEST_F(BossLevel, FreeingTheLevelWithTheBossAliveIsClean) {
  build("RebelHQ");
  playerAt(20);
  for (int i = 0; i < 30; ++i) {
    progressScene();
    stepPhysics();
  }
  ASSERT_TRUE(bossActive);
  ODEWorld->freeWorld();
  EXPECT_FALSE(bossActive);
  EXPECT_EQ(boss, nullptr);
  EXPECT_EQ(form.GLDCworld->Count(), 0);
  // A new level after it builds a new boss.
  build("RebelHQ");
  EXPECT_TRUE(bossActive);
}

}  // namespace
