// The near callback: contact joints, the camera probe, joined bodies, static
// pairs, nested car spaces, damage by kind and health, and the friction of a
// car's wheel against a wall.

#include <gtest/gtest.h>

#include "sim_fixture.h"
#include "simulation/ode_support.h"

namespace {

using simtest::TestForm;

class FakeCar : public TCarBase {
 public:
  dBodyID bodies[5] = {};
  float health[5] = {100, 20, 20, 20, 20};
  int progressed = 0;
  void progress(double) override { ++progressed; }
  dBodyID partBody(int part) const override { return bodies[part]; }
  float& partHealth(int part) override { return health[part]; }
};

class Contacts : public ::testing::Test {
 protected:
  void SetUp() override {
    form.citySize = 31;  // boundary planes far from the test shapes
    ODEWorld = new TODE();
    w = ODEWorld;
  }
  // A sphere with a body at p; `kind` < 0 means no user data.
  dGeomID sphere(dSpaceID space, glm::vec3 p, int kind, float health, TGLBaseSceneObject** object = nullptr) {
    dBodyID b = dBodyCreate(w->world);
    dBodySetPosition(b, p.x, p.y, p.z);
    dGeomID g = dCreateSphere(space, 0.5);
    dGeomSetBody(g, b);
    if (kind >= 0) {
      TGLBaseSceneObject* o = form.GLDCworld->AddNewChild<TGLDummyCube>();
      o->Tag = kind;
      o->TagFloat = health;
      dGeomSetData(g, o);
      if (object) *object = o;
    }
    return g;
  }
  static TGLBaseSceneObject* obj(dGeomID g) { return static_cast<TGLBaseSceneObject*>(dGeomGetData(g)); }
  int joints(dGeomID g) { return dBodyGetNumJoints(dGeomGetBody(g)); }
  void collide(dGeomID a, dGeomID b) { TODE::nearCallback(w, a, b); }

  TestForm form;
  TODE* w = nullptr;
};

TEST_F(Contacts, DamageByKindPerContactPoint) {
  struct Case {
    const char* what;
    int kind;
    float health;
    int otherKind;  // -1: no data
    float expected;
  };
  const Case cases[] = {
      {"bullet against anything", kindBullet, 0, -1, -1},
      {"mortar against anything", kindMortar, 20, -1, 19},
      {"rocket against anything", kindRocket, 2, kindNone, 1},
      {"walker against a box", kindWalker, 0, -1, -1},
      {"walker on the ground", kindWalker, 0, kindGround, 0},
      {"boss against a bullet", kindBoss, 500, kindBullet, 499.5f},
      {"boss against a mortar round", kindBoss, 500, kindMortar, 494},
      {"boss against a rocket", kindBoss, 500, kindRocket, 497},
      {"boss against a walker", kindBoss, 500, kindWalker, 500},
      {"boss against no object", kindBoss, 500, -1, 500},
      {"ground takes nothing", kindGround, 7, kindBullet, 7},
  };
  float x = 0;
  for (const Case& c : cases) {
    x += 10;
    dGeomID a = sphere(w->space, {x, 5, 5}, c.kind, c.health);
    dGeomID b = sphere(w->space, {x + 0.9f, 5, 5}, c.otherKind, 0);
    collide(a, b);
    EXPECT_FLOAT_EQ(obj(a)->TagFloat, c.expected) << c.what;
    EXPECT_EQ(joints(a), 1) << c.what;
  }
}

TEST_F(Contacts, EveryContactPointDamagesAgain) {
  // A bullet-kind box resting flat on a static box touches at several points.
  dBodyID b = dBodyCreate(w->world);
  dBodySetPosition(b, 20, 20, 1.45);
  dGeomID box = dCreateBox(w->space, 1, 1, 1);
  dGeomSetBody(box, b);
  TGLBaseSceneObject* o = form.GLDCworld->AddNewChild<TGLDummyCube>();
  o->Tag = kindBullet;
  dGeomSetData(box, o);
  dGeomID floor = dCreateBox(w->space, 4, 4, 2);
  dGeomSetPosition(floor, 20, 20, 0);
  dContactGeom probe[8];
  const int n = dCollide(box, floor, 8, probe, sizeof(dContactGeom));
  ASSERT_GT(n, 1);
  collide(box, floor);
  EXPECT_FLOAT_EQ(o->TagFloat, -float(n));
  EXPECT_EQ(dBodyGetNumJoints(b), n);
}

TEST_F(Contacts, ProjectilesHurtTheCarPartTheyTouch) {
  FakeCar* car = new FakeCar;
  w->cars.push_back(car);
  dSpaceID carSpace = dSimpleSpaceCreate(w->space);
  dGeomID parts[5];
  for (int i = 0; i < 5; ++i) {
    parts[i] = sphere(carSpace, {50.0f + 10 * i, 50, 5}, kindNone, 0);
    car->bodies[i] = dGeomGetBody(parts[i]);
  }
  TGLBaseSceneObject* bullet = nullptr;
  TGLBaseSceneObject* mortar = nullptr;
  TGLBaseSceneObject* rocket = nullptr;
  sphere(w->space, {50.9f, 50, 5}, kindBullet, 0, &bullet);   // chassis
  sphere(w->space, {60.9f, 50, 5}, kindMortar, 20, &mortar);  // front left wheel
  sphere(w->space, {70.9f, 50, 5}, kindRocket, 2, &rocket);   // front right wheel
  // Through the step, so the car's nested space is resolved into its shapes.
  w->step(1.0 / 90);
  EXPECT_FLOAT_EQ(car->health[0], 99.5f);
  EXPECT_FLOAT_EQ(car->health[1], 14);
  EXPECT_FLOAT_EQ(car->health[2], 17);
  EXPECT_FLOAT_EQ(car->health[3], 20);
  EXPECT_FLOAT_EQ(car->health[4], 20);
  EXPECT_FLOAT_EQ(bullet->TagFloat, -1);
  EXPECT_FLOAT_EQ(mortar->TagFloat, 20 - 1 - 100);
  EXPECT_FLOAT_EQ(rocket->TagFloat, 1);
  EXPECT_EQ(car->progressed, 1);
}

TEST_F(Contacts, TheCameraProbeOnlyReportsATouch) {
  w->createCameraProbe();
  dBodySetPosition(w->probeBody, 30, 30, 5);
  TGLBaseSceneObject* bullet = nullptr;
  dGeomID b = sphere(w->space, {30.9f, 30, 5}, kindBullet, 0, &bullet);
  collide(b, w->probeGeom);
  EXPECT_TRUE(w->probeTouched);
  EXPECT_FLOAT_EQ(bullet->TagFloat, 0);
  EXPECT_EQ(joints(b), 0);
}

TEST_F(Contacts, JoinedBodiesNeverTouch) {
  TGLBaseSceneObject* bullet = nullptr;
  dGeomID a = sphere(w->space, {40, 40, 5}, kindBullet, 0, &bullet);
  dGeomID b = sphere(w->space, {40.9f, 40, 5}, -1, 0);
  dJointID hinge = dJointCreateBall(w->world, nullptr);
  dJointAttach(hinge, dGeomGetBody(a), dGeomGetBody(b));
  collide(a, b);
  EXPECT_FLOAT_EQ(bullet->TagFloat, 0);
  EXPECT_EQ(joints(a), 1);  // the ball joint only
}

TEST_F(Contacts, StaticPairsAreSkipped) {
  dGeomID a = dCreateBox(w->space, 2, 2, 2);
  dGeomID b = dCreateBox(w->space, 2, 2, 2);
  dGeomSetPosition(a, 30, 30, 1);
  dGeomSetPosition(b, 30.5, 30, 1);
  TGLBaseSceneObject* o = form.GLDCworld->AddNewChild<TGLDummyCube>();
  o->Tag = kindBullet;
  dGeomSetData(a, o);
  collide(a, b);
  w->step(1.0 / 90);
  EXPECT_FLOAT_EQ(o->TagFloat, 0);
}

// A ball of the wheel's size sliding along a static shape while pressed into
// it: after one step at 40 sub-steps a second its speed along the side tells
// whether the contact had friction. A wheel spinning against a wall climbs it
// through that friction, so a car's wheel meets the steep sides of the level's
// boxes and planes without it; everything else keeps the full rule.
TEST_F(Contacts, AWheelSlidesFreelyAlongSteepSidesOfStaticBoxesAndPlanes) {
  enum Part { notACar, chassis, wheel };
  enum Side { boxSide, boxTop, leaningBoxSide, slopeBoxSide, westPlane, meshWall };
  struct Case {
    const char* what;
    Part part;
    Side side;
    bool friction;
  };
  const Case cases[] = {
      {"a wheel against a block's box", wheel, boxSide, false},
      {"a wheel against the west boundary plane", wheel, westPlane, false},
      {"a wheel against a box side leaning 20 degrees off upright", wheel, leaningBoxSide, false},
      {"a wheel on a box side sloping 45 degrees", wheel, slopeBoxSide, true},
      {"a wheel on top of a box", wheel, boxTop, true},
      {"a wheel against a block's triangle mesh wall", wheel, meshWall, true},
      {"the chassis against a block's box", chassis, boxSide, true},
      {"a loose body against a block's box", notACar, boxSide, true},
  };
  FakeCar* car = new FakeCar;
  w->cars.push_back(car);
  simulation::TTriMesh mesh;
  const float radius = 0.25f, dt = 1.0f / 40;
  float y = 0;
  for (const Case& c : cases) {
    y += 10;
    // The side's outward normal, a direction along it, and its point nearest the ball.
    glm::vec3 normal(1, 0, 0), along(0, 0, 1), at(30, y, 5);
    dGeomID side = nullptr;
    switch (c.side) {
      case boxSide:
      case leaningBoxSide:
      case slopeBoxSide:
        side = dCreateBox(w->space, 2, 2, 4);
        dGeomSetPosition(side, at.x - 1, at.y, at.z);
        if (c.side != boxSide) {
          // Turned about the side's own line (y): the side leans back.
          const float a = (c.side == leaningBoxSide ? 20 : 45) * 3.14159265f / 180;
          dMatrix3 r;
          dRFromAxisAndAngle(r, 0, 1, 0, -a);
          dGeomSetRotation(side, r);
          dGeomSetPosition(side, at.x - std::cos(a), at.y, at.z - std::sin(a));
          normal = {std::cos(a), 0, std::sin(a)};
          along = {-std::sin(a), 0, std::cos(a)};
        }
        break;
      case boxTop:
        side = dCreateBox(w->space, 4, 4, 2);
        dGeomSetPosition(side, at.x, at.y, at.z - 1);
        normal = {0, 0, 1};
        along = {1, 0, 0};
        break;
      case westPlane:
        side = w->boundaryPlanes[1];
        at.x = 0;
        break;
      case meshWall:
        mesh.vertices = {at.x, at.y - 2, at.z - 2, at.x, at.y + 2, at.z - 2,
                         at.x, at.y + 2, at.z + 2, at.x, at.y - 2, at.z + 2};
        mesh.indices = {0, 1, 2, 0, 2, 3};
        simulation::buildTriMesh(w->space, mesh);
        side = mesh.geom;
        break;
    }
    simulation::markStatic(side);
    const glm::vec3 centre = at + normal * (radius - 0.02f);
    dGeomID ball = sphere(w->space, centre, -1, 0);
    dGeomSphereSetRadius(ball, radius);
    dBodyID body = dGeomGetBody(ball);
    if (c.part != notACar) car->bodies[c.part == chassis ? 0 : 1] = body;
    const glm::vec3 v = along - 4.0f * normal;
    dBodySetLinearVel(body, v.x, v.y, v.z);
    w->step(dt);
    const dReal* after = dBodyGetLinearVel(body);
    // Sliding freely it only loses what gravity takes along the side.
    const float free = 1 - 0.981f * 3 * dt * along.z;
    const float speed = float(after[0] * along.x + after[1] * along.y + after[2] * along.z);
    if (c.friction)
      EXPECT_LT(speed, free - 0.05f) << c.what;
    else
      EXPECT_NEAR(speed, free, 0.01f) << c.what;
    dGeomDestroy(ball);
    dBodyDestroy(body);
    if (c.side != westPlane) dGeomDestroy(side);
    if (c.side == meshWall) simulation::releaseTriMesh(mesh, false);
    car->bodies[0] = car->bodies[1] = nullptr;
  }
}

}  // namespace
