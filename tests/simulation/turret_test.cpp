// Gate turrets: made by an armed gate's activation, aiming at the player and
// firing while the fire button is held, shots in world axes on turned gates,
// and freed with their gate and with the level.

#include <gtest/gtest.h>

#include <cmath>

#include "common/random.h"
#include "sim_fixture.h"
#include "simulation/city_block.h"
#include "simulation/projectiles.h"
#include "simulation/turret.h"

namespace {

using simtest::CityFixture;
using simtest::TestForm;

// A flat 4 x 4 city with one gate at game cell (1, 1), centred on (15, 15).
class Turrets : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.folder = simtest::freshFolder("turrets");
    fx.n = 3;
    form.cityName = fx.city;
    form.citySize = fx.n;
    form.difficulty = 0.5f;  // every gate armed
    form.AddProxyMaster("turret", "turretMAT", form.GLMatLib);
    placePlayer({15, 40, 1});
  }
  void build(float orientation = 0) {
    fx.cells = {{1, 2, "Gate", orientation, false}};
    fx.write();
    RandomSeed(7);
    ODEWorld = new TODE();
    ODEWorld->buildCity(fx.n);
  }
  void placePlayer(const glm::vec3& p) { form.GLDCcam->Position = p; }
  void recheck() {
    form.blockUpdatePending = true;
    ODEWorld->step(1.0 / 90);
  }
  void frame() { form.scene.Progress(0.025, time += 0.025); }
  TCityBlock& gate() { return *ODEWorld->cityBlocks.at(0); }
  TTurret& turret() {
    EXPECT_NE(gate().turret, nullptr);
    return *gate().turret;
  }
  // The aim that a turret at the gate must take toward a point, in world axes.
  glm::vec3 aimAt(const glm::vec3& target) { return glm::normalize(target - turret().AbsolutePosition()); }
  static glm::vec3 velocity(dBodyID body) {
    const dReal* v = dBodyGetLinearVel(body);
    return glm::vec3(v[0], v[1], v[2]);
  }
  static glm::vec3 position(dBodyID body) {
    const dReal* p = dBodyGetPosition(body);
    return glm::vec3(p[0], p[1], p[2]);
  }
  CityFixture fx;
  TestForm form;
  double time = 0;
};

void expectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(Turrets, AnArmedGateGetsATurretOnTopAndAnUnarmedOneNone) {
  for (bool highPoly : {true, false}) {
    SCOPED_TRACE(highPoly);
    form.highPoly = highPoly;
    build();
    ASSERT_TRUE(gate().active);
    ASSERT_TRUE(gate().armed);
    TTurret& t = turret();
    EXPECT_EQ(t.Parent(), highPoly ? static_cast<TGLBaseSceneObject*>(gate().highProxy) : gate().lowModel);
    EXPECT_EQ(t.MasterObject(), form.GLDCproxyMasters->FindChild("turret"));
    expectNear(t.Position, {0, 0, 13});
    expectNear(t.Direction, {0, 1, 0});
    expectNear(t.Up, {0, 0, 1});
    EXPECT_LE(t.weaponKind, 1);
    ASSERT_NE(t.muzzle, nullptr);
    EXPECT_EQ(t.muzzle->Parent(), &t);
    expectNear(t.muzzle->Position, {0, 0, 2});
    ODEWorld->freeWorld();
  }
  form.difficulty = 0;
  build();
  ASSERT_TRUE(gate().active);
  EXPECT_FALSE(gate().armed);
  EXPECT_EQ(gate().turret, nullptr);
}

TEST_F(Turrets, AGateFarFromThePlayerHasNoTurretAndANewOneOnItsReturn) {
  build();
  ASSERT_NE(gate().turret, nullptr);
  turret().fireTimer = 5;
  placePlayer({15, 15 + 60, 1});
  recheck();
  EXPECT_FALSE(gate().active);
  EXPECT_EQ(gate().turret, nullptr);
  form.leftButtonDown = true;
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_TRUE(ODEWorld->bullets.empty());
  EXPECT_TRUE(ODEWorld->rockets.empty());

  // Back in range: a fresh turret with a newly drawn weapon.
  int kinds[2] = {0, 0};
  for (int round = 0; round < 16; ++round) {
    placePlayer({15, 40, 1});
    recheck();
    ASSERT_NE(gate().turret, nullptr);
    EXPECT_EQ(turret().fireTimer, 0);
    ++kinds[turret().weaponKind];
    placePlayer({15, 15 + 60, 1});
    recheck();
  }
  EXPECT_GT(kinds[0], 0);
  EXPECT_GT(kinds[1], 0);
}

TEST_F(Turrets, TheTurretAimsAndFiresOnlyWhileTheButtonIsHeldAtItsRate) {
  struct Case {
    std::uint8_t kind;
    int shortestGap, longestGap;  // frames of 0.025 s between shots
  } cases[] = {{TTurret::kMachineGun, 8, 9}, {TTurret::kRocketLauncher, 40, 41}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    build();
    const glm::vec3 player(35, 38, 1);
    placePlayer(player);
    turret().weaponKind = c.kind;
    turret().fireTimer = 0;  // the level build's loading frames have run it
    auto shots = [&] { return c.kind == TTurret::kMachineGun ? ODEWorld->bullets.size() : ODEWorld->rockets.size(); };

    // Button up: the timer runs, the turret neither turns nor fires.
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(shots(), 0u);
    expectNear(turret().Direction, {0, 1, 0});
    EXPECT_NEAR(turret().fireTimer, 1.5f, 1e-4f);

    // Held: the first shot comes at once, the next ones at the weapon's interval.
    form.leftButtonDown = true;
    std::vector<int> shotFrames;
    for (int i = 0; i < 200; ++i) {
      const size_t before = shots();
      frame();
      if (shots() > before) shotFrames.push_back(i);
      EXPECT_LE(shots(), before + 1);
    }
    ASSERT_GE(shotFrames.size(), 4u);
    EXPECT_EQ(shotFrames[0], 0);
    for (size_t i = 1; i < shotFrames.size(); ++i) {
      EXPECT_GE(shotFrames[i] - shotFrames[i - 1], c.shortestGap);
      EXPECT_LE(shotFrames[i] - shotFrames[i - 1], c.longestGap);
    }
    const glm::vec3 target = c.kind == TTurret::kMachineGun ? player : player + glm::vec3(0, 0, 15);
    expectNear(turret().AbsoluteDirection(), aimAt(target));

    // Released: no more shots.
    form.leftButtonDown = false;
    const size_t fired = shots();
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(shots(), fired);
    ODEWorld->freeWorld();
  }
}

TEST_F(Turrets, ShotsLeaveTheMuzzleInWorldAxesOnATurnedGate) {
  const glm::vec3 player(40, 30, 1);
  for (float orientation : {0.0f, 90.0f, 180.0f, 270.0f, -1.0f}) {
    for (std::uint8_t kind : {TTurret::kMachineGun, TTurret::kRocketLauncher}) {
      SCOPED_TRACE(testing::Message() << orientation << " kind " << int(kind));
      placePlayer(player);
      build(orientation);
      turret().weaponKind = kind;
      turret().fireTimer = 5;
      form.leftButtonDown = true;
      frame();
      const glm::vec3 aim = aimAt(kind == TTurret::kMachineGun ? player : player + glm::vec3(0, 0, 15));
      const glm::vec3 muzzle = turret().AbsolutePosition() + 2.0f * aim;
      if (kind == TTurret::kMachineGun) {
        ASSERT_EQ(ODEWorld->bullets.size(), 1u);
        auto* b = dynamic_cast<TBullet*>(ODEWorld->bullets[0]);
        ASSERT_NE(b, nullptr);
        expectNear(glm::normalize(velocity(b->odeBody)), aim);
        expectNear(position(b->odeBody), muzzle, 1e-3f);
      } else {
        ASSERT_EQ(ODEWorld->rockets.size(), 1u);
        auto* r = dynamic_cast<TRocket*>(ODEWorld->rockets[0]);
        ASSERT_NE(r, nullptr);
        expectNear(glm::normalize(velocity(r->odeBody)), aim);
        expectNear(position(r->odeBody), muzzle, 1e-3f);
        EXPECT_TRUE(r->homing);
      }
      form.leftButtonDown = false;
      ODEWorld->freeWorld();
    }
  }
}

TEST_F(Turrets, ASteepBarrelIsLevelledForOneFrameBeforeItAimsAgain) {
  // The player almost under the turret: the aim points far below the steepest slope.
  const glm::vec3 player(16, 17, 0);
  placePlayer(player);
  build(90);
  turret().weaponKind = TTurret::kMachineGun;
  turret().fireTimer = 5;
  form.leftButtonDown = true;
  frame();
  ASSERT_EQ(ODEWorld->bullets.size(), 1u);
  const glm::vec3 aim = aimAt(player);
  ASSERT_LT(aim.z, -0.9f);
  expectNear(turret().AbsoluteDirection(), aim);

  turret().fireTimer = 5;
  frame();  // correction only: no turn toward the player, no shot
  EXPECT_EQ(ODEWorld->bullets.size(), 1u);
  const glm::vec3 levelled = turret().AbsoluteDirection();
  EXPECT_NEAR(levelled.z, -0.6f, 1e-4f);
  // Same heading as the aim.
  EXPECT_NEAR(std::atan2(levelled.y, levelled.x), std::atan2(aim.y, aim.x), 1e-4f);

  frame();  // aims and fires again
  EXPECT_EQ(ODEWorld->bullets.size(), 2u);
  expectNear(turret().AbsoluteDirection(), aim);
}

TEST_F(Turrets, TurretsGoWithTheLevel) {
  fx.cells = {{1, 2, "Gate", 90, false}, {2, 2, "Gate", 0, false}, {1, 1, "Gate", 180, false}};
  fx.write();
  placePlayer({20, 20, 1});
  ODEWorld = new TODE();
  ODEWorld->buildCity(fx.n);
  int turrets = 0;
  for (TCityBlock* b : ODEWorld->cityBlocks) turrets += b->turret != nullptr;
  EXPECT_EQ(turrets, 3);
  form.leftButtonDown = true;
  for (int i = 0; i < 50; ++i) {
    frame();
    ODEWorld->step(1.0 / 90);
  }
  EXPECT_FALSE(ODEWorld->bullets.empty() && ODEWorld->rockets.empty());
  ODEWorld->freeWorld();
  EXPECT_EQ(ODEWorld, nullptr);
  EXPECT_EQ(form.GLDCworld->Count(), 0);
  for (int i = 0; i < 5; ++i) frame();  // nothing of the level is left to progress
}

}  // namespace
