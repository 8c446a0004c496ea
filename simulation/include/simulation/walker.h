#pragma once
// A walking pedestrian: a proxy of the shared animated pedestrian actor with a
// light box body that keeps it in the collision world. It wanders with small
// random turns; anything but the ground that touches its box makes it fall as
// a ragdoll.

#include <ode/ode.h>

#include "scene/scene.h"
#include "simulation/ode_world.h"

class TWalker : public TGLProxyObject {
 public:
  // Master GLPedestrian, a random facing, kind walker; the box body in the
  // world and its shape in the level space. Its x and y are the caller's.
  explicit TWalker(TODE& world);
  // Unlists the walker and destroys its body and shape.
  ~TWalker() override;

  // Once per frame: stands on the ground, turns a little at random, walks
  // 0.4 units a second along its facing (Up), carries its box along; when hit
  // it leaves a ragdoll and frees itself, beyond the view distance it just
  // frees itself. The inherited progress is not run.
  void DoProgress(const TProgressTimes& times) override;

  // Puts the box on the ground under the walker's current x and y.
  void placeBody();

  dBodyID odeBody = nullptr;
  dGeomID odeGeom = nullptr;

  static constexpr float kSpeed = 0.4f;      // units per second along the facing
  static constexpr float kBoxSide = 0.5f;    // box sides (x, y)
  static constexpr float kBoxHeight = 1.2f;  // box height (z)
  static constexpr float kBoxDensity = 0.1f;

 private:
  TODE& world_;
};
