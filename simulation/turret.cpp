#include "simulation/turret.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "simulation/form_main.h"
#include "simulation/ode_world.h"

namespace {

constexpr float kBulletInterval = 0.2f;
constexpr float kRocketInterval = 1.0f;
// Rockets are aimed this far above the player; they home on the player anyway.
constexpr float kRocketAimHeight = 15.0f;
// A barrel just levelled to the steepest facing may come out a rounding step
// below it; that must not count as too steep again.
constexpr float kSteepnessMargin = 1e-4f;

}  // namespace

TTurret::TTurret() {
  if (FormMain && FormMain->GLDCproxyMasters) SetMasterObject(FormMain->GLDCproxyMasters->FindChild("turret"));
  Direction.setPoint(0, 1, 0);
  Up.setPoint(0, 0, 1);
  muzzle = AddNewChild<TGLDummyCube>();
  muzzle->Position.setPoint(0, 0, 2.0f);
}

void TTurret::DoProgress(const TProgressTimes& times) {
  TGLProxyObject::DoProgress(times);
  fireTimer += float(times.deltaTime);
  TFormMainShared& f = *FormMain;
  if (!f.leftButtonDown) return;
  if (Direction.Z() < kSteepestFacingZ - kSteepnessMargin) {
    levelBarrel();
    return;
  }
  if (!f.GLDCcam) return;
  const bool rockets = weaponKind == kRocketLauncher;
  glm::vec3 target = f.GLDCcam->AbsolutePosition();
  if (rockets) target.z += kRocketAimHeight;
  PointTo(target, {0, 0, 1});
  if (fireTimer <= (rockets ? kRocketInterval : kBulletInterval) || !ODEWorld) return;
  fireTimer = 0;
  // The facing is kept in the gate's frame; the projectiles fly in world axes.
  const glm::vec3 from = muzzle->AbsolutePosition();
  const glm::vec3 direction = AbsoluteDirection();
  if (rockets)
    ODEWorld->fireRocket(from, direction, true);
  else
    ODEWorld->fireBullet(from, direction);
}

// Lifts the facing to the steepest allowed slope, keeping its heading. Only
// the z component is meant to change, but a unit facing cannot keep x and y
// as they are: its horizontal part is stretched to match.
void TTurret::levelBarrel() {
  const glm::vec3 d = Direction.asVector();
  glm::vec2 heading(d.x, d.y);
  heading = glm::length(heading) > 1e-6f ? glm::normalize(heading) : glm::vec2(0, 1);
  const float horizontal = std::sqrt(1 - kSteepestFacingZ * kSteepestFacingZ);
  Direction.setVector(glm::vec3(horizontal * heading, kSteepestFacingZ));
}
