#include "simulation/ragdoll.h"

#include <algorithm>
#include <string>

#include "simulation/form_main.h"

namespace {

struct PartShape {
  const char* model;
  glm::vec3 sides;   // per unit of scale
  glm::vec3 centre;  // above the feet, per unit of scale
};

const PartShape kParts[TPedestrian::partCount] = {
    {"head", {0.1f, 0.2f, 0.2f}, {0, 0, 1.1f}},     {"torso", {0.1f, 0.2f, 0.4f}, {0, 0, 0.7f}},
    {"arm", {0.1f, 0.1f, 0.5f}, {-0.2f, 0, 0.65f}}, {"arm", {0.1f, 0.1f, 0.5f}, {0.2f, 0, 0.65f}},
    {"leg", {0.1f, 0.1f, 0.5f}, {-0.1f, 0, 0.25f}}, {"leg", {0.1f, 0.1f, 0.5f}, {0.1f, 0, 0.25f}},
};

constexpr dReal kNeckLoStop = -1.5;
constexpr dReal kNeckHiStop = 0.1;

}  // namespace

TPedestrian::TPedestrian(TODE& world, const glm::vec3& at, float heading, float s) : scale(s), world_(world) {
  TFormMainShared& f = *FormMain;
  const std::string prefix = s == 1 ? "" : "BOSS";
  // Every part starts a quarter turn about the vertical.
  const dQuaternion quarterTurn = {0.7071068, 0, 0, 0.7071068};
  for (int i = 0; i < partCount; ++i) {
    const PartShape& part = kParts[i];
    const glm::vec3 sides = part.sides * s;
    const glm::vec3 centre = at + part.centre * s;
    bodies[i] = dBodyCreate(world.world);
    dBodySetPosition(bodies[i], centre.x, centre.y, centre.z);
    dBodySetQuaternion(bodies[i], quarterTurn);
    dMass mass;
    dMassSetBox(&mass, 1, sides.x, sides.y, sides.z);
    dMassAdjust(&mass, 0.01 * s);
    dBodySetMass(bodies[i], &mass);
    geoms[i] = dCreateBox(world.space, sides.x, sides.y, sides.z);
    dGeomSetBody(geoms[i], bodies[i]);
    proxies[i] = f.GLDCworld->AddNewChild<TGLProxyObject>();
    // A missing master leaves the part invisible; it still falls.
    if (f.GLDCproxyMasters) proxies[i]->SetMasterObject(f.GLDCproxyMasters->FindChild(prefix + part.model));
    dGeomSetData(geoms[i], static_cast<TGLBaseSceneObject*>(proxies[i]));
  }

  auto anchor = [&](float dx, float dz) { return at + glm::vec3(dx, 0, dz) * s; };
  neckJoint = dJointCreateHinge(world.world, nullptr);
  dJointAttach(neckJoint, bodies[torso], bodies[head]);
  const glm::vec3 neck = anchor(0, 0.95f);
  dJointSetHingeAnchor(neckJoint, neck.x, neck.y, neck.z);
  dJointSetHingeAxis(neckJoint, 1, 0, 0);
  dJointSetHingeParam(neckJoint, dParamLoStop, kNeckLoStop);
  dJointSetHingeParam(neckJoint, dParamHiStop, kNeckHiStop);

  auto universal = [&](int limb, float dx, float dz) {
    dJointID j = dJointCreateUniversal(world.world, nullptr);
    dJointAttach(j, bodies[torso], bodies[limb]);
    const glm::vec3 p = anchor(dx, dz);
    dJointSetUniversalAnchor(j, p.x, p.y, p.z);
    dJointSetUniversalAxis1(j, 0, 1, 0);
    dJointSetUniversalAxis2(j, 1, 0, 0);
    return j;
  };
  shoulderJoints[0] = universal(arm1, -0.2f, 0.9f);
  shoulderJoints[1] = universal(arm2, 0.2f, 0.9f);
  hipJoints[0] = universal(leg1, -0.1f, 0.5f);
  hipJoints[1] = universal(leg2, 0.1f, 0.5f);

  // Only now is the torso turned to the heading; the joints pull the other
  // parts round during the first steps.
  dQuaternion q;
  dQFromAxisAndAngle(q, 0, 0, 1, heading);
  dBodySetQuaternion(bodies[torso], q);

  placeModels();
  f.playSound("ouch.wav", proxies[head], 1.0f, 1);
}

TPedestrian::~TPedestrian() {
  auto& list = world_.pedestrians;
  list.erase(std::remove(list.begin(), list.end(), static_cast<TStepObject*>(this)), list.end());
  for (TGLProxyObject*& p : proxies)
    if (p) p->Free(), p = nullptr;
  for (dJointID j : {neckJoint, shoulderJoints[0], shoulderJoints[1], hipJoints[0], hipJoints[1]})
    if (j) dJointDestroy(j);
  for (dGeomID g : geoms)
    if (g) dGeomDestroy(g);
  for (dBodyID b : bodies)
    if (b) dBodyDestroy(b);
}

void TPedestrian::placeModels() {
  for (int i = 0; i < partCount; ++i)
    proxies[i]->PlaceAtAbsolutePose(dGeomGetPosition(geoms[i]), dGeomGetRotation(geoms[i]));
}

void TPedestrian::progress(double) {
  dJointSetHingeParam(neckJoint, dParamLoStop, kNeckLoStop);
  dJointSetHingeParam(neckJoint, dParamHiStop, kNeckHiStop);
  placeModels();
  const TFormMainShared& f = *FormMain;
  if (scale == 1 && f.GLCamera && proxies[torso]->DistanceTo(f.GLCamera) > f.viewDistance) delete this;
}
