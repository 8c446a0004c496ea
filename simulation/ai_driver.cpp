// One frame of the computer driver: follow the route cell by cell along the
// grid axes by setting the six driving keys, back up after a while far off
// the wanted heading, and let rebels fire in bursts. The physics steps of the
// frame apply the keys; the rebels' weapons aim at the player there too.

#include "simulation/ai_driver.h"

#include <cmath>

#include "common/random.h"
#include "simulation/car.h"
#include "simulation/routes.h"

namespace simulation {

namespace {

// A car that stays within this distance of one point for this long while it
// pushes on is held by something (a wall, a post, another car) and backs up
// for a few seconds, steering the other way so that its nose swings clear.
constexpr float kBlockedDistance = 1.0f;
constexpr float kBlockedSeconds = 2.5f;
constexpr float kBackUpSeconds = 3.0f;

}  // namespace

int headingError(std::int16_t desiredHeading, float heading) {
  const int whole = int(std::trunc(heading));
  int err = float(desiredHeading) >= heading ? desiredHeading - whole : whole - desiredHeading;
  if (err > 90) err = 180 - err;
  return err;
}

TSteer steeringFor(std::int16_t desiredHeading, float h) {
  switch (desiredHeading) {
    case wantMinusX: return h <= 90 ? TSteer::right : TSteer::left;
    case wantMinusY: return h >= 45 && h <= 135 ? TSteer::right : TSteer::left;
    case wantPlusX: return h >= 90 ? TSteer::right : TSteer::left;
    case wantPlusY: return h <= 45 || h >= 135 ? TSteer::right : TSteer::left;
    default: return TSteer::none;
  }
}

}  // namespace simulation

void TMainCarBody::aiDrive(double dt) {
  using namespace simulation;
  const glm::vec3 at = AbsolutePosition();
  cellX = std::int16_t(std::trunc(at.x / 10));
  cellY = std::int16_t(std::trunc(at.y / 10));

  // 31 asks for a new route; an index past the route's end does as well.
  if (routeIndex < 0 || routeIndex >= kRouteSteps - 1) planRoute();

  if (Random() < 1 - 10 * dt) keyForward = true;

  TWaypoint target = route[routeIndex + 1];
  if (target.x == cellX && target.y == cellY) {
    ++routeIndex;
    target = route[routeIndex + 1];
  }

  if (Random() < dt) axisPriority = !axisPriority;

  // The test that runs second wins where both axes differ.
  auto xTest = [&] {
    if (target.x < cellX) desiredHeading = wantMinusX;
    if (target.x > cellX) desiredHeading = wantPlusX;
  };
  auto yTest = [&] {
    if (target.y < cellY) desiredHeading = wantMinusY;
    if (target.y > cellY) desiredHeading = wantPlusY;
  };
  if (axisPriority) {
    xTest();
    yTest();
  } else {
    yTest();
    xTest();
  }

  if (heading < 0) heading += 180;
  const int err = headingError(desiredHeading, heading);

  if (err > 45) {
    stuckTimer += float(dt);
    if (stuckTimer > 2.0f) {
      reversing = !reversing;
      stuckTimer = 0;
    }
  } else {
    reversing = false;
  }
  // Backing up only when far off the wanted heading leaves a car that faces
  // roughly the right way but noses into a wall pushing on for ever.
  if (backingUpFromBlock(glm::vec2(at), float(dt))) reversing = true;

  if (Random(err) > 5) {
    switch (steeringFor(desiredHeading, heading)) {
      case TSteer::right: keyRight = true; break;
      case TSteer::left: keyLeft = true; break;
      case TSteer::none: break;
    }
  }

  if (reversing) {
    if (Random() < 10 * dt) reversing = false;  // this frame still backs up
    if (keyForward) {
      keyForward = false;
      keyBackward = true;
    }
    keyLeft = !keyLeft;
    keyRight = !keyRight;
  }

  if (state == 3 && axisPriority) keyFire = true;
}

bool TMainCarBody::backingUpFromBlock(glm::vec2 at, float dt) {
  using namespace simulation;
  if (backUpLeft > 0) {
    backUpLeft -= dt;
    return true;
  }
  if (glm::distance(at, blockedAt) > kBlockedDistance) {
    blockedAt = at;
    blockedTimer = 0;
    return false;
  }
  blockedTimer += dt;
  if (blockedTimer <= kBlockedSeconds) return false;
  blockedTimer = 0;
  backUpLeft = kBackUpSeconds;
  return true;
}
