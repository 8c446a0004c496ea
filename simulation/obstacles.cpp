// Barriers and crates: creation at rest, one physics sub-step (follow the
// body, drop out of view) and removal.

#include "simulation/obstacles.h"

#include <algorithm>

#include "simulation/form_main.h"

namespace {

void unlist(std::vector<TStepObject*>& list, TStepObject* object) {
  list.erase(std::remove(list.begin(), list.end(), object), list.end());
}

// Body with a box mass and a box shape of the same sides at position; listed
// before the shape is attached, as the other moving objects are.
void makeBox(dBodyID& body, dGeomID& geom, std::vector<TStepObject*>& list, TStepObject* self,
             const glm::vec3& position, dReal density, dReal lx, dReal ly, dReal lz) {
  TODE& w = *ODEWorld;
  body = dBodyCreate(w.world);
  dBodySetPosition(body, position.x, position.y, position.z);
  dMass m;
  dMassSetBox(&m, density, lx, ly, lz);
  geom = dCreateBox(w.space, lx, ly, lz);
  list.push_back(self);
  dGeomSetBody(geom, body);
  dBodySetMass(body, &m);
}

void placeAtShape(TGLBaseSceneObject* object, dGeomID geom) {
  object->PlaceAtAbsolutePose(dGeomGetPosition(geom), dGeomGetRotation(geom));
}

// Beyond the view distance from the game camera (equal counts as in view).
bool outOfView(const TGLBaseSceneObject* object) {
  const TFormMainShared& f = *FormMain;
  return f.GLCamera && object->DistanceTo(f.GLCamera) > f.viewDistance;
}

void destroyPhysics(dBodyID& body, dGeomID& geom) {
  dBodyDestroy(body);
  dGeomDestroy(geom);
  body = nullptr;
  geom = nullptr;
}

}  // namespace

TGLCube* newCrate(TGLBaseSceneObject* parent) {
  TGLCube* cube = parent->AddNewChild<TGLCube>();
  cube->CubeWidth = cube->CubeHeight = cube->CubeDepth = 1;
  cube->Material.MaterialLibrary = FormMain->GLMatLib;
  cube->Material.LibMaterialName = "boxMAT";
  return cube;
}

// --- barrier ---

TObstacleBarrier::TObstacleBarrier(const glm::vec3& position) {
  TFormMainShared& f = *FormMain;
  makeBox(odeBody, odeGeom, ODEWorld->barriers, this, position, 0.3, 1.5, 0.5, 1.0);
  proxy = f.GLDCworld->AddNewChild<TGLProxyObject>();
  // Without the master the barrier is invisible; its physics is the same.
  if (f.GLDCproxyMasters) proxy->SetMasterObject(f.GLDCproxyMasters->FindChild("barrier"));
  dGeomSetData(odeGeom, proxy);
  placeAtShape(proxy, odeGeom);
}

void TObstacleBarrier::progress(double) {
  placeAtShape(proxy, odeGeom);
  if (outOfView(proxy)) remove();
}

void TObstacleBarrier::remove() {
  proxy->Free();
  unlist(ODEWorld->barriers, this);
  destroyPhysics(odeBody, odeGeom);
  delete this;
}

// --- crate ---

TObstacleBox::TObstacleBox(const glm::vec3& position) {
  TFormMainShared& f = *FormMain;
  makeBox(odeBody, odeGeom, ODEWorld->boxes, this, position, 0.2, 1, 1, 1);
  cube = newCrate(f.GLDCworld);
  dGeomSetData(odeGeom, cube);
  placeAtShape(cube, odeGeom);
}

void TObstacleBox::progress(double) {
  placeAtShape(cube, odeGeom);
  if (outOfView(cube)) remove();
}

void TObstacleBox::remove() {
  cube->Free();
  unlist(ODEWorld->boxes, this);
  destroyPhysics(odeBody, odeGeom);
  delete this;
}
