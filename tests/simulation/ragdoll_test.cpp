// Ragdolls: their parts and joints as built, the fall onto the ground, joints
// that hold, leaving the view, and freeing the level with pedestrians in it.

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "pedestrian_fixture.h"

namespace {

using pedtest::PedestrianLevel;

class Ragdolls : public PedestrianLevel {
 protected:
  static glm::vec3 at(dBodyID b) {
    const dReal* p = dBodyGetPosition(b);
    return {float(p[0]), float(p[1]), float(p[2])};
  }
  // Largest gap between the two bodies' ends of any joint.
  static float jointGap(const TPedestrian& r) {
    dVector3 a, b;
    dJointGetHingeAnchor(r.neckJoint, a);
    dJointGetHingeAnchor2(r.neckJoint, b);
    float gap = float(dCalcPointsDistance3(a, b));
    for (dJointID j : {r.shoulderJoints[0], r.shoulderJoints[1], r.hipJoints[0], r.hipJoints[1]}) {
      dJointGetUniversalAnchor(j, a);
      dJointGetUniversalAnchor2(j, b);
      gap = std::max(gap, float(dCalcPointsDistance3(a, b)));
    }
    return gap;
  }
};

TEST_F(Ragdolls, PartsStartAroundTheBasePointWithTheirMassesAndModels) {
  struct Case {
    float scale;
    const char* prefix;
  };
  for (const Case& c : {Case{1, ""}, Case{10, "BOSS"}}) {
    SCOPED_TRACE(c.scale);
    const glm::vec3 base(15, 20, plateauHeight);
    TPedestrian* r = world().addPedestrian(base.x, base.y, base.z, 0, c.scale);
    ASSERT_EQ(world().pedestrians.back(), r);
    const float s = c.scale;
    const glm::vec3 centres[6] = {{0, 0, 1.1f},     {0, 0, 0.7f},      {-0.2f, 0, 0.65f},
                                  {0.2f, 0, 0.65f}, {-0.1f, 0, 0.25f}, {0.1f, 0, 0.25f}};
    const glm::vec3 sides[6] = {{0.1f, 0.2f, 0.2f}, {0.1f, 0.2f, 0.4f}, {0.1f, 0.1f, 0.5f},
                                {0.1f, 0.1f, 0.5f}, {0.1f, 0.1f, 0.5f}, {0.1f, 0.1f, 0.5f}};
    const char* models[6] = {"head", "torso", "arm", "arm", "leg", "leg"};
    for (int i = 0; i < 6; ++i) {
      const glm::vec3 p = at(r->bodies[i]);
      EXPECT_NEAR(glm::distance(p, base + centres[i] * s), 0, 1e-4) << i;
      dMass m;
      dBodyGetMass(r->bodies[i], &m);
      EXPECT_NEAR(m.mass, 0.01 * s, 1e-9) << i;
      dVector3 len;
      dGeomBoxGetLengths(r->geoms[i], len);
      EXPECT_NEAR(len[0], sides[i].x * s, 1e-5);
      EXPECT_NEAR(len[1], sides[i].y * s, 1e-5);
      EXPECT_NEAR(len[2], sides[i].z * s, 1e-5);
      EXPECT_EQ(dGeomGetData(r->geoms[i]), r->proxies[i]);
      EXPECT_EQ(r->proxies[i]->Parent(), form.GLDCworld);
      // The boss's part masters are not loaded here: its parts are invisible but present.
      if (s == 1) {
        ASSERT_NE(r->proxies[i]->MasterObject(), nullptr) << i;
        EXPECT_EQ(r->proxies[i]->MasterObject()->Name, models[i]);
      } else {
        EXPECT_EQ(r->proxies[i]->MasterObject(), nullptr);
      }
      EXPECT_NEAR(glm::distance(r->proxies[i]->AbsolutePosition(), p), 0, 1e-4);
    }
    // The neck hinges about x between its stops; the anchors sit where the table puts them.
    EXPECT_NEAR(dJointGetHingeParam(r->neckJoint, dParamLoStop), -1.5, 1e-9);
    EXPECT_NEAR(dJointGetHingeParam(r->neckJoint, dParamHiStop), 0.1, 1e-9);
    dVector3 a;
    dJointGetHingeAnchor2(r->neckJoint, a);
    EXPECT_NEAR(a[2], base.z + 0.95 * s, 1e-4);
    dJointGetUniversalAnchor2(r->shoulderJoints[1], a);  // the limb's end (the torso is turned)
    EXPECT_NEAR(a[0], base.x + 0.2 * s, 1e-4);
    EXPECT_NEAR(a[2], base.z + 0.9 * s, 1e-4);
    dJointGetUniversalAnchor2(r->hipJoints[0], a);
    EXPECT_NEAR(a[0], base.x - 0.1 * s, 1e-4);
    EXPECT_NEAR(a[2], base.z + 0.5 * s, 1e-4);
    EXPECT_EQ(dJointGetBody(r->hipJoints[0], 0), r->bodies[TPedestrian::torso]);
    delete r;
  }
  EXPECT_TRUE(world().pedestrians.empty());
}

TEST_F(Ragdolls, TheTorsoAloneTakesTheHeading) {
  struct Case {
    float heading;
  };
  for (const Case& c : {Case{0}, Case{glm::half_pi<float>()}, Case{-2.0f}}) {
    TPedestrian* r = world().addPedestrian(15, 20, plateauHeight, c.heading, 1);
    const dReal* head = dBodyGetQuaternion(r->bodies[TPedestrian::head]);
    const dReal* torso = dBodyGetQuaternion(r->bodies[TPedestrian::torso]);
    EXPECT_NEAR(head[0], 0.7071068, 1e-6);
    EXPECT_NEAR(head[3], 0.7071068, 1e-6);
    EXPECT_NEAR(torso[0], std::cos(c.heading / 2), 1e-6) << c.heading;
    EXPECT_NEAR(torso[3], std::sin(c.heading / 2), 1e-6) << c.heading;
    EXPECT_NEAR(torso[1], 0, 1e-9);
    EXPECT_NEAR(torso[2], 0, 1e-9);
    delete r;
  }
}

TEST_F(Ragdolls, CollapsesOntoTheGroundWithItsJointsHolding) {
  for (float heading : {0.0f, 1.0f, glm::half_pi<float>()}) {
    SCOPED_TRACE(heading);
    const glm::vec3 base(15, 20, plateauHeight);
    TPedestrian* r = world().addPedestrian(base.x, base.y, base.z, heading, 1);
    float worstGap = 0;
    float lowest = 100;
    for (int i = 0; i < 400; ++i) {  // 10 s of frames, 30 s of physics
      frame();
      if (i > 20) worstGap = std::max(worstGap, jointGap(*r));  // once the turned torso pulled the parts in
      for (dBodyID b : r->bodies) lowest = std::min(lowest, at(b).z - base.z);
    }
    EXPECT_LT(worstGap, 0.02f) << "joints came apart";
    // Parts are at least 0.1 thick: no centre sinks far into the ground.
    EXPECT_GT(lowest, 0.02f) << "fell through the ground";
    // Fallen (lying, sitting, or on all fours: the limbs have no stops), at
    // rest on the ground where it stood.
    EXPECT_LT(at(r->bodies[TPedestrian::head]).z - base.z, 0.75f) << "still standing";
    EXPECT_LT(at(r->bodies[TPedestrian::torso]).z - base.z, 0.55f) << "still standing";
    int touching = 0;
    dContactGeom contacts[8];
    for (dGeomID g : r->geoms) touching += dCollide(g, world().ground.geom, 8, contacts, sizeof(dContactGeom)) > 0;
    EXPECT_GE(touching, 1) << "not on the ground";
    for (int i = 0; i < 6; ++i) {
      const glm::vec3 p = at(r->bodies[i]);
      EXPECT_LT(glm::length(glm::vec3(dBodyGetLinearVel(r->bodies[i])[0], dBodyGetLinearVel(r->bodies[i])[1],
                                      dBodyGetLinearVel(r->bodies[i])[2])),
                0.05f)
          << "part " << i << " still moving";
      EXPECT_LT(glm::distance(glm::vec2(p), glm::vec2(base)), 1.5f) << "part " << i;
      EXPECT_NEAR(glm::distance(r->proxies[i]->AbsolutePosition(), p), 0, 1e-4) << "model follows part " << i;
    }
    EXPECT_NEAR(dJointGetHingeParam(r->neckJoint, dParamLoStop), -1.5, 1e-9);
    delete r;
  }
}

TEST_F(Ragdolls, APedestrianIsDroppedBeyondTheViewDistanceTheBossNever) {
  TPedestrian* near = world().addPedestrian(15, 20, plateauHeight, 0, 1);
  world().addPedestrian(15, 35.5f, plateauHeight, 0, 1);
  TPedestrian* boss = world().addPedestrian(15, 36, plateauHeight, 0, 10);
  // The torso of the one at y 35.5 is 30.5 from the camera, the near one's 15.
  form.camera->Position.setPoint(15, 5, plateauHeight + 0.7f);
  const int geoms = dSpaceGetNumGeoms(world().space);
  const int children = form.GLDCworld->Count();
  world().step(1.0 / 90);
  ASSERT_EQ(world().pedestrians.size(), 2u);
  EXPECT_EQ(world().pedestrians[0], near);
  EXPECT_EQ(world().pedestrians[1], boss);
  EXPECT_EQ(dSpaceGetNumGeoms(world().space), geoms - 6);
  EXPECT_EQ(form.GLDCworld->Count(), children - 6);
  form.camera->Position.setPoint(1000, 1000, 0);
  world().step(1.0 / 90);
  ASSERT_EQ(world().pedestrians.size(), 1u);
  EXPECT_EQ(world().pedestrians[0], boss);
}

TEST_F(Ragdolls, FreeingTheLevelReleasesWalkersAndRagdollsQuietly) {
  for (int i = 0; i < 4; ++i) world().addWalker(5.0f + 5 * i, 20);
  world().addPedestrian(10, 30, plateauHeight, 0.5f, 1);
  world().addPedestrian(20, 30, plateauHeight, 0, 10);
  world().walkers[1]->TagFloat = -1;  // falls in the next frame
  frames(3);
  ASSERT_EQ(world().walkers.size(), 3u);
  ASSERT_EQ(world().pedestrians.size(), 3u);
  const size_t sounds = form.sounds.size();
  ODEWorld->freeWorld();
  EXPECT_EQ(ODEWorld, nullptr);
  EXPECT_EQ(form.sounds.size(), sounds) << "no sound while the level goes";
  EXPECT_EQ(form.GLDCworld->Count(), 0);
  EXPECT_EQ(form.GLPedestrian->Parent(), form.GLDCproxyMasters) << "the shared actor stays";
}

}  // namespace
