#pragma once
// One structure of the city grid: its low-detail model always stands; while
// it lies within the view distance of the camera pivot it also has its
// collision shapes, the high-detail proxy, its light, a lamp's flare and an
// armed gate's turret slot.

#include <string>

#include <ode/ode.h>

#include "scene/scene.h"
#include "simulation/ode_support.h"

class TODE;
class TTurret;

class TCityBlock {
 public:
  // Builds and places the block for game cell (x, y), then checks its activation.
  TCityBlock(TODE& world, int x, int y, const std::string& structure, float orientation);
  // Bare release: its own shapes and triangle arrays; scene objects stay for
  // the groups the tear-down empties.
  ~TCityBlock();
  TCityBlock(const TCityBlock&) = delete;
  TCityBlock& operator=(const TCityBlock&) = delete;

  // Activates or deactivates by the distance to GLDCcam (active when d < viewDistance).
  void updateActivation();

  dGeomID geoms[4] = {};
  int geomCount = 0;
  TGLFreeForm* lowModel = nullptr;
  TGLProxyObject* highProxy = nullptr;
  simulation::TTriMesh triMesh;
  bool hasTriMesh = false;
  bool active = false;
  TGLLightSource* light = nullptr;
  std::string structure;
  TGLLensFlare* lensFlare = nullptr;
  bool armed = false;
  // The gate turret while active (an armed Gate only).
  TTurret* turret = nullptr;

  // The local light position of a structure that has one.
  static bool lightPosition(const std::string& structure, glm::vec3* local);

 private:
  void activate();
  void deactivate();
  void createShapes();
  TODE& world_;
  float orientation_;  // as read; -1 when the file never set it
};
