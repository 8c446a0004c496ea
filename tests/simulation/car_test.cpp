// Building cars from their type records: they stand on four wheels, keep the
// mass centred, start with their side's health and weapon, and leave nothing
// behind when destroyed or when the level goes.

#include <gtest/gtest.h>

#include <cmath>

#include "car_fixture.h"

namespace {

using cartest::CityWorld;

class Cars : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!cartest::haveProgramData()) GTEST_SKIP() << "no car data in the program folder";
    city = std::make_unique<CityWorld>();
    road = city->straightRoad(4);
    city->form.camera->Position = road + glm::vec3(-3, 0, 2);
  }
  TCar* addPlayer(const std::string& type = "buggy", float heading = 0) {
    TCarSpec& s = city->form.carSpecs[city->form.carNameToIndex(type)];
    float* h = city->form.health;
    h[0] = s.cHEALTH;
    for (int i = 1; i <= 4; ++i) h[i] = s.cWHEEL_HEALTH;
    return city->world().addCar("driving", type, road.x, road.y, -100, 1.0f, heading, "machinegun");
  }
  std::unique_ptr<CityWorld> city;
  glm::vec3 road;
};

TEST_F(Cars, EveryTypeSettlesOnItsFourWheels) {
  for (const char* type : {"buggy", "rapid", "tractor", "lunochod", "patrol", "police"}) {
    SCOPED_TRACE(type);
    TCar* car = addPlayer(type);
    const TCarSpec& s = car->typeRecord();
    city->frames(120);  // 3 s
    const dReal* v = dBodyGetLinearVel(car->chassisBody);
    EXPECT_LT(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]), 0.05);
    const dReal* r = dBodyGetRotation(car->chassisBody);
    EXPECT_GT(r[10], 0.99) << "the chassis stays level";
    for (int i = 0; i < 4; ++i) {
      const dReal* p = dBodyGetPosition(car->wheelBodies[i]);
      const float ground = city->world().groundHeight(float(p[0]), float(p[1]));
      EXPECT_NEAR(p[2], ground + s.cRADIUS, 0.03) << "wheel " << i << " rests on the ground";
    }
    const dReal* c = dBodyGetPosition(car->chassisBody);
    EXPECT_GT(c[2] - s.cHEIGHT / 2, road.z) << "the chassis clears the ground";
    EXPECT_NEAR(c[0], road.x, 0.2);
    EXPECT_NEAR(c[1], road.y, 0.2);
    car->destroyCar();
    EXPECT_TRUE(city->world().cars.empty());
  }
}

TEST_F(Cars, ChassisMassIsCentredWithTheLoweredInertia) {
  TCar* car = addPlayer();
  const TCarSpec& s = car->typeRecord();
  dMass m;
  dBodyGetMass(car->chassisBody, &m);
  EXPECT_EQ(m.c[0], 0);
  EXPECT_EQ(m.c[1], 0);
  EXPECT_EQ(m.c[2], 0);
  EXPECT_NEAR(m.mass, s.cCMASS, 1e-6);
  dMass box;
  dMassSetBox(&box, 1, s.cLENGTH, s.cWIDTH, s.cHEIGHT);
  dMassAdjust(&box, s.cCMASS);
  // Roll and pitch inertia grow by m H^2 from the centre one height below.
  const double shift = s.cCMASS * double(s.cHEIGHT) * s.cHEIGHT;
  EXPECT_NEAR(m.I[0], box.I[0] + shift, 1e-5);
  EXPECT_NEAR(m.I[5], box.I[5] + shift, 1e-5);
  EXPECT_NEAR(m.I[10], box.I[10], 1e-5);
}

TEST_F(Cars, SidesSetStateTeamSpeedAndHealth) {
  CityWorld& c = *city;
  c.form.difficulty = 0.3f;
  c.form.health[0] = 42;
  for (int i = 1; i <= 4; ++i) c.form.health[i] = float(i);
  struct Case {
    const char* side;
    int state, team;
    float speedFactor;
    bool weaponShown;
  };
  const Case cases[] = {{"driving", 0, 2, 1, true}, {"friendly", 2, 0, 0.2f, false}, {"enemy", 3, 1, 0.2f, true}};
  float x = road.x;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.side);
    TCar* car = c.world().addCar(k.side, "buggy", x, road.y, -100, 0, 0, "rocketlauncher");
    x += 4;
    const TCarSpec& s = car->typeRecord();
    TMainCarBody& b = *car->mainBody;
    EXPECT_EQ(b.state, k.state);
    EXPECT_EQ(b.team, k.team);
    EXPECT_FLOAT_EQ(car->maxSpeed, s.cMAX_SPEED * k.speedFactor);
    if (k.state == 0) {
      EXPECT_EQ(b.health[0], 42);
      EXPECT_EQ(b.health[3], 3);
      EXPECT_EQ(b.maxBodyHealth, s.cHEALTH);
    } else {
      EXPECT_FLOAT_EQ(b.health[0], s.cHEALTH * 0.3f * 0.15f);
      EXPECT_FLOAT_EQ(b.health[4], s.cWHEEL_HEALTH * 0.3f * 0.15f);
    }
    // A friendly car shows no weapon but mounts it all the same.
    EXPECT_EQ(car->weaponProxy->MasterObject() != nullptr, k.weaponShown);
    EXPECT_EQ(b.weaponKind, weaponRocket);
    EXPECT_EQ(b.weaponRange, 1000);
    EXPECT_EQ(b.routeIndex, 31);
    // The body's child order is what the weapon switch relies on.
    EXPECT_EQ(b.Children(0), car->weaponProxy);
    EXPECT_EQ(b.Children(1), car->cameraPivot);
    EXPECT_EQ(b.Children(2), car->engineSound);
    EXPECT_EQ(car->weaponProxy->Children(1), car->flashDummy);
    EXPECT_FLOAT_EQ(car->flashDummy->Position.Z(), 0.32f);
    // The car's geoms carry the body and the wheel models.
    EXPECT_EQ(dGeomGetData(car->chassisGeom), car->mainBody);
    EXPECT_EQ(dGeomGetData(car->wheelGeoms[2]), car->wheelProxies[2]);
    EXPECT_EQ(dSpaceGetNumGeoms(car->carSpace), 5);
  }
  // Every car started its engine loop on its engine dummy.
  int loops = 0;
  for (const auto& s : c.form.sounds) loops += s.name == "buggy.wav" && s.loops == 100000;
  EXPECT_EQ(loops, 3);
}

TEST_F(Cars, DestroyCarLeavesNothingAndFreeingTheLevelIsClean) {
  CityWorld& c = *city;
  const int before = c.form.GLDCworld->Count();
  TCar* car = addPlayer();
  EXPECT_EQ(c.form.GLDCworld->Count(), before + 1);
  const int geoms = dSpaceGetNumGeoms(c.world().space);
  car->destroyCar();
  EXPECT_EQ(c.form.GLDCworld->Count(), before);
  EXPECT_EQ(dSpaceGetNumGeoms(c.world().space), geoms - 1);

  // A level with cars, a wreck and shots in flight frees without effects.
  addPlayer();
  TCar* enemy = c.world().addCar("enemy", "patrol", road.x + 10, road.y, -100, 0, 3.1415927f, "mortarlauncher");
  c.world().addCar("friendly", "rapid", road.x + 20, road.y, -100, 0, 0, "machinegun");
  c.frames(10);
  enemy->mainBody->health[0] = -1;
  c.world().fireBullet(road + glm::vec3(0, 0, 3), {0, 0, 1});
  c.world().fireMortar(road + glm::vec3(0, 0, 5), {0, 0, 1});
  c.world().fireRocket(road + glm::vec3(0, 0, 7), {0, 0, 1}, true);
  c.world().ejectShell(road + glm::vec3(0, 0, 9), {0, 0, 1}, 0.05f);
  c.frames(2);
  const size_t sounds = c.form.sounds.size();
  c.world().freeWorld();
  EXPECT_EQ(ODEWorld, nullptr);
  EXPECT_EQ(c.form.GLDCworld->Count(), 0);
  EXPECT_EQ(c.form.sounds.size(), sounds) << "freeing plays nothing";
}

TEST_F(Cars, RemovePlayerCarsKeepsTraffic) {
  CityWorld& c = *city;
  c.world().addCar("friendly", "buggy", road.x + 10, road.y, -100, 0, 0, "machinegun");
  c.world().removePlayerCars();
  EXPECT_EQ(c.world().cars.size(), 1u);
  addPlayer();
  c.world().addCar("enemy", "buggy", road.x + 20, road.y, -100, 0, 0, "machinegun");
  c.world().removePlayerCars();
  ASSERT_EQ(c.world().cars.size(), 2u);
  for (TCarBase* car : c.world().cars) EXPECT_NE(static_cast<TCar*>(car)->mainBody->state, 0);
}

TEST_F(Cars, AddCarPlacesOnTheGroundOrAtTheGivenHeight) {
  TODE& w = city->world();
  TCar* onGround = w.addCar("friendly", "tractor", road.x, road.y, -100, 1.0f, 0, "machinegun");
  const TCarSpec& s = onGround->typeRecord();
  EXPECT_NEAR(dBodyGetPosition(onGround->chassisBody)[2], road.z + 1.0 + s.cSTARTZ, 1e-4);
  TCar* given = w.addCar("friendly", "tractor", road.x + 10, road.y, 3.5f, 2.0f, 0, "machinegun");
  EXPECT_NEAR(dBodyGetPosition(given->chassisBody)[2], 5.5 + s.cSTARTZ, 1e-4);
  EXPECT_EQ(given->mainBody->cellX, int((road.x + 10) / 10));
}

}  // namespace
