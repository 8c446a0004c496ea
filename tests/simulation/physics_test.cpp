// Bodies in a built level: resting on the ground mesh (also from a nested
// space, as a car's shapes are), held in by the boundary planes, and static
// shapes that never meet.

#include <gtest/gtest.h>

#include "sim_fixture.h"
#include "simulation/city_block.h"

namespace {

using simtest::CityFixture;
using simtest::TestForm;

class Physics : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.folder = simtest::freshFolder("physics");
    fx.n = 3;
    fx.heightValue = 120;
    form.cityName = fx.city;
    form.citySize = fx.n;
    form.hillness = 1;
    form.GLDCcam->Position.setPoint(-500, -500, 0);
    fx.write();
    ODEWorld = new TODE();
    ODEWorld->buildCity(fx.n);
  }
  dBodyID box(dSpaceID space, glm::vec3 p, float side) {
    dBodyID b = dBodyCreate(ODEWorld->world);
    dMass m;
    dMassSetBox(&m, 1, side, side, side);
    simulation::setBodyMassCentred(b, m);
    dBodySetPosition(b, p.x, p.y, p.z);
    dGeomID g = dCreateBox(space, side, side, side);
    dGeomSetBody(g, b);
    return b;
  }
  void run(int steps) {
    for (int i = 0; i < steps; ++i) ODEWorld->step(1.0 / 90);
  }
  CityFixture fx;
  TestForm form;
};

TEST_F(Physics, ABoxDroppedOnTheGroundComesToRestOnIt) {
  const float ground = ODEWorld->groundHeight(20, 20);
  ASSERT_GT(ground, 3);  // raised by the height picture
  dBodyID loose = box(ODEWorld->space, {12, 20, ground + 3}, 1);
  // A car keeps its shapes in a simple space of its own inside the level's space.
  dSpaceID carSpace = dSimpleSpaceCreate(ODEWorld->space);
  dBodyID nested = box(carSpace, {28, 20, ground + 3}, 1);
  run(900);
  for (dBodyID b : {loose, nested}) {
    const dReal* p = dBodyGetPosition(b);
    EXPECT_NEAR(p[2], ground + 0.5, 0.05);
    EXPECT_LT(std::abs(dBodyGetLinearVel(b)[2]), 0.01);
  }
}

TEST_F(Physics, TheBoundaryPlanesKeepABodyIn) {
  const float ground = ODEWorld->groundHeight(20, 20);
  struct Case {
    glm::vec3 velocity;
  };
  const glm::vec3 pushes[] = {{-30, 0, 0}, {30, 0, 0}, {0, -30, 0}, {0, 30, 0}};
  std::vector<dBodyID> bodies;
  float y = 8;
  for (const glm::vec3& v : pushes) {
    dBodyID b = box(ODEWorld->space, {20, y, ground + 1}, 1);
    y += 8;
    dBodySetLinearVel(b, v.x, v.y, v.z);
    bodies.push_back(b);
  }
  run(300);
  for (dBodyID b : bodies) {
    const dReal* p = dBodyGetPosition(b);
    EXPECT_GE(p[0], 0.4);
    EXPECT_LE(p[0], 39.6);
    EXPECT_GE(p[1], 0.4);
    EXPECT_LE(p[1], 39.6);
  }
}

TEST_F(Physics, StaticShapesOfTheLevelNeverMeet) {
  // A static box sunk into the ground carries a bullet-kind object: were the
  // pair tested, its health would drop below 0.
  TGLBaseSceneObject* marker = form.GLDCworld->AddNewChild<TGLDummyCube>();
  marker->Tag = kindBullet;
  dGeomID sunk =
      simulation::createStaticBox(ODEWorld->space, 4, 4, 4, 20, 20, ODEWorld->groundHeight(20, 20), "test box");
  dGeomSetData(sunk, marker);
  run(3);
  EXPECT_FLOAT_EQ(marker->TagFloat, 0);
}

TEST(OdeSupport, BoxesWithoutPositiveSidesAreRefused) {
  simulation::ensureODE();
  dSpaceID space = dSimpleSpaceCreate(nullptr);
  EXPECT_THROW(simulation::createStaticBox(space, -10, 8, 0.3, 0, 0, 0, "the bridge"), std::invalid_argument);
  EXPECT_THROW(simulation::createStaticBox(space, 1, 0, 1, 0, 0, 0, "x"), std::invalid_argument);
  EXPECT_THROW(simulation::createStaticBox(space, 1, 1, NAN, 0, 0, 0, "x"), std::invalid_argument);
  EXPECT_EQ(dSpaceGetNumGeoms(space), 0);
  dSpaceDestroy(space);
}

}  // namespace
