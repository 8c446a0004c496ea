// The player's car on the road: the keys drive, steer and flip it, the HUD
// and the shell's health follow it, and its death ends the game; destroyed
// traffic pays or costs credits.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "car_fixture.h"

namespace {

using cartest::CityWorld;

float speedOf(const TCar& car) {
  const dReal* v = dBodyGetLinearVel(car.chassisBody);
  return float(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
}

class Driving : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!cartest::haveProgramData()) GTEST_SKIP() << "no car data in the program folder";
    city = std::make_unique<CityWorld>();
    road = city->straightRoad(5);
    city->form.camera->Position = road + glm::vec3(-3, 0, 2);
    CityWorld& c = *city;
    const TCarSpec& s = c.form.carSpecs[0];
    c.form.health[0] = s.cHEALTH;
    for (int i = 1; i <= 4; ++i) c.form.health[i] = s.cWHEEL_HEALTH;
    car = c.world().addCar("driving", "buggy", road.x, road.y, -100, 1.0f, 0, "machinegun");
    c.frames(80);  // settle
  }
  std::unique_ptr<CityWorld> city;
  glm::vec3 road;
  TCar* car = nullptr;
};

TEST_F(Driving, ForwardDrivesAlongPlusXTowardTopSpeed) {
  CityWorld& c = *city;
  const TCarSpec& s = car->typeRecord();
  const float x0 = float(dBodyGetPosition(car->chassisBody)[0]);
  // With the motor's target spin falling as the car speeds up, rolling
  // settles near maxSpeed R / (1 + R).
  const float top = s.cMAX_SPEED * s.cRADIUS / (1 + s.cRADIUS);
  c.hold(0);
  float previous = 0, speed = 0;
  int frames = 0;
  for (; frames < 200; frames += 10) {
    c.frames(10);
    speed = speedOf(*car);
    if (frames >= 40 && std::fabs(speed - previous) < 0.02f * top) break;
    previous = speed;
  }
  EXPECT_LT(frames, 200) << "the speed levels off";
  const dReal* p = dBodyGetPosition(car->chassisBody);
  const dReal* v = dBodyGetLinearVel(car->chassisBody);
  EXPECT_GT(p[0] - x0, 5);
  EXPECT_NEAR(p[1], road.y, 0.5) << "straight ahead";
  EXPECT_GT(v[0], 0.99 * speed) << "along +x";
  EXPECT_NEAR(speed, top, 0.05f * top);
  EXPECT_GT(car->throttle, 1 - 2.0f / 90);
  EXPECT_LT(car->throttle, 1 + 1.5f / 90);

  // Released, the throttle falls back to rest and the car rolls out.
  c.hold(0, false);
  c.frames(40);
  EXPECT_LT(std::fabs(car->throttle), 1.0f / 90);
}

TEST_F(Driving, SteeringTurnsTheCarAndTheCompass) {
  struct Case {
    int binding;
    float sign;  // of the yaw change: right is clockwise seen from above
  };
  CityWorld& c = *city;
  for (const Case& k : {Case{3, -1}, Case{2, +1}}) {
    SCOPED_TRACE(k.binding == 3 ? "right" : "left");
    const float before = c.form.compassHeading;
    EXPECT_NEAR(before, 0, 2);
    c.hold(0);
    c.hold(k.binding);
    c.frames(40);
    c.hold(0, false);
    c.hold(k.binding, false);
    const float turned = c.form.compassHeading - before;
    EXPECT_GT(k.sign * turned, 20) << turned;
    // The front wheels follow the steering target; the rear ones only give
    // a little on their stops.
    EXPECT_GT(k.sign * -dJointGetHinge2Angle1(car->wheelJoints[0]), 0.3);
    EXPECT_LT(std::fabs(dJointGetHinge2Angle1(car->wheelJoints[2])), 0.1);
    // Back to where it was for the next case.
    car->destroyCar();
    car = c.world().addCar("driving", "buggy", road.x, road.y, -100, 1.0f, 0, "machinegun");
    c.frames(80);
  }
}

TEST_F(Driving, CompassAndPositionFollowTheBody) {
  CityWorld& c = *city;
  car->destroyCar();
  // A car started turned settles where its unturned wheels pull it.
  car = c.world().addCar("driving", "buggy", road.x, road.y, -100, 1.0f, -3.1415927f / 2, "machinegun");
  c.frames(20);
  c.form.scene.Progress(0.025, c.time += 0.025);
  const glm::vec3 forward = car->mainBody->AbsoluteXVector();
  EXPECT_NEAR(c.form.compassHeading, std::atan2(forward.y, forward.x) * 180 / M_PI, 0.01);
  EXPECT_LT(c.form.compassHeading, -45);
  // Facing -y exactly reads -90.
  car->mainBody->PlaceAtAbsolutePose(car->mainBody->AbsolutePosition(),
                                     glm::mat3(glm::vec3(0, -1, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, 1)));
  c.form.scene.Progress(0.025, c.time += 0.025);
  EXPECT_NEAR(c.form.compassHeading, -90, 1e-3);
  const glm::vec3 p = car->mainBody->AbsolutePosition();
  EXPECT_FLOAT_EQ(c.form.playerPos[0], p.x);
  EXPECT_FLOAT_EQ(c.form.playerPos[1], p.y);
  EXPECT_FLOAT_EQ(c.form.playerPos[2], p.z);
  // The camera pivot and the follow camera come with the car.
  EXPECT_LT(glm::distance(c.form.GLDCcam->AbsolutePosition(), p + glm::vec3(0, 0, 1)), 0.1f);
  EXPECT_LT(glm::distance(c.form.camera->AbsolutePosition(), c.form.GLDCCamFollow->AbsolutePosition()), 2.0f);
}

TEST_F(Driving, MouseLookTurnsThePivotAndRaisesTheCameraEveryStep) {
  CityWorld& c = *city;
  TCar& k = *car;
  c.form.mouseLook = true;
  c.form.cameraHeight = 0;
  c.form.cursorX = c.form.screenCenterX + 10;  // 0.5 degrees per step
  c.form.cursorY = c.form.screenCenterY - 10;  // 0.1 higher per step
  c.form.scene.Progress(0.025, c.time += 0.025);
  for (int i = 0; i < 3; ++i) c.world().step(1.0 / 90);
  EXPECT_NEAR(c.form.cameraHeight, 0.3f, 1e-5);
  EXPECT_EQ(c.input.cursorMoves.size(), 3u);
  const glm::vec3 x = k.cameraPivot->Right();
  EXPECT_NEAR(std::atan2(x.y, x.x) * 180 / M_PI, 1.5, 1e-3) << "counter-clockwise for a cursor right of centre";
  for (int i = 0; i < 30; ++i) c.world().step(1.0 / 90);
  EXPECT_FLOAT_EQ(c.form.cameraHeight, 2.0f) << "height limit";
  // The cursor at rest changes nothing; mouse look off puts the camera behind the car.
  c.form.cursorX = c.form.screenCenterX;
  c.form.cursorY = c.form.screenCenterY;
  c.world().step(1.0 / 90);
  EXPECT_FLOAT_EQ(c.form.cameraHeight, 2.0f);
  c.form.mouseLook = false;
  c.world().step(1.0 / 90);
  EXPECT_NEAR(k.cameraPivot->Right().x, 1, 1e-6);
}

TEST_F(Driving, CursorAimsTheWeaponAtTheGroundAndTheRocketTarget) {
  CityWorld& c = *city;
  // With the camera raised, the cursor at the centre looks past the camera
  // pivot down to the road ahead.
  c.form.cameraHeight = 1;
  c.frames(60);
  const glm::vec3 d = car->weaponProxy->AbsoluteDirection();
  EXPECT_GT(d.x, 0.8f);
  EXPECT_LT(d.z, 0);
  const glm::vec3 target = c.form.GLDCRocketTarg->AbsolutePosition();
  EXPECT_GT(target.x, car->mainBody->AbsolutePosition().x);
  EXPECT_NEAR(target.y, road.y, 0.3);
  const float reach = glm::distance(car->weaponProxy->AbsolutePosition(), target + glm::vec3(0, 0, 5));
  EXPECT_NEAR(target.z, road.z + (reach / 30) * (reach / 30) - 5, 0.05) << "drop compensation of the machine gun";
  const TGLLibMaterial* icon = c.form.matLibIcons.LibMaterialByName("iconCURmachinegun");
  EXPECT_EQ(icon->Material.Texture.EnvColor, glm::vec4(0, 1, 0, 1)) << "loaded";
  c.form.leftButtonDown = true;
  c.frames(1);
  EXPECT_EQ(icon->Material.Texture.EnvColor, glm::vec4(1, 0, 0, 1)) << "reloading";
  EXPECT_FALSE(c.world().bullets.empty());
}

TEST_F(Driving, CursorAboveTheHorizonKeepsTheAimAhead) {
  CityWorld& c = *city;
  // The camera at the pivot's height (no height added) lies on the aim plane:
  // a cursor at or above the horizon meets it at the camera or the pivot,
  // behind the gun.
  c.form.cameraHeight = 0;
  c.form.cursorY = c.form.screenCenterY + 60;
  c.frames(60);
  const glm::vec3 ahead = c.form.GLDCRocketTarg->AbsolutePosition();
  ASSERT_GT(ahead.x, car->mainBody->AbsolutePosition().x) << "the road ahead is aimed at first";
  for (const int above : {0, c.form.screenCenterY / 4, c.form.screenCenterY / 2, c.form.screenCenterY - 5}) {
    c.form.cursorY = c.form.screenCenterY - above;
    c.frames(10);
    EXPECT_GT(car->weaponProxy->AbsoluteDirection().x, 0.5f) << above << " pixels above the centre";
    EXPECT_GT(c.form.GLDCRocketTarg->AbsolutePosition().x, car->weaponProxy->AbsolutePosition().x) << above;
  }
}

TEST_F(Driving, FlipPushesForOneSecondPerPress) {
  CityWorld& c = *city;
  c.hold(4);
  c.frames(39);
  EXPECT_TRUE(car->mainBody->keyFlip);
  c.frames(2);
  EXPECT_FALSE(car->mainBody->keyFlip) << "held past a second";
  c.hold(4, false);
  c.frames(1);
  EXPECT_EQ(car->mainBody->flipTimer, 0);
  c.hold(4);
  c.frames(1);
  EXPECT_TRUE(car->mainBody->keyFlip) << "a new press pushes again";
  // A wreck does not flip, even with the key held when it was destroyed.
  car->mainBody->health[0] = -1;
  c.frames(2);
  EXPECT_FALSE(car->mainBody->keyFlip);
}

TEST_F(Driving, HudShowsTheHealthOfBodyAndWheels) {
  CityWorld& c = *city;
  TMainCarBody& b = *car->mainBody;
  b.health[0] = 0.29f * b.maxBodyHealth;
  b.health[2] = -3;
  c.form.blinkPhase = false;
  c.frames(1);
  const glm::vec4 tint = c.form.GLHUDCar->Material.Texture.EnvColor;
  EXPECT_NEAR(tint.r, 0.71f, 1e-5);
  EXPECT_NEAR(tint.g, 0.29f, 1e-5);
  EXPECT_EQ(b.health[2], 0) << "a broken wheel shows as 0";
  EXPECT_EQ(c.form.health[2], 0);
  EXPECT_FLOAT_EQ(c.form.health[0], b.health[0]);
  auto* wheel = static_cast<TGLHUDSprite*>(c.form.GLDChud->Children(2));
  EXPECT_EQ(wheel->Material.Texture.EnvColor.g, 0);
  EXPECT_EQ(wheel->Material.Texture.EnvColor.r, 1);
  c.form.blinkPhase = true;
  c.frames(1);
  EXPECT_EQ(c.form.GLHUDCar->Material.Texture.EnvColor.r, 0) << "blinks below 30 %";
}

TEST_F(Driving, ArrowPointsAtTheVisibleObjectiveMarker) {
  CityWorld& c = *city;
  c.form.GLDCHelper->Position = road + glm::vec3(0, 30, 0);
  c.form.GLDCHelper->TagFloat = 2;
  c.frames(1);
  EXPECT_EQ(c.form.GLArrowPointer->Scale.Z(), 1) << "hidden marker: the arrow is left alone";
  c.form.GLDCHelper->Visible = true;
  c.frames(1);
  const glm::vec3 p = car->mainBody->AbsolutePosition();
  EXPECT_LT(glm::distance(c.form.GLArrowPointer->AbsolutePosition(), p + glm::vec3(0, 0, 1)), 1e-4f);
  EXPECT_FLOAT_EQ(c.form.GLArrowPointer->Scale.Z(), 0.4f);
  const glm::vec3 toMarker = glm::normalize(c.form.GLDCHelper->AbsolutePosition() - (p + glm::vec3(0, 0, 1)));
  EXPECT_GT(glm::dot(c.form.GLArrowPointer->AbsoluteDirection(), toMarker), 0.999f);
}

TEST_F(Driving, WeaponKeysSwitchTheMountWhenAllowed) {
  CityWorld& c = *city;
  TMainCarBody& b = *car->mainBody;
  c.form.gunAllowed[1] = false;
  c.form.gunAllowed[2] = true;
  c.hold(10);  // Rockets, not allowed
  c.frames(1);
  c.hold(10, false);
  EXPECT_EQ(b.weaponKind, weaponMachineGun);
  ASSERT_FALSE(c.form.messages.empty());
  EXPECT_EQ(c.form.messages.back(), std::make_pair(std::string("phrase31"), 4.0f));
  c.hold(11);  // Mortar
  c.frames(1);
  c.hold(11, false);
  EXPECT_EQ(b.weaponKind, weaponMortar);
  EXPECT_EQ(b.weaponRange, 7);
  EXPECT_EQ(car->weaponProxy->MasterObject(), c.form.GLDCproxyMasters->FindChild("mortarlauncher"));
  EXPECT_FLOAT_EQ(car->flashDummy->Position.Z(), 0.27f);
  EXPECT_EQ(c.form.messages.back(), std::make_pair(std::string("phrase32"), 2.0f));
  EXPECT_EQ(c.form.GLHUDcursor->Material.LibMaterialName, "iconCURmortar");
  EXPECT_EQ(c.form.gunName, "machinegun") << "the switch is this car's only";
}

TEST_F(Driving, ObjectivesKeyPausesAndAsksForTheScreen) {
  CityWorld& c = *city;
  c.form.radarVisible = true;
  c.hold(7);
  c.frames(1);
  EXPECT_FALSE(c.form.gameRunning);
  EXPECT_EQ(c.form.screenCommand, "SHOW_Objectives");
  EXPECT_FALSE(c.form.GLDChud->Visible);
  EXPECT_FALSE(c.form.radarVisible);
  EXPECT_EQ(c.form.GLHUDcursor->Material.LibMaterialName, "iconCUR");
}

TEST_F(Driving, DestroyedPlayerCarEndsTheGameOnce) {
  CityWorld& c = *city;
  car->mainBody->health[0] = -0.5f;
  c.frames(1);
  EXPECT_EQ(car->mainBody->state, 1);
  EXPECT_TRUE(car->deathHandled);
  EXPECT_EQ(c.form.screenCommand, "SHOW_Game_Over");
  int explosions = 0;
  for (const auto& s : c.form.sounds) explosions += s.name == "explosion.wav";
  EXPECT_EQ(explosions, 1);
  c.form.screenCommand.clear();
  c.frames(10);
  EXPECT_EQ(c.form.screenCommand, "") << "handled once";
  EXPECT_FALSE(car->mainBody->Effects.empty()) << "the wreck smokes";
  // The wreck is dropped like any other once the camera is far from it.
  c.form.camera->Position.setPoint(road.x + 200, road.y, 50);
  c.world().step(1.0 / 90);
  EXPECT_TRUE(c.world().cars.empty());
}

TEST_F(Driving, DestroyedTrafficPaysOrCostsCredits) {
  struct Case {
    const char* side;
    float difficulty;
    int cash;
    const char* message;
    size_t kills;
  };
  const Case cases[] = {{"enemy", 0.3f, 70, "phrase25 70 phrase26", 1},
                        {"enemy", 0.1f, 90, "phrase25 90 phrase26", 1},
                        {"friendly", 0.3f, -70, "phrase27 70 phrase28", 0}};
  CityWorld& c = *city;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.side);
    c.form.difficulty = k.difficulty;
    c.form.cash = 0;
    c.form.kills.clear();
    TCar* other = c.world().addCar(k.side, "buggy", road.x + 10, road.y, -100, 0, 0, "machinegun");
    other->mainBody->health[0] = -1;
    c.frames(1);
    EXPECT_EQ(c.form.cash, k.cash);
    ASSERT_FALSE(c.form.messages.empty());
    EXPECT_EQ(c.form.messages.back().first, k.message);
    EXPECT_EQ(c.form.kills.size(), k.kills);
    EXPECT_EQ(c.form.screenCommand, "");
    other->destroyCar();
  }
}

TEST_F(Driving, CarsCollideThroughTheirOwnSpaces) {
  CityWorld& c = *city;
  TCar* parked = c.world().addCar("friendly", "tractor", road.x + 8, road.y, -100, 0, 0, "machinegun");
  c.frames(40);
  const float parkedX = float(dBodyGetPosition(parked->chassisBody)[0]);
  c.hold(0);
  float closest = 1e9f;
  for (int i = 0; i < 160; ++i) {
    c.frames(1);
    closest =
        std::min(closest, float(dBodyGetPosition(parked->chassisBody)[0] - dBodyGetPosition(car->chassisBody)[0]));
  }
  const TCarSpec& a = car->typeRecord();
  const TCarSpec& b = parked->typeRecord();
  EXPECT_GT(closest, 0.9f * (a.cLENGTH + b.cLENGTH) / 2) << "the chassis boxes never pass into each other";
  EXPECT_GT(dBodyGetPosition(parked->chassisBody)[0], parkedX + 0.1) << "the parked car is pushed";
}

TEST_F(Driving, BrokenWheelsGetASoftSuspension) {
  CityWorld& c = *city;
  TCar* other = c.world().addCar("enemy", "buggy", road.x + 10, road.y, -100, 0, 0, "machinegun");
  other->mainBody->health[3] = -0.5f;
  c.world().step(1.0 / 90);
  for (int i = 0; i < 4; ++i)
    EXPECT_FLOAT_EQ(dJointGetHinge2Param(other->wheelJoints[i], dParamSuspensionCFM),
                    i == 2 ? 5.0f : other->typeRecord().cSUSPENSION_CFM);
  // The player's broken wheel shows as 0 from the next frame on, and its
  // suspension is firm again.
  car->mainBody->health[1] = -0.5f;
  c.world().step(1.0 / 90);
  EXPECT_FLOAT_EQ(dJointGetHinge2Param(car->wheelJoints[0], dParamSuspensionCFM), 5.0f);
  c.frames(1);
  EXPECT_FLOAT_EQ(dJointGetHinge2Param(car->wheelJoints[0], dParamSuspensionCFM), car->typeRecord().cSUSPENSION_CFM);
}

TEST_F(Driving, DiscardedOldCarLeavesTheLevel) {
  CityWorld& c = *city;
  TCar* old = c.world().addCar("enemy", "buggy", road.x + 10, road.y, -100, 0, 0, "machinegun");
  old->mainBody->discard = true;
  c.form.viewDistance = 1000;
  c.world().step(1.0 / 90);
  const dReal* p = dBodyGetPosition(old->chassisBody);
  EXPECT_EQ(p[0], 10);
  EXPECT_EQ(p[2], -40);
  c.form.viewDistance = 40;
  c.world().step(1.0 / 90);
  EXPECT_EQ(c.world().cars.size(), 1u) << "only the player's car is left";
}

TEST_F(Driving, RebelMachineGunHitsThePlayer) {
  CityWorld& c = *city;
  TCar* rebel = c.world().addCar("enemy", "buggy", road.x + 8, road.y, -100, 0, 3.1415927f, "machinegun");
  c.frames(80);
  const float before = car->mainBody->health[0] + car->mainBody->health[1] + car->mainBody->health[2] +
                       car->mainBody->health[3] + car->mainBody->health[4];
  int shots = 0;
  for (int i = 0; i < 40; ++i) {
    c.form.scene.Progress(0.025, c.time += 0.025);
    rebel->mainBody->keyFire = true;
    for (int k = 0; k < 2; ++k) {
      const size_t flying = c.world().bullets.size();
      c.world().step(1.0 / 90);
      shots += c.world().bullets.size() > flying;
    }
  }
  c.frames(40);
  EXPECT_GT(shots, 2);
  EXPECT_TRUE(c.world().bullets.empty()) << "every bullet ended at its first contact";
  float after = 0;
  for (float h : car->mainBody->health) after += h;
  const float lost = before - after;
  EXPECT_GT(lost, 0);
  EXPECT_NEAR(lost / 0.5f, std::round(lost / 0.5f), 1e-3) << "half a point per contact point";
}

}  // namespace

namespace {

// A car turned about its long axis and dropped: on its side it rolls onto its
// roof; one press of the Flip key rights it either way.
TEST(CarFlip, OnePressRightsACarOnItsSideOrRoof) {
  if (!cartest::haveProgramData()) GTEST_SKIP() << "no car data in the program folder";
  for (const char* type : {"buggy", "tractor", "lunochod", "police"})
    for (const float roll : {90.0f, -90.0f, 180.0f}) {
      SCOPED_TRACE(std::string(type) + " turned " + std::to_string(int(roll)));
      CityWorld c;
      const glm::vec3 road = c.straightRoad(5);
      c.form.camera->Position = road + glm::vec3(-3, 0, 2);
      TCar* car = c.world().addCar("driving", type, road.x, road.y, -100, 1.0f, 0, "machinegun");
      c.frames(60);
      dMatrix3 turn;
      dRFromAxisAndAngle(turn, 1, 0, 0, roll * M_PI / 180);
      const dReal* p0 = dBodyGetPosition(car->chassisBody);
      const glm::dvec3 old(p0[0], p0[1], p0[2]), centre = old + glm::dvec3(0, 0, 0.8);
      for (dBodyID b :
           {car->chassisBody, car->wheelBodies[0], car->wheelBodies[1], car->wheelBodies[2], car->wheelBodies[3]}) {
        const dReal* p = dBodyGetPosition(b);
        const dVector3 d = {p[0] - old.x, p[1] - old.y, p[2] - old.z, 0};
        dVector3 r;
        dMultiply0_331(r, turn, d);
        dBodySetPosition(b, centre.x + r[0], centre.y + r[1], centre.z + r[2]);
        dMatrix3 rotation;
        dMultiply0_333(rotation, turn, dBodyGetRotation(b));
        dBodySetRotation(b, rotation);
        dBodySetLinearVel(b, 0, 0, 0);
        dBodySetAngularVel(b, 0, 0, 0);
      }
      c.frames(120);
      ASSERT_LT(dBodyGetRotation(car->chassisBody)[10], 0.5) << "it lies on its side or roof";
      c.hold(4);
      c.frames(41);
      c.hold(4, false);
      c.frames(160);
      EXPECT_GT(dBodyGetRotation(car->chassisBody)[10], 0.99) << "back on its wheels";
    }
}

}  // namespace
