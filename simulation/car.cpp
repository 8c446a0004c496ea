// Building and tearing down a car: chassis, wheels, suspension joints, the
// car's own space, its scene objects and the engine loop.

#include "simulation/car.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "common/paths.h"
#include "simulation/form_main.h"
#include "simulation/ode_support.h"

TWeaponMount weaponMount(const std::string& weapon) {
  if (weapon == "mortarlauncher") return {weaponMortar, 0.08f, 0.27f, 7};
  if (weapon == "rocketlauncher") return {weaponRocket, 0.08f, 0.32f, 1000};
  return {weaponMachineGun, 0.044f, 0.66f, 30};
}

double reloadInterval(std::uint8_t weaponKind) {
  switch (weaponKind) {
    case weaponMortar: return 2.0;
    case weaponRocket: return 1.0;
    default: return 0.2;
  }
}

TMainCarBody::TMainCarBody() = default;
TMainCarBody::~TMainCarBody() = default;

namespace {

TGLBaseSceneObject* master(const std::string& name) {
  return FormMain->GLDCproxyMasters ? FormMain->GLDCproxyMasters->FindChild(name) : nullptr;
}

template <class T>
void freeObject(T*& object) {
  if (object) object->Free();
  object = nullptr;
}

}  // namespace

const TCarSpec& TCar::typeRecord() const { return FormMain->carSpecs[mainBody->typeIndex]; }

TCar::TCar(const std::string& side, float x, float y, float z, float heading, const std::string& carType,
           const std::string& weapon) {
  TFormMainShared& f = *FormMain;
  TODE& w = *ODEWorld;
  const std::uint8_t typeIndex = std::min<std::uint8_t>(f.carNameToIndex(carType), 5);
  const TCarSpec& s = f.carSpecs[typeIndex];
  const dReal L = s.cLENGTH, W = s.cWIDTH, H = s.cHEIGHT;
  // Checked before anything is built: ODE aborts on a shape or mass that is
  // not positive (data/cars.ini keeps its values in range when read).
  const std::string what = "the car type \"" + carType + "\" of data/cars.ini";
  for (dReal size : {L, W, H, dReal(s.cRADIUS)}) simulation::checkShapeSize(size, what);
  simulation::checkMass(s.cCMASS, what);
  simulation::checkMass(s.cWMASS, what);
  for (float v :
       {s.cSTARTZ, s.cWHEEL_OFFSET, s.cWHEEL_OFFSET_X, s.cGUN_X, s.cGUN_Z, s.cSUSPENSION_ERP, s.cSUSPENSION_CFM})
    if (!std::isfinite(v)) throw std::invalid_argument(what + ": a value is not a finite number");

  maxSpeed = s.cMAX_SPEED;
  if (side != "driving") maxSpeed *= 0.2f;
  turnSpeed = s.cTURN_SPEED;
  maxSteer = s.cMAX_STEER;
  deathHandled = false;

  const dReal cz = dReal(z) + s.cSTARTZ;
  chassisBody = dBodyCreate(w.world);
  dBodySetPosition(chassisBody, x, y, cz);
  {
    dMass m;
    dMassSetBox(&m, 1, L, W, H);
    dMassAdjust(&m, s.cCMASS);
    // A low centre of mass keeps the car on its wheels; ODE wants the body's
    // mass centred, so the shifted inertia is kept and the centre zeroed.
    dMassTranslate(&m, 0, 0, -H);
    simulation::setBodyMassCentred(chassisBody, m);
  }
  chassisGeom = dCreateBox(nullptr, L, W, H);
  dGeomSetBody(chassisGeom, chassisBody);

  rootDummy = f.GLDCworld->AddNewChild<TGLDummyCube>();
  mainBody = rootDummy->AddNewChild<TMainCarBody>();
  mainBody->typeIndex = typeIndex;
  mainBody->SetMasterObject(master(carType));

  TMainCarBody& b = *mainBody;
  b.health[0] = s.cHEALTH;
  for (int i = 1; i <= 4; ++i) b.health[i] = s.cWHEEL_HEALTH;
  if (side == "driving") {
    b.state = 0, b.team = 2;
  } else if (side == "friendly") {
    b.state = 2, b.team = 0;
  } else {
    b.state = 3, b.team = 1;
  }
  if (b.state == 0) {
    b.health[0] = f.health[0];
    b.maxBodyHealth = s.cHEALTH;
    b.maxWheelHealth = s.cWHEEL_HEALTH;
    if (f.GLHUDCar) {
      try {
        f.GLHUDCar->Material.Texture.Image->LoadFromFile(common::resolveNoCase("data/" + carType + "top.bmp").string());
        f.GLHUDCar->Material.Texture.Image->Changed();
      } catch (const std::exception&) {
        // A missing picture leaves the HUD car as it was.
      }
    }
    for (int i = 1; i <= 4; ++i) b.health[i] = f.health[i];
  } else {
    for (float& h : b.health) h *= f.difficulty * 0.15f;
  }
  dGeomSetData(chassisGeom, mainBody);

  weaponProxy = mainBody->AddNewChild<TGLProxyObject>();
  if (side != "friendly") weaponProxy->SetMasterObject(master(weapon));
  weaponProxy->Position.setPoint(s.cGUN_X, 0, s.cGUN_Z);
  weaponProxy->Direction.setPoint(1, 0, 0);
  weaponProxy->Up.setPoint(0, 0, 1);
  muzzle = weaponProxy->AddNewChild<TGLDummyCube>();
  muzzle->Position.setZ(1.3f * s.cLENGTH);
  flashDummy = weaponProxy->AddNewChild<TGLDummyCube>();
  const TWeaponMount mount = weaponMount(weapon);
  b.weaponKind = mount.kind;
  flashDummy->Position.setPoint(0, mount.flashY, mount.flashZ);
  b.weaponRange = mount.range;

  cameraPivot = mainBody->AddNewChild<TGLDummyCube>();
  cameraPivot->Position.setZ(1.0f);
  cameraTarget = cameraPivot->AddNewChild<TGLDummyCube>();
  cameraTarget->Position.setX(-2.0f);
  aimTarget = cameraPivot->AddNewChild<TGLDummyCube>();
  aimTarget->Position.setX(100);

  // Wheels front left, front right, rear left, rear right (front +x, left +y).
  const dReal zw = cz - H / 2 - s.cWHEEL_OFFSET;
  const dReal ax = L * s.cWHEEL_OFFSET_X;
  const dReal at[4][2] = {{x + ax, y + W / 2}, {x + ax, y - W / 2}, {x - ax, y + W / 2}, {x - ax, y - W / 2}};
  for (int i = 0; i < 4; ++i) {
    const bool left = i % 2 == 0;
    dBodyID wb = dBodyCreate(w.world);
    dQuaternion q;
    dQFromAxisAndAngle(q, left ? -1 : 1, 0, 0, M_PI / 2);
    dBodySetQuaternion(wb, q);
    dMass m;
    dMassSetSphere(&m, 1, s.cRADIUS);
    dMassAdjust(&m, s.cWMASS);
    dBodySetMass(wb, &m);
    wheelGeoms[i] = dCreateSphere(nullptr, s.cRADIUS);
    dGeomSetBody(wheelGeoms[i], wb);
    wheelProxies[i] = rootDummy->AddNewChild<TGLProxyObject>();
    wheelProxies[i]->SetMasterObject(master(carType + "wheel"));
    dGeomSetData(wheelGeoms[i], wheelProxies[i]);
    dBodySetPosition(wb, at[i][0], at[i][1], zw);
    wheelBodies[i] = wb;
  }

  const dReal steerAxis[3] = {0, 0, 1}, spinAxis[3] = {0, 1, 0};
  for (int i = 0; i < 4; ++i) {
    dJointID j = dJointCreateHinge2(w.world, nullptr);
    dJointAttach(j, chassisBody, wheelBodies[i]);
    const dReal* p = dBodyGetPosition(wheelBodies[i]);
    dJointSetHinge2Anchor(j, p[0], p[1], p[2]);
    simulation::setHinge2Axes(j, steerAxis, spinAxis);
    dJointSetHinge2Param(j, dParamSuspensionERP, s.cSUSPENSION_ERP);
    dJointSetHinge2Param(j, dParamSuspensionCFM, s.cSUSPENSION_CFM);
    wheelJoints[i] = j;
  }
  for (int i = 2; i < 4; ++i) {
    // The rear wheels never steer.
    dJointSetHinge2Param(wheelJoints[i], dParamLoStop, 0);
    dJointSetHinge2Param(wheelJoints[i], dParamHiStop, 0);
  }

  {
    dQuaternion q;
    dQFromAxisAndAngle(q, 0, 0, 1, heading);
    dBodySetQuaternion(chassisBody, q);
  }

  carSpace = dSimpleSpaceCreate(w.space);
  dSpaceSetCleanup(carSpace, 0);
  dSpaceAdd(carSpace, chassisGeom);
  for (dGeomID g : wheelGeoms) dSpaceAdd(carSpace, g);

  mainBody->PlaceAtAbsolutePose(dGeomGetPosition(chassisGeom), dGeomGetRotation(chassisGeom));
  b.cellX = std::int16_t(std::trunc(mainBody->Position.X() / 10));
  b.cellY = std::int16_t(std::trunc(mainBody->Position.Y() / 10));

  engineSound = mainBody->AddNewChild<TGLDummyCube>();
  if (f.engineVolume > 0) f.playSound(carType + ".wav", engineSound, f.engineVolume, 100000);
}

TCar::~TCar() { releasePhysics(); }

void TCar::releasePhysics() {
  if (!chassisBody) return;
  for (dJointID& j : wheelJoints) dJointDestroy(j), j = nullptr;
  for (dGeomID& g : wheelGeoms) dGeomDestroy(g), g = nullptr;
  dGeomDestroy(chassisGeom);
  chassisGeom = nullptr;
  dBodyDestroy(chassisBody);
  chassisBody = nullptr;
  for (dBodyID& wb : wheelBodies) dBodyDestroy(wb), wb = nullptr;
  dSpaceDestroy(carSpace);
  carSpace = nullptr;
}

void TCar::destroyCar() {
  if (ODEWorld) {
    auto& cars = ODEWorld->cars;
    cars.erase(std::remove(cars.begin(), cars.end(), static_cast<TCarBase*>(this)), cars.end());
  }
  for (TGLProxyObject*& p : wheelProxies) freeObject(p);
  freeObject(aimTarget);
  freeObject(cameraTarget);
  freeObject(cameraPivot);
  freeObject(engineSound);
  freeObject(muzzle);
  if (flashDummy) flashDummy->DeleteChildren();
  freeObject(flashDummy);
  freeObject(weaponProxy);
  if (mainBody) mainBody->DeleteChildren();
  freeObject(mainBody);
  freeObject(rootDummy);
  releasePhysics();
  delete this;
}

bool TCar::isOutOfRange() const {
  const TGLCamera* camera = FormMain->GLCamera;
  if (!camera) return false;
  return mainBody->DistanceTo(camera) > FormMain->viewDistance;
}

void placeCarRigidly(TCar& car, const glm::vec3& to, float heading) {
  auto rotationOf = [](dBodyID b) {
    const dReal* r = dBodyGetRotation(b);  // rows of 4
    glm::mat3 m;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) m[j][i] = float(r[i * 4 + j]);
    return m;
  };
  const dReal* p0 = dBodyGetPosition(car.chassisBody);
  const glm::vec3 from{float(p0[0]), float(p0[1]), float(p0[2])};
  // The chassis's own x axis points forward.
  const glm::mat3 facing = glm::mat3(glm::rotate(glm::mat4(1.0f), heading, glm::vec3(0, 0, 1)));
  const glm::mat3 turn = facing * glm::transpose(rotationOf(car.chassisBody));
  for (int part = 0; part < 5; ++part) {
    dBodyID b = car.partBody(part);
    if (!b) continue;
    const dReal* p = dBodyGetPosition(b);
    const glm::vec3 q = to + turn * (glm::vec3(float(p[0]), float(p[1]), float(p[2])) - from);
    dBodySetPosition(b, q.x, q.y, q.z);
    const glm::mat3 m = turn * rotationOf(b);
    dMatrix3 r;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) r[i * 4 + j] = m[j][i];
      r[i * 4 + 3] = 0;
    }
    dBodySetRotation(b, r);
    dBodySetLinearVel(b, 0, 0, 0);
    dBodySetAngularVel(b, 0, 0, 0);
    dBodyEnable(b);
  }
}
