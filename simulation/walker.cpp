#include "simulation/walker.h"

#include <algorithm>

#include <glm/gtc/constants.hpp>

#include "common/random.h"
#include "simulation/form_main.h"

TWalker::TWalker(TODE& world) : world_(world) {
  odeBody = dBodyCreate(world.world);
  dMass mass;
  dMassSetBox(&mass, kBoxDensity, kBoxSide, kBoxSide, kBoxHeight);
  dBodySetMass(odeBody, &mass);
  odeGeom = dCreateBox(world.space, kBoxSide, kBoxSide, kBoxHeight);
  dGeomSetBody(odeGeom, odeBody);
  SetMasterObject(FormMain->GLPedestrian);
  SetRollAngle(float(Random(360)));
  Tag = kindWalker;
  TagFloat = 0;
  dGeomSetData(odeGeom, static_cast<TGLBaseSceneObject*>(this));
}

TWalker::~TWalker() {
  auto& list = world_.walkers;
  list.erase(std::remove(list.begin(), list.end(), static_cast<TGLBaseSceneObject*>(this)), list.end());
  if (odeGeom) dGeomDestroy(odeGeom);
  if (odeBody) dBodyDestroy(odeBody);
}

void TWalker::placeBody() {
  const glm::vec3 p = Position;
  dBodySetPosition(odeBody, p.x, p.y, p.z + kBoxHeight / 2);
}

void TWalker::DoProgress(const TProgressTimes& times) {
  const float dt = float(times.deltaTime);
  Position.setZ(world_.groundHeight(Position.X(), Position.Y()));
  // A random turn of up to 100 degrees a second either way.
  SetRollAngle(RollAngle() + float(Random(200) - 100) * dt);
  Lift(kSpeed * dt);
  placeBody();
  const TFormMainShared& f = *FormMain;
  if (TagFloat < 0) {
    const glm::vec3 p = Position;
    world_.addPedestrian(p.x, p.y, p.z, RollAngle() * glm::pi<float>() / 180, 1);
    Free();  // last: outside a progress pass this deletes the walker at once
    return;
  }
  if (f.GLCamera && DistanceTo(f.GLCamera) > f.viewDistance) {
    Free();
    return;
  }
}
