// The six car types of data/cars.ini driven on flat ground by the car rules
// of the game (chassis box on four sphere wheels with hinge-2 suspension, the
// steering servo and the front-wheel motor), to see that each one settles,
// drives straight, turns without rolling over, and that they differ.

#include "game/files/car_specs.h"

#include <gtest/gtest.h>
#include <ode/ode.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

using namespace game::files;

namespace {

const std::filesystem::path kCars = std::filesystem::path(TARVEX_DIST_DIR) / "data/cars.ini";
constexpr double kDt = 1.0 / 90;  // one physics sub-step; the world advances 3 dt

struct Keys {
  bool forward = false, backward = false, left = false, right = false;
};

class CarRig {
 public:
  explicit CarRig(const TCarSpec& s) : s_(s) {
    world_ = dWorldCreate();
    dWorldSetGravity(world_, 0, 0, -0.981);
    dWorldSetCFM(world_, 1e-5);
    space_ = dHashSpaceCreate(nullptr);
    contacts_ = dJointGroupCreate(0);
    ground_ = dCreatePlane(space_, 0, 0, 1, 0);
    build(0, 0, 1.0 + s.cSTARTZ);  // the player's start: one unit above the ground
  }
  ~CarRig() {
    dJointGroupDestroy(contacts_);
    dSpaceDestroy(space_);
    dWorldDestroy(world_);
  }

  void step(const Keys& k) {
    // Steering target and servo.
    if (k.right)
      steer_ += s_.cTURN_SPEED;
    else if (k.left)
      steer_ -= s_.cTURN_SPEED;
    else
      steer_ *= 0.95;
    steer_ = std::clamp(steer_, -double(s_.cMAX_STEER), double(s_.cMAX_STEER));
    for (int i = 0; i < 2; ++i) {
      double e = std::clamp(steer_ - dJointGetHinge2Angle1(joints_[i]), -double(s_.cMAX_STEER), double(s_.cMAX_STEER));
      dJointSetHinge2Param(joints_[i], dParamVel, 10 * e);
      dJointSetHinge2Param(joints_[i], dParamFMax, 0.2);
      dJointSetHinge2Param(joints_[i], dParamLoStop, -0.5);
      dJointSetHinge2Param(joints_[i], dParamHiStop, 0.5);
      dJointSetHinge2Param(joints_[i], dParamFudgeFactor, 0.1);
    }
    // Throttle and the front-wheel motor.
    if (k.backward && throttle_ > -1) throttle_ -= 2 * kDt;
    if (k.forward && throttle_ < 1) throttle_ += 2 * kDt;
    if (throttle_ > 0) throttle_ -= kDt;
    if (throttle_ < 0) throttle_ += kDt;
    double speed = this->speed();
    for (int i = 0; i < 2; ++i) {
      dJointSetHinge2Param(joints_[i], dParamVel2, -throttle_ * (s_.cMAX_SPEED - speed));
      dJointSetHinge2Param(joints_[i], dParamFMax2, 0.2);
    }
    // Collide with the ground, then advance.
    for (dGeomID g : geoms_) {
      dContactGeom cg[8];
      int n = dCollide(g, ground_, 8, cg, sizeof(dContactGeom));
      for (int c = 0; c < n; ++c) {
        dContact contact{};
        contact.geom = cg[c];
        contact.surface.mode = dContactSlip1 | dContactSlip2 | dContactSoftERP | dContactSoftCFM;
        contact.surface.mu = 1.0;
        contact.surface.slip1 = 0.1;
        contact.surface.slip2 = 0.1;
        contact.surface.soft_erp = 0.5;
        contact.surface.soft_cfm = 0.3;
        dJointID j = dJointCreateContact(world_, contacts_, &contact);
        dJointAttach(j, dGeomGetBody(g), nullptr);
      }
    }
    dWorldQuickStep(world_, 3 * kDt);
    dJointGroupEmpty(contacts_);
  }

  double speed() const {
    const dReal* v = dBodyGetLinearVel(chassis_);
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  }
  const dReal* position() const { return dBodyGetPosition(chassis_); }
  // z of the chassis' up axis: 1 upright, 0 on its side.
  double uprightness() const { return dBodyGetRotation(chassis_)[10]; }
  double yawDegrees() const {
    const dReal* r = dBodyGetRotation(chassis_);
    return std::atan2(r[4], r[0]) * 180 / M_PI;
  }

 private:
  void build(double x, double y, double z) {
    const double L = s_.cLENGTH, W = s_.cWIDTH, H = s_.cHEIGHT;
    chassis_ = dBodyCreate(world_);
    dBodySetPosition(chassis_, x, y, z);
    dMass m;
    dMassSetBox(&m, 1, L, W, H);
    dMassAdjust(&m, s_.cCMASS);
    dMassTranslate(&m, 0, 0, -H);
    m.c[0] = m.c[1] = m.c[2] = 0;  // ODE wants the centre at the origin; the inertia stays
    dBodySetMass(chassis_, &m);
    dGeomID box = dCreateBox(nullptr, L, W, H);
    dGeomSetBody(box, chassis_);
    geoms_.push_back(box);
    const double zw = z - H / 2 - s_.cWHEEL_OFFSET, ax = L * s_.cWHEEL_OFFSET_X;
    const double wx[4] = {x + ax, x + ax, x - ax, x - ax}, wy[4] = {y + W / 2, y - W / 2, y + W / 2, y - W / 2};
    for (int i = 0; i < 4; ++i) {
      dBodyID b = dBodyCreate(world_);
      dQuaternion q;
      dQFromAxisAndAngle(q, i % 2 == 0 ? -1 : 1, 0, 0, M_PI / 2);
      dBodySetQuaternion(b, q);
      dMass wm;
      dMassSetSphere(&wm, 1, s_.cRADIUS);
      dMassAdjust(&wm, s_.cWMASS);
      dBodySetMass(b, &wm);
      dGeomID g = dCreateSphere(nullptr, s_.cRADIUS);
      dGeomSetBody(g, b);
      geoms_.push_back(g);
      dBodySetPosition(b, wx[i], wy[i], zw);
      dJointID j = dJointCreateHinge2(world_, nullptr);
      dJointAttach(j, chassis_, b);
      dJointSetHinge2Anchor(j, wx[i], wy[i], zw);
      const dReal axis1[3] = {0, 0, 1}, axis2[3] = {0, 1, 0};
      dJointSetHinge2Axes(j, axis1, axis2);
      dJointSetHinge2Param(j, dParamSuspensionERP, s_.cSUSPENSION_ERP);
      dJointSetHinge2Param(j, dParamSuspensionCFM, s_.cSUSPENSION_CFM);
      if (i >= 2) {
        dJointSetHinge2Param(j, dParamLoStop, 0);
        dJointSetHinge2Param(j, dParamHiStop, 0);
      }
      joints_[i] = j;
    }
    carSpace_ = dSimpleSpaceCreate(space_);
    dSpaceSetCleanup(carSpace_, 0);
    for (dGeomID g : geoms_) dSpaceAdd(carSpace_, g);
  }

  TCarSpec s_;
  dWorldID world_;
  dSpaceID space_, carSpace_ = nullptr;
  dJointGroupID contacts_;
  dGeomID ground_;
  dBodyID chassis_ = nullptr;
  dJointID joints_[4] = {};
  std::vector<dGeomID> geoms_;
  double steer_ = 0, throttle_ = 0;
};

struct Drive {
  double topSpeed = 0, speedAfterOneSecond = 0, distance = 0, drift = 0, lowestUpright = 1, restHeight = 0;
};

Drive straightRun(const TCarSpec& s) {
  CarRig car(s);
  Keys none, go;
  go.forward = true;
  for (int i = 0; i < 180; ++i) car.step(none);  // drop and settle
  Drive d;
  d.restHeight = car.position()[2];
  const double x0 = car.position()[0];
  std::vector<double> speeds;
  for (int i = 0; i < 900; ++i) {  // ten seconds of full throttle
    car.step(go);
    speeds.push_back(car.speed());
    d.lowestUpright = std::min(d.lowestUpright, car.uprightness());
  }
  d.topSpeed = *std::max_element(speeds.begin(), speeds.end());
  d.speedAfterOneSecond = speeds[89];
  d.distance = car.position()[0] - x0;
  d.drift = std::fabs(car.position()[1]);
  return d;
}

class CarPhysics : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dInitODE2(0);
    dAllocateODEDataForThread(dAllocateMaskAll);
  }
  static void TearDownTestSuite() { dCloseODE(); }
};

}  // namespace

TEST_F(CarPhysics, EveryCarSettlesAndDrivesStraightAndUpright) {
  auto specs = readCarSpecs(kCars);
  std::vector<Drive> runs;
  for (int i = 0; i < kCarTypeCount; ++i) {
    SCOPED_TRACE(kCarTypeNames[i]);
    const TCarSpec& s = specs[i];
    Drive d = straightRun(s);
    // Resting on its wheels: the chassis centre near its designed height.
    EXPECT_NEAR(d.restHeight, s.cHEIGHT / 2 + s.cWHEEL_OFFSET + s.cRADIUS, 0.12);
    EXPECT_GT(d.lowestUpright, 0.95);
    EXPECT_GT(d.topSpeed, 2.0);
    EXPECT_GT(d.distance, 20.0);
    EXPECT_LT(d.drift, 0.05 * d.distance);
    runs.push_back(d);
  }
  // rapid is the fastest car; tractor the slowest, and the slowest to pull away.
  for (int i = 0; i < kCarTypeCount; ++i) {
    if (i != 1) {
      EXPECT_GT(runs[1].topSpeed, runs[i].topSpeed) << kCarTypeNames[i];
    }
    if (i != 2) {
      EXPECT_LT(runs[2].topSpeed, runs[i].topSpeed) << kCarTypeNames[i];
      EXPECT_LT(runs[2].speedAfterOneSecond, runs[i].speedAfterOneSecond) << kCarTypeNames[i];
    }
  }
}

TEST_F(CarPhysics, EveryCarTurnsAtSpeedWithoutRollingOver) {
  auto specs = readCarSpecs(kCars);
  for (int i = 0; i < kCarTypeCount; ++i) {
    SCOPED_TRACE(kCarTypeNames[i]);
    CarRig car(specs[i]);
    Keys none, go, turn;
    go.forward = true;
    turn.forward = true;
    turn.right = true;
    for (int k = 0; k < 180; ++k) car.step(none);
    for (int k = 0; k < 270; ++k) car.step(go);  // get up to speed
    double yaw0 = car.yawDegrees(), lowest = 1, turned = 0, last = yaw0;
    for (int k = 0; k < 360; ++k) {
      car.step(turn);
      double yaw = car.yawDegrees();
      turned += std::remainder(yaw - last, 360.0);
      last = yaw;
      lowest = std::min(lowest, car.uprightness());
    }
    // Right is clockwise seen from above.
    EXPECT_LT(turned, -90.0);
    EXPECT_GT(lowest, 0.7);
  }
}

TEST_F(CarPhysics, TrafficSpawnedOnTheGroundStartsWithItsWheelsAboveIt) {
  // Traffic is placed with its chassis centre cSTARTZ above the ground and
  // must drop onto its wheels, not start inside the ground.
  auto specs = readCarSpecs(kCars);
  for (int i = 0; i < kCarTypeCount; ++i) {
    const TCarSpec& s = specs[i];
    double wheelBottom = s.cSTARTZ - s.cHEIGHT / 2 - s.cWHEEL_OFFSET - s.cRADIUS;
    EXPECT_GE(wheelBottom, 0.0) << kCarTypeNames[i];
    EXPECT_LT(wheelBottom, 0.1) << kCarTypeNames[i];
  }
}
