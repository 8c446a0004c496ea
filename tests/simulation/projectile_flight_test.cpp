// Projectiles on a flat level: what each one costs what it hits, when it
// ends, what it leaves behind, and freeing the level while they fly.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "fx_fixture.h"
#include "simulation/effects.h"
#include "simulation/obstacles.h"
#include "simulation/projectiles.h"

namespace {

using fxtest::FlatWorld;

TBullet* lastBullet(TODE& w) { return static_cast<TBullet*>(w.bullets.back()); }

TEST(Bullet, HitLowersTheTargetsHealthAndEndsInASmokePuffTheSameStep) {
  struct Case {
    const char* what;
    bool car;
    float expected;
  };
  const Case cases[] = {
      {"boss takes 0.5 per contact point with a bullet", false, 499.5f},
      {"car chassis takes 0.5 per contact point", true, 99.5f},
  };
  for (const Case& c : cases) {
    FlatWorld fw;
    TODE& w = *fw.w;
    const glm::vec3 at(100, 100, 5);
    float* health = nullptr;
    if (c.car)
      health = &fw.fakeCar(at)->health[0];
    else
      health = &fw.taggedTarget(at, 0.5f, kindBoss, 500)->TagFloat;
    const int worldObjects = fw.form.GLDCworld->Count();
    w.fireBullet(at + glm::vec3(0, 0, 2.5f), {0, 0, -1});
    ASSERT_EQ(w.bullets.size(), 1u) << c.what;
    TBullet* b = lastBullet(w);
    EXPECT_EQ(b->trail->Tag, kindBullet);
    EXPECT_EQ(b->trail->TagFloat, 0);
    ASSERT_FALSE(fw.form.sounds.empty());
    EXPECT_EQ(fw.form.sounds.back().name, "machinegun.wav");
    EXPECT_EQ(fw.form.sounds.back().object, b->trail);
    EXPECT_FLOAT_EQ(fw.form.sounds.back().volume, 1.0f);
    EXPECT_EQ(fw.form.sounds.back().loops, 1);
    int stepsTaken = 0;
    while (!w.bullets.empty() && stepsTaken < 30) {
      fw.steps(1);
      ++stepsTaken;
      // A bullet with a contact behind it is gone by the end of that step.
      if (!w.bullets.empty()) {
        EXPECT_EQ(lastBullet(w)->trail->TagFloat, 0) << c.what;
      }
    }
    EXPECT_TRUE(w.bullets.empty()) << c.what;
    EXPECT_FLOAT_EQ(*health, c.expected) << c.what;
    EXPECT_EQ(fw.form.GLDCworld->Count(), worldObjects) << c.what << ": trail and tail are freed";
    const auto puffs = fw.effects<TFXsmallSmoke>();
    ASSERT_EQ(puffs.size(), 1u) << c.what;
    EXPECT_LT(glm::distance(puffs[0]->AbsolutePosition(), at), 1.5f) << c.what << ": the puff is where it hit";
    EXPECT_EQ(fw.soundsNamed("ric"), 1) << c.what;
  }
}

TEST(Bullet, TrailRunsBackToWhereTheBulletWasOneStepEarlier) {
  FlatWorld fw;
  fw.w->fireBullet({100, 100, 20}, {1, 0, 0});
  TBullet* b = lastBullet(*fw.w);
  fw.steps(1);
  const glm::vec3 before = b->trail->AbsolutePosition();
  fw.steps(1);
  EXPECT_GT(b->trail->AbsolutePosition().x, before.x + 0.5f);
  const glm::vec3 tailEnd = b->trail->PointToAbsolute(b->trail->Nodes[1].Position);
  EXPECT_NEAR(glm::distance(tailEnd, before), 0, 1e-3f);
  EXPECT_EQ(b->trail->Nodes[0].Position, glm::vec3(0));
}

TEST(Mortar, ArcsAndExplodesOnItsTwentyFirstGroundContact) {
  FlatWorld fw;
  TODE& w = *fw.w;
  const glm::vec3 start(100, 100, 3);
  w.fireMortar(start, glm::normalize(glm::vec3(1, 0, 1)));
  ASSERT_EQ(w.mortars.size(), 1u);
  auto* m = static_cast<TMortar*>(w.mortars.back());
  EXPECT_EQ(m->sphere->Tag, kindMortar);
  EXPECT_EQ(m->sphere->TagFloat, 20);
  float top = start.z, lastHealth = 20;
  glm::vec3 lastPos = start;
  for (int i = 0; i < 3000 && !w.mortars.empty(); ++i) {
    fw.steps(1);
    if (w.mortars.empty()) break;
    lastPos = m->sphere->AbsolutePosition();
    top = std::max(top, lastPos.z);
    lastHealth = m->sphere->TagFloat;
  }
  ASSERT_TRUE(w.mortars.empty());
  EXPECT_GT(top, start.z + 1) << "the round climbs first";
  EXPECT_GT(lastPos.x, start.x + 3) << "and comes down farther on";
  EXPECT_EQ(lastHealth, 0) << "the 21st contact point sets it off";
  const auto booms = fw.effects<TFXboom>();
  ASSERT_EQ(booms.size(), 1u);
  EXPECT_LT(glm::distance(booms[0]->AbsolutePosition(), lastPos + glm::vec3(0, 0, 1)), 0.5f);
  EXPECT_EQ(fw.soundsNamed("explo"), 1);
}

TEST(Mortar, OneContactWithACarPartCostsSixAndSetsItOff) {
  FlatWorld fw;
  TODE& w = *fw.w;
  fxtest::FakeCar* car = fw.fakeCar({100, 100, 5});
  w.fireMortar({100, 100, 6.5f}, {0, 0, -1});
  fw.steps(30);
  EXPECT_TRUE(w.mortars.empty());
  EXPECT_FLOAT_EQ(car->health[0], 94);
  EXPECT_EQ(fw.effects<TFXboom>().size(), 1u);
}

TEST(Mortar, NewTrailLiesOnItsStartAndFadesAlongTenSamples) {
  FlatWorld fw;
  fw.w->fireMortar({100, 100, 20}, {1, 0, 0});
  auto* m = static_cast<TMortar*>(fw.w->mortars.back());
  ASSERT_EQ(m->trail->Nodes.size(), 11u);
  for (int i = 0; i <= 10; ++i) {
    EXPECT_FLOAT_EQ(m->trail->Nodes[size_t(i)].Color.a, 1.0f / float(i + 1));
    EXPECT_EQ(m->trailPoints[i], m->sphere->AbsolutePosition());
  }
  fw.steps(10);  // past the first 0.1 s sample
  EXPECT_GT(glm::distance(m->trailPoints[0], m->trailPoints[1]), 0.1f);
  EXPECT_NEAR(glm::distance(m->trail->PointToAbsolute(m->trail->Nodes[1].Position), m->trailPoints[1]), 0, 1e-3f);
}

TEST(Rocket, ExplodesAfterFiveSecondsWithoutATouch) {
  FlatWorld fw;
  TODE& w = *fw.w;
  fw.form.rocketTarget->Position.setPoint(100, 100, 5000);
  w.fireRocket({100, 100, 5}, {0, 0, 1}, false);
  EXPECT_EQ(fw.soundsNamed("rocket"), 1);
  EXPECT_FLOAT_EQ(fw.form.sounds.back().volume, 3.0f);
  fw.steps(448);
  ASSERT_EQ(w.rockets.size(), 1u);
  EXPECT_EQ(static_cast<TRocket*>(w.rockets.back())->fireDummy->TagFloat, 2) << "it touched nothing";
  EXPECT_TRUE(fw.effects<TFXboom>().empty());
  fw.steps(4);
  EXPECT_TRUE(w.rockets.empty());
  EXPECT_EQ(fw.effects<TFXboom>().size(), 1u);
}

TEST(Rocket, ExplodesOnItsThirdContactPoint) {
  FlatWorld fw;
  TODE& w = *fw.w;
  fw.form.rocketTarget->Position.setPoint(100, 100, -50);  // keeps it pressed to the ground
  w.fireRocket({100, 100, 0.6f}, {0, 0, -1}, false);
  auto* r = static_cast<TRocket*>(w.rockets.back());
  std::vector<float> healths;
  for (int i = 0; i < 60 && !w.rockets.empty(); ++i) {
    fw.steps(1);
    if (!w.rockets.empty()) healths.push_back(r->fireDummy->TagFloat);
  }
  EXPECT_TRUE(w.rockets.empty());
  ASSERT_FALSE(healths.empty());
  EXPECT_EQ(healths.back(), 0) << "health 2 goes below 0 at the third contact point";
  EXPECT_EQ(fw.effects<TFXboom>().size(), 1u);
}

TEST(Rocket, HomingSteersAtFiveBelowTheCameraPivotOtherwiseAtTheRocketTarget) {
  const glm::vec3 pivot(140, 100, 25), target(60, 100, 15);
  for (bool homing : {true, false}) {
    FlatWorld fw;
    TODE& w = *fw.w;
    fw.form.GLDCcam->Position = pivot;
    fw.form.rocketTarget->Position = target;
    w.fireRocket({100, 100, 5}, {0, 1, 0}, homing);
    auto* r = static_cast<TRocket*>(w.rockets.back());
    const glm::vec3 aim = homing ? pivot - glm::vec3(0, 0, 5) : target;
    const glm::vec3 from = r->fireDummy->AbsolutePosition();
    fw.steps(1);
    EXPECT_LT(glm::distance(r->aimHelper->AbsoluteDirection(), glm::normalize(aim - from)), 1e-3f) << homing;
    // Pulled ever harder toward its aim, it swings close past it and never
    // toward the other point.
    const glm::vec3 other = homing ? target : pivot - glm::vec3(0, 0, 5);
    float nearest = 1e9f, nearestOther = 1e9f;
    for (int i = 0; i < 400 && !w.rockets.empty(); ++i) {
      nearest = std::min(nearest, glm::distance(r->fireDummy->AbsolutePosition(), aim));
      nearestOther = std::min(nearestOther, glm::distance(r->fireDummy->AbsolutePosition(), other));
      fw.steps(1);
    }
    EXPECT_LT(nearest, 8.0f) << (homing ? "homing" : "following the rocket target");
    EXPECT_GT(nearestOther, 30.0f) << homing;
  }
}

TEST(Casing, StartsRaisedAndVanishesJustAfterTwoSeconds) {
  FlatWorld fw;
  TODE& w = *fw.w;
  const int worldObjects = fw.form.GLDCworld->Count();
  w.ejectShell({100, 100, 5}, {0, 1, 1}, 0.05f);
  ASSERT_EQ(w.shells.size(), 1u);
  auto* s = static_cast<TShell*>(w.shells.back());
  EXPECT_FLOAT_EQ(fxtest::bodyPosition(s->odeBody).z, 5.1f);
  EXPECT_FLOAT_EQ(s->cylinder->Height, 0.05f);
  EXPECT_EQ(s->cylinder->Tag, kindNone);
  const size_t soundsBefore = fw.form.sounds.size();
  fw.steps(179);
  EXPECT_EQ(w.shells.size(), 1u);
  fw.steps(3);
  EXPECT_TRUE(w.shells.empty());
  EXPECT_EQ(fw.form.GLDCworld->Count(), worldObjects);
  EXPECT_EQ(fw.form.sounds.size(), soundsBefore);
  EXPECT_EQ(fw.form.GLDCFX->Count(), 0);
}

TEST(ProjectileLists, ElementsRemovingThemselvesLeaveTheOthersProgressed) {
  FlatWorld fw;
  TODE& w = *fw.w;
  // Bullets 0, 2 and 3 start inside targets and go in the first step;
  // bullet 1 flies on. Each list runs last to first.
  const float xs[4] = {60, 80, 120, 140};
  for (int i = 0; i < 4; ++i) {
    if (i != 1) fw.taggedTarget({xs[i], 100, 10}, 0.5f, kindNone, 0);
    w.fireBullet({xs[i], 100, 10}, {0, 1, 0});
  }
  TBullet* flying = static_cast<TBullet*>(w.bullets[1]);
  fw.steps(1);
  ASSERT_EQ(w.bullets.size(), 1u);
  EXPECT_EQ(w.bullets[0], flying);
  const dReal* p = dGeomGetPosition(flying->odeGeom);
  EXPECT_NEAR(glm::distance(flying->trail->AbsolutePosition(), glm::vec3(p[0], p[1], p[2])), 0, 1e-4f);
  EXPECT_EQ(fw.effects<TFXsmallSmoke>().size(), 3u);
}

TEST(FreeWorld, LiveProjectilesAndObstaclesGoWithoutEffectsOrSounds) {
  FlatWorld fw;
  TODE& w = *fw.w;
  fw.form.rocketTarget->Position.setPoint(100, 100, 50);
  w.fireBullet({100, 100, 30}, {0, 0, 1});
  w.fireMortar({110, 100, 30}, glm::normalize(glm::vec3(1, 0, 1)));
  w.fireRocket({120, 100, 30}, {0, 0, 1}, true);
  w.ejectShell({130, 100, 30}, {0, 0, 1}, 0.15f);
  w.addBox(105, 100, 0.7f);
  w.addBarrier(95, 100, 0.7f);
  fw.steps(3);
  ASSERT_EQ(
      w.bullets.size() + w.mortars.size() + w.rockets.size() + w.shells.size() + w.boxes.size() + w.barriers.size(),
      6u);
  const size_t sounds = fw.form.sounds.size();
  w.freeWorld();
  EXPECT_EQ(ODEWorld, nullptr);
  EXPECT_EQ(fw.form.sounds.size(), sounds);
  EXPECT_EQ(fw.form.GLDCFX->Count(), 0);
  EXPECT_EQ(fw.form.GLDCworld->Count(), 0);
}

}  // namespace
