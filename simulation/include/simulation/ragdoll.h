#pragma once
// A fallen figure: six boxes (head, torso, two arms, two legs) joined at the
// neck by a hinge and at the shoulders and hips by universal joints, simulated
// by ODE. A walker that is hit becomes one (scale 1); the dead boss leaves one
// ten times larger (scale 10) with its own part models.

#include <glm/glm.hpp>
#include <ode/ode.h>

#include "scene/scene.h"
#include "simulation/ode_world.h"

class TPedestrian : public TStepObject {
 public:
  // Part order of bodies, geoms and proxies.
  enum Part { head, torso, arm1, arm2, leg1, leg2, partCount };

  // The figure standing with its feet at `position`; the torso turned by
  // `heading` radians about the vertical. Says "ouch.wav" through the head.
  TPedestrian(TODE& world, const glm::vec3& position, float heading, float scale);
  // Unlists the ragdoll, frees its six models, destroys its joints, shapes and bodies.
  ~TPedestrian() override;
  TPedestrian(const TPedestrian&) = delete;
  TPedestrian& operator=(const TPedestrian&) = delete;

  // One physics sub-step (the time is not used): the neck stops again, the
  // models to their shapes' poses; a pedestrian's ragdoll beyond the view
  // distance frees itself (the boss's stays until the level goes).
  void progress(double deltaTime) override;

  float scale = 1;
  dBodyID bodies[partCount] = {};
  dJointID neckJoint = nullptr;
  dJointID shoulderJoints[2] = {};
  dJointID hipJoints[2] = {};
  dGeomID geoms[partCount] = {};
  TGLProxyObject* proxies[partCount] = {};

 private:
  void placeModels();
  TODE& world_;
};
