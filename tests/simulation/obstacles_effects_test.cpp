// Loose obstacles (at rest, tumbling when hit, dropped out of view, high
// detail only) and the effect sprites (one play, their sounds, freeing
// themselves on the end frame).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "common/random.h"
#include "fx_fixture.h"
#include "simulation/effects.h"
#include "simulation/obstacles.h"

namespace {

using fxtest::FlatWorld;

// Angle in degrees between a body's local z axis and the world's.
float tiltDegrees(dBodyID body) {
  const dReal* r = dBodyGetRotation(body);
  return float(std::acos(std::clamp(double(r[10]), -1.0, 1.0)) * 180 / M_PI);
}

glm::vec3 bodyZAxis(dBodyID body) {
  const dReal* r = dBodyGetRotation(body);
  return glm::vec3(float(r[2]), float(r[6]), float(r[10]));
}

TEST(Obstacles, BarrierRestsUprightAndTumblesWhenHit) {
  FlatWorld fw;
  TODE& w = *fw.w;
  TGLFreeForm* master = fw.form.GLDCproxyMasters->AddNewChild<TGLFreeForm>();
  master->Name = "barrier";
  w.addBarrier(100, 100, 0.7f);
  ASSERT_EQ(w.barriers.size(), 1u);
  auto* b = static_cast<TObstacleBarrier*>(w.barriers.back());
  EXPECT_EQ(b->proxy->MasterObject(), master);
  EXPECT_EQ(b->proxy->Tag, kindNone);
  EXPECT_EQ(dGeomGetData(b->odeGeom), b->proxy);
  dVector3 sides;
  dGeomBoxGetLengths(b->odeGeom, sides);
  EXPECT_EQ(glm::vec3(sides[0], sides[1], sides[2]), glm::vec3(1.5f, 0.5f, 1.0f));
  fw.steps(120);
  EXPECT_LT(tiltDegrees(b->odeBody), 2.0f) << "it settles on the ground";
  const glm::vec3 rest = fxtest::bodyPosition(b->odeBody);
  EXPECT_NEAR(rest.z, 0.5f, 0.25f);

  // A heavy ball against its upper edge, across its thin side.
  dBodyID ball = dBodyCreate(w.world);
  dMass m;
  dMassSetSphereTotal(&m, 2, 0.3);
  dBodySetMass(ball, &m);
  dBodySetPosition(ball, rest.x, rest.y - 2, rest.z + 0.35);
  dBodySetLinearVel(ball, 0, 6, 0);
  dGeomSetBody(dCreateSphere(w.space, 0.3), ball);
  fw.steps(90);
  EXPECT_GT(tiltDegrees(b->odeBody), 30.0f) << "the barrier goes over";
  EXPECT_LT(glm::distance(b->proxy->AbsoluteDirection(), bodyZAxis(b->odeBody)), 1e-4f) << "the model follows the body";
  EXPECT_LT(glm::distance(b->proxy->AbsolutePosition(), fxtest::bodyPosition(b->odeBody)), 1e-4f);
}

TEST(Obstacles, DroppedJustBeyondTheViewDistanceKeptAtIt) {
  struct Case {
    const char* what;
    bool barrier;
    float dx;
    bool kept;
  };
  const Case cases[] = {
      {"box at the view distance", false, 40, true},
      {"box just beyond", false, 40.01f, false},
      {"barrier at the view distance", true, 40, true},
      {"barrier just beyond", true, 40.01f, false},
  };
  for (const Case& c : cases) {
    FlatWorld fw;
    TODE& w = *fw.w;
    dWorldSetGravity(w.world, 0, 0, 0);  // keeps the distance exact
    const int worldObjects = fw.form.GLDCworld->Count();
    if (c.barrier)
      w.addBarrier(100 + c.dx, 100, 10);
    else
      w.addBox(100 + c.dx, 100, 10);
    auto& list = c.barrier ? w.barriers : w.boxes;
    ASSERT_EQ(list.size(), 1u) << c.what;
    EXPECT_EQ(fw.form.GLDCworld->Count(), worldObjects + 1) << c.what;
    fw.steps(1);
    EXPECT_EQ(list.size(), c.kept ? 1u : 0u) << c.what;
    EXPECT_EQ(fw.form.GLDCworld->Count(), worldObjects + (c.kept ? 1 : 0)) << c.what;
  }
}

TEST(Obstacles, OnlyWithHighDetail) {
  FlatWorld fw;
  fw.form.highPoly = false;
  fw.w->addBox(100, 100, 1);
  fw.w->addBarrier(100, 100, 1);
  EXPECT_TRUE(fw.w->boxes.empty());
  EXPECT_TRUE(fw.w->barriers.empty());
  fw.form.highPoly = true;
  fw.w->addBox(100, 100, 1);
  ASSERT_EQ(fw.w->boxes.size(), 1u);
  auto* box = static_cast<TObstacleBox*>(fw.w->boxes.back());
  EXPECT_EQ(box->cube->Material.LibMaterialName, "boxMAT");
  EXPECT_EQ(box->cube->Material.MaterialLibrary, fw.form.GLMatLib);
}

struct EffectCase {
  const char* what;
  std::function<TGLAnimatedSprite*(TGLBaseSceneObject*)> add;
  int endFrame;
  float size;
  int framesToEnd;    // 0.025 s frames until the end frame shows
  const char* sound;  // prefix, nullptr: silent
  float volume;
};

TEST(Effects, PlayOnceAndFreeThemselvesOnTheEndFrame) {
  const EffectCase cases[] = {
      {"puff", [](TGLBaseSceneObject* p) { return p->AddNewChild<TFXsmallSmoke>(); }, 15, 0.5f, 15, "ric", 1.0f},
      {"muzzle flash", [](TGLBaseSceneObject* p) { return p->AddNewChild<TFXmuzzle>(); }, 7, 0.25f, 6, nullptr, 0},
      {"explosion", [](TGLBaseSceneObject* p) { return p->AddNewChild<TFXboom>(); }, 15, 4.0f, 30, "explo", 3.0f},
  };
  for (const EffectCase& c : cases) {
    FlatWorld fw;
    TGLAnimatedSprite* e = c.add(fw.form.GLDCFX);
    EXPECT_EQ(e->MaterialLibrary, fw.form.GLMatLibFX) << c.what;
    EXPECT_EQ(e->AnimationMode, TSpriteAnimationMode::samPlayOnce) << c.what;
    ASSERT_EQ(e->Animations.size(), 1u) << c.what;
    EXPECT_EQ(e->Animations[0].EndFrame, c.endFrame) << c.what;
    EXPECT_FLOAT_EQ(e->SpriteWidth(), c.size) << c.what;
    EXPECT_FLOAT_EQ(e->SpriteHeight(), c.size) << c.what;
    if (c.sound) {
      ASSERT_EQ(fw.form.sounds.size(), 1u) << c.what;
      EXPECT_EQ(fw.form.sounds[0].name.rfind(c.sound, 0), 0u) << c.what;
      EXPECT_EQ(fw.form.sounds[0].object, e) << c.what;
      EXPECT_FLOAT_EQ(fw.form.sounds[0].volume, c.volume) << c.what;
      EXPECT_EQ(fw.form.sounds[0].loops, 1) << c.what;
    } else {
      EXPECT_TRUE(fw.form.sounds.empty()) << c.what;
    }
    fw.frames(c.framesToEnd - 1);
    ASSERT_EQ(fw.form.GLDCFX->Count(), 1) << c.what;
    EXPECT_LT(e->Frame, c.endFrame) << c.what;
    fw.frames(1);
    EXPECT_EQ(fw.form.GLDCFX->Count(), 0) << c.what << ": gone on the end frame";
  }
}

TEST(Effects, ExplosionStandsOneUpAndDrawsItsLookAndSoundAtRandom) {
  FlatWorld fw;
  RandomSeed(7);
  std::set<std::string> materials, sounds;
  for (int i = 0; i < 40; ++i) {
    TFXboom* boom = fw.form.GLDCFX->AddNewChild<TFXboom>();
    EXPECT_EQ(boom->Position.Z(), 1.0f);
    materials.insert(boom->Animations[0].LibMaterialName);
    sounds.insert(fw.form.sounds.back().name);
  }
  EXPECT_EQ(materials, (std::set<std::string>{"boom1", "boom2", "boom3"}));
  EXPECT_EQ(sounds, (std::set<std::string>{"explo0.wav", "explo1.wav", "explo2.wav"}));
  std::set<std::string> ricochets;
  for (int i = 0; i < 60; ++i) {
    fw.w->addSmoke({1, 2, 3});
    ricochets.insert(fw.form.sounds.back().name);
  }
  EXPECT_EQ(ricochets.size(), 5u);
  EXPECT_TRUE(ricochets.count("ric0.wav") && ricochets.count("ric4.wav"));
  EXPECT_EQ(fw.form.GLDCFX->Children(fw.form.GLDCFX->Count() - 1)->AbsolutePosition(), glm::vec3(1, 2, 3));
}

}  // namespace
