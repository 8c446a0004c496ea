#include <gtest/gtest.h>

#include "common/random.h"
#include "scene/scene.h"

namespace {

// An explosion-like effect: plays frames 0..15 at 20 per second once, then frees itself.
class Boom : public TGLAnimatedSprite {
 public:
  explicit Boom(int* framesSeen) : seen(framesSeen) {
    AnimationMode = TSpriteAnimationMode::samPlayOnce;
    FrameRate = 20;
    PixelRatio = 16;
    Animations.push_back({"", 0, 15, 64, 64, "boom1"});
  }
  void DoProgress(const TProgressTimes& t) override {
    TGLAnimatedSprite::DoProgress(t);
    ++*seen;
    if (Frame == Animations[0].EndFrame) Free();
  }
  int* seen;
};

TEST(Effects, AnimatedSpriteReachesItsEndFrameAndFreesItselfThatFrame) {
  TGLScene scene;
  auto* fx = scene.Objects().AddNewChild<TGLDummyCube>();
  int frames = 0;
  auto* boom = fx->AddNewChild<Boom>(&frames);
  EXPECT_FLOAT_EQ(boom->SpriteWidth(), 4);
  // 15 frame intervals of 0.05 s are 0.75 s: 30 steps of 0.025 s.
  for (int i = 0; i < 29; ++i) scene.Progress(0.025, 0);
  EXPECT_EQ(fx->Count(), 1);
  scene.Progress(0.025, 0);
  EXPECT_EQ(fx->Count(), 0);
  EXPECT_EQ(frames, 30);
}

TEST(Effects, SourceEffectFeedsItsManagerWhichAgesParticlesAway) {
  RandomSeed(7);
  TGLScene scene;
  TGLPerlinPFXManager fire;
  fire.Acceleration = {0, 0, 8};
  fire.LifeColors = {{{1, 0, 0, 1}, 0.3f, 1, 30}, {{0.118f, 0.118f, 0.118f, 1}, 0.5f, 0.5f, 50}};
  scene.AddManager(&fire);
  auto* rocket = scene.Objects().AddNewChild<TGLDummyCube>();
  rocket->Position.setPoint(1, 2, 3);
  TGLSourcePFXEffect* src = GetOrCreateSourcePFX(rocket);
  EXPECT_EQ(GetOrCreateSourcePFX(rocket), src);  // one per object
  src->Manager = &fire;
  src->ParticleInterval = 0.02f;
  scene.Progress(0.025, 0);
  ASSERT_EQ(fire.Particles().size(), 1u);
  EXPECT_NEAR(fire.Particles()[0].Position.x, 1, 1e-5);
  glm::vec4 c;
  float size, rot;
  fire.Appearance({{0, 0, 0}, {0, 0, 0}, 0.55f, 0}, &c, &size, &rot);
  EXPECT_NEAR(c.r, 0.559f, 1e-3);  // halfway from red to grey
  EXPECT_NEAR(size, 0.75f, 1e-5);
  EXPECT_NEAR(rot, 55, 1e-4);
  rocket->Free();  // particles outlive their source
  for (int i = 0; i < 40; ++i) scene.Progress(0.025, 0);
  EXPECT_TRUE(fire.Particles().empty());
  EXPECT_FALSE(fire.Texture()->Empty());
}

TEST(Effects, SkyStarsInTheUpperHalfAndSplineLinesThroughTheirNodes) {
  RandomSeed(3);
  TGLSkyDome sky;
  sky.AddRandomStars(700, {1, 1, 1, 1}, true);
  sky.AddRandomStars(100, {1, 200 / 255.f, 200 / 255.f, 1}, true);
  ASSERT_EQ(sky.Stars.size(), 800u);
  for (const auto& s : sky.Stars) EXPECT_GE(TGLSkyDome::StarDirection(s).z, 0);

  TGLLines arc;
  arc.SplineMode = TLineSplineMode::lsmCubicSpline;
  arc.Division = 4;
  arc.AddNode(0, 0, 0);
  arc.AddNode(1, 1, 0);
  arc.AddNode(2, 0, 0);
  std::vector<TGLLinesNode> poly;
  arc.Polyline(poly);
  ASSERT_EQ(poly.size(), 9u);
  EXPECT_EQ(poly[4].Position, glm::vec3(1, 1, 0));
  EXPECT_EQ(poly.back().Position, glm::vec3(2, 0, 0));
}

}  // namespace
