// Walking pedestrians: their walk and turns, standing on the ground, falling
// as a ragdoll when anything else touches them, and leaving the view.

#include <cmath>
#include <cstdint>

#include <glm/gtc/constants.hpp>

#include "common/random.h"
#include "pedestrian_fixture.h"

namespace {

using pedtest::PedestrianLevel;

class Walkers : public PedestrianLevel {};

float radians(float degrees) { return degrees * glm::pi<float>() / 180; }

TEST_F(Walkers, WalksAtItsSpeedAlongItsFacingWithSmallRandomTurns) {
  RandomSeed(1234);
  TWalker* walker = world().addWalker(15, 20);
  ASSERT_EQ(world().walkers.size(), 1u);
  EXPECT_EQ(walker->Parent(), form.GLDCworld);
  EXPECT_EQ(walker->MasterObject(), form.GLPedestrian);
  EXPECT_EQ(walker->Tag, kindWalker);
  EXPECT_EQ(dGeomGetData(walker->odeGeom), walker);
  EXPECT_FLOAT_EQ(walker->Position.X(), 15);
  EXPECT_FLOAT_EQ(walker->Position.Y(), 20);

  // The same draws as the walker's: its facing, then one turn per frame.
  const std::uint32_t afterCreation = RandomSeedValue();
  RandomSeed(1234);
  float roll = float(Random(360));
  EXPECT_FLOAT_EQ(walker->RollAngle(), roll);
  RandomSeed(afterCreation);
  const float dt = 0.025f;
  for (int i = 0; i < 200; ++i) {
    const glm::vec3 before = walker->Position;
    const std::uint32_t state = RandomSeedValue();
    roll += float(Random(200) - 100) * dt;
    RandomSeed(state);
    progressScene();
    // The box is carried along, standing on the ground.
    const dReal* body = dBodyGetPosition(walker->odeBody);
    ASSERT_NEAR(body[0], walker->Position.X(), 1e-5);
    ASSERT_NEAR(body[1], walker->Position.Y(), 1e-5);
    ASSERT_NEAR(body[2], walker->Position.Z() + 0.6, 1e-5);
    stepPhysics();
    ASSERT_EQ(world().walkers.size(), 1u) << "fell on the ground alone at frame " << i;
    ASSERT_NEAR(walker->RollAngle(), roll, 1e-3) << i;
    const glm::vec3 after = walker->Position;
    // Roll 0 faces +y; the roll turns the facing counter-clockwise about z.
    const glm::vec2 facing(-std::sin(radians(roll)), std::cos(radians(roll)));
    const glm::vec2 stepped = glm::vec2(after) - glm::vec2(before);
    ASSERT_NEAR(glm::length(stepped), TWalker::kSpeed * dt, 1e-4) << i;
    ASSERT_GT(glm::dot(glm::normalize(stepped), facing), 0.9999f) << i;
    ASSERT_NEAR(after.z, plateauHeight, 1e-4) << i;
    // Upright: the actor's z (its Direction) is the world's.
    ASSERT_NEAR(walker->Direction.Z(), 1, 1e-5) << i;
  }
  EXPECT_EQ(walker->TagFloat, 0);  // ground contacts put its health back
  EXPECT_TRUE(world().pedestrians.empty());
}

TEST_F(Walkers, AnythingButTheGroundMakesItARagdollAtOnce) {
  struct Case {
    const char* what;
    int kind;  // of the touching shape's object; -1: a shape without one
  };
  const Case cases[] = {
      {"a car part or a barrier (kind none)", kindNone},
      {"a bullet", kindBullet},
      {"a rocket", kindRocket},
      {"a shape without an object", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TWalker* walker = world().addWalker(15, 20);
    walker->SetRollAngle(90);
    frame();
    ASSERT_EQ(world().walkers.size(), 1u);
    const glm::vec3 stood = walker->Position;
    const int geomsBefore = dSpaceGetNumGeoms(world().space);
    dGeomID hit = obstacle(stood + glm::vec3(0.4f, 0, 0.8f), c.kind);
    const size_t soundsBefore = form.sounds.size();
    // The touch in this frame's physics, the fall in the next frame's scene progress.
    frame();
    ASSERT_EQ(world().walkers.size(), 1u);
    EXPECT_LT(walker->TagFloat, 0);
    progressScene();
    ASSERT_TRUE(world().walkers.empty()) << "still walking";
    ASSERT_EQ(world().pedestrians.size(), 1u);
    auto* ragdoll = static_cast<TPedestrian*>(world().pedestrians[0]);
    EXPECT_EQ(ragdoll->scale, 1);
    // The figure stands where the walker stood (two frames' steps further at most).
    const dReal* torso = dBodyGetPosition(ragdoll->bodies[TPedestrian::torso]);
    EXPECT_NEAR(torso[0], stood.x, 0.021);
    EXPECT_NEAR(torso[1], stood.y, 0.021);
    EXPECT_NEAR(torso[2], stood.z + 0.7, 1e-4);
    EXPECT_NEAR(dBodyGetPosition(ragdoll->bodies[TPedestrian::head])[2], stood.z + 1.1, 1e-4);
    stepPhysics();
    // Its torso is turned by the walker's roll (90 degrees, give or take the last frames' turns).
    const dReal* q = dBodyGetQuaternion(ragdoll->bodies[TPedestrian::torso]);
    EXPECT_NEAR(2 * std::atan2(q[3], q[0]), glm::half_pi<double>(), radians(6));
    ASSERT_EQ(form.sounds.size(), soundsBefore + 1);
    EXPECT_EQ(form.sounds.back().name, "ouch.wav");
    EXPECT_EQ(form.sounds.back().object, ragdoll->proxies[TPedestrian::head]);
    EXPECT_FLOAT_EQ(form.sounds.back().volume, 1.0f);
    EXPECT_EQ(form.sounds.back().loops, 1);
    // The walker's box went with it; the ragdoll brought six.
    EXPECT_EQ(dSpaceGetNumGeoms(world().space), geomsBefore + 1 - 1 + 6);
    EXPECT_EQ(countProxiesOf("GLPedestrian"), 0);

    delete ragdoll;
    dBodyDestroy(dGeomGetBody(hit));
    dGeomDestroy(hit);
    EXPECT_TRUE(world().pedestrians.empty());
  }
}

TEST_F(Walkers, DroppedBeyondTheViewDistance) {
  struct Case {
    float cameraDistance;
    bool stays;
  };
  const Case cases[] = {{29.5f, true}, {30.5f, false}};
  for (const Case& c : cases) {
    TWalker* walker = world().addWalker(15, 20);
    walker->SetRollAngle(0);
    // Measured from the walker after its step of this frame.
    form.camera->Position.setPoint(15, 20 + 0.01f + c.cameraDistance, plateauHeight);
    const int geoms = dSpaceGetNumGeoms(world().space);
    frame();
    EXPECT_EQ(world().walkers.size(), c.stays ? 1u : 0u) << c.cameraDistance;
    EXPECT_EQ(dSpaceGetNumGeoms(world().space), geoms - (c.stays ? 0 : 1));
    EXPECT_TRUE(world().pedestrians.empty()) << "a walker out of sight does not fall";
    if (c.stays) walker->Free();
    EXPECT_TRUE(world().walkers.empty());
  }
}

TEST_F(Walkers, FreedByTheSceneWhileItProgresses) {
  // Freeing itself inside the scene's pass leaves the pass and the lists sound.
  for (int i = 0; i < 5; ++i) world().addWalker(5.0f + 4 * i, 20)->TagFloat = -1;
  frame();
  EXPECT_TRUE(world().walkers.empty());
  EXPECT_EQ(world().pedestrians.size(), 5u);
  frames(10);
  EXPECT_EQ(world().pedestrians.size(), 5u);
}

}  // namespace
