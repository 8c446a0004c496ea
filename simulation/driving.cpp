// One physics sub-step of a car: the driving model on the six keys, the
// follow camera and mouse aim of the player's car, the rebels' aim, firing,
// the flip, and the death of a car with its credits and notices.

#include <algorithm>
#include <cmath>

#include "common/random.h"
#include "simulation/car.h"
#include "simulation/effects.h"
#include "simulation/form_main.h"
#include "simulation/player_car.h"
#include "simulation/projectiles.h"

namespace {

// How far past the gun, along the cursor ray, an aim on the aim plane must lie.
constexpr float kLeastAimAhead = 1.0f;

glm::vec3 toVec(const dReal* v) { return glm::vec3(float(v[0]), float(v[1]), float(v[2])); }

const std::string& phrase(int n) { return FormMain->langStrings.at(size_t(n)); }

}  // namespace

void TCar::syncScene() {
  mainBody->PlaceAtAbsolutePose(dGeomGetPosition(chassisGeom), dGeomGetRotation(chassisGeom));
  for (int i = 0; i < 4; ++i)
    wheelProxies[i]->PlaceAtAbsolutePose(dGeomGetPosition(wheelGeoms[i]), dGeomGetRotation(wheelGeoms[i]));
}

void TCar::progress(double) {
  TFormMainShared& f = *FormMain;
  TMainCarBody& b = *mainBody;
  const float dt = float(1.0 / f.physicsRate);
  const TCarSpec& s = typeRecord();

  syncScene();
  switch (b.state) {
    case 0: cameraRig(dt); break;
    case 1:
      if (!deathHandled) handleDeath();
      break;
    case 3: rebelAim(); break;
    default: break;
  }

  const dReal* q = dBodyGetQuaternion(chassisBody);
  b.heading = float(-std::atan2(q[0], q[3]) * 180 / M_PI);
  reloadTimer += dt;
  if (b.keyFire) fire();

  if (b.keyFlip) {
    const dReal lift = 4 * dReal(s.cWMASS) + s.cCMASS;
    dBodyAddForce(chassisBody, 0, 0, lift);
    dBodyAddForce(wheelBodies[0], 0, 0, s.cWMASS);
  }

  drive(dt);

  if (b.health[0] < 0) b.state = 1;
  for (int i = 1; i <= 4; ++i)
    dJointSetHinge2Param(wheelJoints[i - 1], dParamSuspensionCFM, b.health[i] < 0 ? 5.0 : dReal(s.cSUSPENSION_CFM));

  // The player's wreck stays until its death has been handled (the game over).
  const bool deathPending = b.team == 2 && !b.discard && !deathHandled;
  if (b.state != 0 && !deathPending && isOutOfRange()) destroyCar();
}

void TCar::drive(float dt) {
  TMainCarBody& b = *mainBody;
  if (b.keyRight)
    steerTarget += turnSpeed;
  else if (b.keyLeft)
    steerTarget -= turnSpeed;
  else
    steerTarget *= 0.95f;
  steerTarget = std::clamp(steerTarget, -maxSteer, maxSteer);
  throttle = std::clamp(throttle, -maxSpeed, maxSpeed);

  for (int i = 0; i < 2; ++i) {
    const float e = std::clamp(steerTarget - float(dJointGetHinge2Angle1(wheelJoints[i])), -maxSteer, maxSteer);
    dJointSetHinge2Param(wheelJoints[i], dParamVel, 10 * e);
    dJointSetHinge2Param(wheelJoints[i], dParamFMax, 0.2);
    dJointSetHinge2Param(wheelJoints[i], dParamLoStop, -0.5);
    dJointSetHinge2Param(wheelJoints[i], dParamHiStop, 0.5);
    dJointSetHinge2Param(wheelJoints[i], dParamFudgeFactor, 0.1);
  }

  if (b.keyBackward && throttle > -1) throttle -= 2 * dt;
  if (b.keyForward && throttle < 1) throttle += 2 * dt;
  if (throttle > 0) throttle -= dt;
  if (throttle < 0) throttle += dt;

  const float speed = glm::length(toVec(dBodyGetLinearVel(chassisBody)));
  for (int i = 0; i < 2; ++i) {
    dJointSetHinge2Param(wheelJoints[i], dParamVel2, -throttle * (maxSpeed - speed));
    dJointSetHinge2Param(wheelJoints[i], dParamFMax2, 0.2);
  }
}

void TCar::cameraRig(float dt) {
  TFormMainShared& f = *FormMain;
  TODE& w = *ODEWorld;
  TGLCamera* camera = f.GLCamera;
  if (camera && w.probeBody) {
    const glm::vec3 c = camera->AbsolutePosition();
    dBodySetPosition(w.probeBody, c.x, c.y, c.z);
  }
  if (f.cameraDistance < 3.0f) f.cameraDistance += dt;
  if (w.probeTouched) {
    w.probeTouched = false;
    if (f.cameraDistance > 1) f.cameraDistance -= 5 * dt;
    if (f.cameraHeight > 1) f.cameraHeight -= 7 * dt;
  }
  cameraTarget->Position.setX(-f.cameraDistance);

  if (f.mouseLook) {
    f.cameraHeight += float(f.screenCenterY - f.cursorY) * f.camHorizontalSpeed;
    f.cameraHeight = std::clamp(f.cameraHeight, -0.5f, 2.0f);
    cameraPivot->RotateInParent({0, 0, 1}, -float(f.screenCenterX - f.cursorX) * f.camVerticalSpeed);
    if (playerInput) playerInput->setCursorPos(f.screenCenterX, f.screenCenterY);
  } else {
    cameraPivot->ResetRotations();
  }

  if (f.GLDCcam) f.GLDCcam->SetAbsolutePosition(cameraPivot->AbsolutePosition());
  glm::vec3 follow = cameraTarget->AbsolutePosition();
  follow.z = std::max(follow.z + f.cameraHeight, mainBody->AbsolutePosition().z);
  if (f.GLDCCamFollow) f.GLDCCamFollow->SetAbsolutePosition(follow);
  if (!camera) return;

  const float k = (1 - dt) * f.camSmoothness;
  glm::vec3 c = camera->AbsolutePosition();
  c -= (c - follow) * k;
  camera->SetAbsolutePosition(c);
  if (f.GLDCListener) f.GLDCListener->SetAbsolutePosition(c);

  // Aim: where the cursor ray meets the ground, or the plane through the aim
  // target across the body's up axis; the previous aim stays otherwise.
  const int viewW = 2 * f.screenCenterX, viewH = 2 * f.screenCenterY;
  glm::vec3 aim = weaponProxy->AbsolutePosition() + weaponProxy->AbsoluteDirection();
  bool aimed = false;
  if (viewW > 0 && viewH > 0) {
    glm::vec3 origin, dir;
    camera->ScreenToWorldRay(float(f.cursorX), float(f.cursorY), viewW, viewH, &origin, &dir);
    TRayHit hit;
    if (groundMesh && groundMesh->RayCastIntersect(c, dir, &hit)) {
      aim = hit.point;
      const float r = weaponProxy->DistanceTo(hit.point) / mainBody->weaponRange;
      aim.z += r * r;
      aimed = true;
    } else {
      // The camera follows at the plane's height, so a ray at or above the
      // horizon meets it at the camera or the pivot, behind the gun: such a
      // point is no aim (the gun would turn round), the previous aim stays.
      glm::vec3 onPlane;
      aimed = RayPlaneIntersect(c, dir, aimTarget->AbsolutePosition(), aimTarget->AbsoluteDirection(), &onPlane) &&
              glm::dot(onPlane - weaponProxy->AbsolutePosition(), dir) > kLeastAimAhead;
      if (aimed) aim = onPlane;
    }
  }
  if (aimed) {
    if (mainBody->weaponKind == weaponRocket)
      weaponProxy->PointTo(glm::vec3(aim.x, aim.y, aim.z + weaponProxy->DistanceTo(aim) + 5), {0, 0, 1});
    else
      weaponProxy->PointTo(aim, {0, 0, 1});
    if (f.GLDCRocketTarg) f.GLDCRocketTarg->SetAbsolutePosition({aim.x, aim.y, aim.z - 5});
  }

  if (f.GLMatLibIcons) {
    static const char* const icons[3] = {"iconCURmachinegun", "iconCURmortar", "iconCURrocket"};
    if (TGLLibMaterial* m = f.GLMatLibIcons->LibMaterialByName(icons[std::min<int>(mainBody->weaponKind, 2)]))
      m->Material.Texture.EnvColor =
          reloadTimer > reloadInterval(mainBody->weaponKind) ? glm::vec4(0, 1, 0, 1) : glm::vec4(1, 0, 0, 1);
  }
}

void TCar::handleDeath() {
  TFormMainShared& f = *FormMain;
  TMainCarBody& b = *mainBody;
  const TCarSpec& s = typeRecord();
  f.playSound("explosion.wav", mainBody, 1.0f, 1);
  const float reward = (1 - f.difficulty) * s.cHEALTH;
  const int r = int(std::trunc(reward));
  switch (b.team) {
    case 1:
      f.cash += r;
      f.addMessage(phrase(25) + " " + std::to_string(r) + " " + phrase(26), 4);
      f.taskBodyCountDown(b.typeIndex);
      break;
    case 0:
      f.cash -= r;
      f.addMessage(phrase(27) + " " + std::to_string(r) + " " + phrase(28), 4);
      break;
    case 2: f.screenCommand = "SHOW_Game_Over"; break;
    default: break;
  }
  deathHandled = true;
  mainBody->AddNewChild<TFXboom>();

  const int part = Random(5);
  const dReal push = 45 * (4 * dReal(s.cWMASS) + s.cCMASS);
  dBodySetForce(partBody(part), 0, 0, push);

  if (f.GLPerlinPFXSmoke) {
    TGLSourcePFXEffect* smoke = GetOrCreateSourcePFX(mainBody);
    smoke->Manager = f.GLPerlinPFXSmoke;
    smoke->ParticleInterval = f.smokeInterval;
    smoke->InitialVelocity = {0, 0, 1};
    smoke->VelocityMode = TSourceVelocityMode::svmAbsolute;
    smoke->PositionMode = TSourcePositionMode::spmRelative;
    smoke->PositionDispersion = 0.5f;
    smoke->PositionDispersionRange = {0.5f, 0.5f, 0};
    smoke->VelocityDispersion = 0.5f;
    smoke->RotationDispersion = 0;
  }
}

void TCar::rebelAim() {
  TFormMainShared& f = *FormMain;
  TMainCarBody& b = *mainBody;
  if (f.GLDCcam) aimTarget->SetAbsolutePosition(f.GLDCcam->AbsolutePosition());
  const float d = weaponProxy->DistanceTo(aimTarget) / b.weaponRange;
  glm::vec3 aim = aimTarget->AbsolutePosition();
  if (b.weaponKind == weaponRocket)
    aim.z += 20;
  else
    aim.z = aim.z + d * d - 0.9f;
  aimTarget->SetAbsolutePosition(aim);
  weaponProxy->PointTo(aimTarget, {0, 0, 1});
  if (b.discard) dBodySetPosition(chassisBody, 10, 10, -40);
}

void TCar::fire() {
  TFormMainShared& f = *FormMain;
  TODE& w = *ODEWorld;
  TMainCarBody& b = *mainBody;
  const glm::vec3 position = muzzle->AbsolutePosition();
  const glm::vec3 direction = muzzle->AbsoluteDirection();
  switch (b.weaponKind) {
    case weaponMachineGun:
      if (reloadTimer <= 0.2) return;
      reloadTimer = 0;
      w.fireBullet(position, direction);
      flashDummy->AddNewChild<TFXmuzzle>();
      if (f.highPoly) w.ejectShell(weaponProxy->AbsolutePosition(), weaponProxy->AbsoluteUp(), kGunCasing);
      break;
    case weaponMortar:
      if (reloadTimer <= 2.0) return;
      reloadTimer = 0;
      w.fireMortar(position, direction);
      if (f.highPoly) w.ejectShell(weaponProxy->AbsolutePosition(), weaponProxy->AbsoluteUp(), kMortarCasing);
      dBodySetForce(chassisBody, -20 * direction.x, -20 * direction.y, -20 * direction.z);
      f.playSound("mortar.wav", muzzle, 1.0f, 1);
      break;
    case weaponRocket:
      if (reloadTimer <= 1.0) return;
      reloadTimer = 0;
      w.fireRocket(position, direction, b.state != 0);
      dBodySetForce(chassisBody, -10 * direction.x, -10 * direction.y, -10 * direction.z);
      break;
    default: break;
  }
}
