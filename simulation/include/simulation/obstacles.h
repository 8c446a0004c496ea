#pragma once
// Loose obstacles the traffic spawner drops on the roads (high detail only):
// road barriers and crates. Each has one box body and shape in the level
// space, starts at rest, tumbles when hit and removes itself once the camera
// is farther than the view distance. Both carry kind 0. The destructor is the
// bare release of the level tear-down.

#include <glm/glm.hpp>
#include <ode/ode.h>

#include "scene/scene.h"
#include "simulation/ode_world.h"

// The crate's look, added under parent (material "boxMAT" of GLMatLib).
TGLCube* newCrate(TGLBaseSceneObject* parent);

class TObstacleBarrier : public TStepObject {
 public:
  // Lists itself in ODEWorld->barriers.
  explicit TObstacleBarrier(const glm::vec3& position);
  void progress(double deltaTime) override;
  void remove();

  dBodyID odeBody = nullptr;
  dGeomID odeGeom = nullptr;
  TGLProxyObject* proxy = nullptr;  // of the master "barrier" under GLDCproxyMasters
};

class TObstacleBox : public TStepObject {
 public:
  // Lists itself in ODEWorld->boxes.
  explicit TObstacleBox(const glm::vec3& position);
  void progress(double deltaTime) override;
  void remove();

  dBodyID odeBody = nullptr;
  dGeomID odeGeom = nullptr;
  TGLCube* cube = nullptr;  // material "boxMAT" of GLMatLib
};
