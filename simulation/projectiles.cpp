// Bullets, mortar rounds, rockets and casings: creation, one physics
// sub-step each, and their removal: a spent bullet leaves a smoke puff, a
// mortar round or rocket an explosion sprite.

#include "simulation/projectiles.h"

#include <algorithm>
#include <cmath>

#include "common/random.h"
#include "simulation/effects.h"
#include "simulation/form_main.h"

namespace {

template <class T>
void unlist(std::vector<TStepObject*>& list, T* object) {
  list.erase(std::remove(list.begin(), list.end(), static_cast<TStepObject*>(object)), list.end());
}

// Body, sphere mass and shape of a projectile at position.
void makeBody(dBodyID& body, dGeomID& geom, const glm::vec3& position, dReal density, dReal massRadius,
              dReal shapeRadius) {
  TODE& w = *ODEWorld;
  body = dBodyCreate(w.world);
  dBodySetPosition(body, position.x, position.y, position.z);
  dMass m;
  dMassSetSphere(&m, density, massRadius);
  dBodySetMass(body, &m);
  geom = dCreateSphere(w.space, shapeRadius);
}

void placeAtShape(TGLBaseSceneObject* object, dGeomID geom) {
  object->PlaceAtAbsolutePose(dGeomGetPosition(geom), dGeomGetRotation(geom));
}

// The explosion sprite of a round or rocket, 1 above where it went off.
void explosionAt(const glm::vec3& position) {
  TFXboom* boom = FormMain->GLDCFX->AddNewChild<TFXboom>();
  boom->SetAbsolutePosition(position + glm::vec3(0, 0, 1));
}

void destroyPhysics(dBodyID& body, dGeomID& geom) {
  dBodyDestroy(body);
  dGeomDestroy(geom);
  body = nullptr;
  geom = nullptr;
}

}  // namespace

TGLLines* newProjectileTrail(TGLBaseSceneObject* parent) {
  TGLLines* l = parent->AddNewChild<TGLLines>();
  l->Division = 1;
  l->SplineMode = TLineSplineMode::lsmLines;
  l->NodesAspect = TLineNodesAspect::lnaInvisible;
  l->LineWidth = 4;
  l->AntiAliased = true;
  l->UseNodeColorForLines = true;
  return l;
}

TGLSphere* newMortarRound(TGLBaseSceneObject* parent) {
  TGLSphere* sphere = parent->AddNewChild<TGLSphere>();
  sphere->Radius = 0.1f;
  sphere->Slices = 6;
  sphere->Stacks = 6;
  sphere->Material.FrontProperties.Diffuse = {192 / 255.0f, 192 / 255.0f, 192 / 255.0f, 1};
  sphere->Material.FrontProperties.Specular = {1, 1, 1, 1};
  sphere->Material.BlendingMode = TGLBlendingMode::bmModulate;
  return sphere;
}

TGLCylinder* newCasing(TGLBaseSceneObject* parent, float size) {
  TGLCylinder* cylinder = parent->AddNewChild<TGLCylinder>();
  cylinder->Height = size;
  cylinder->TopRadius = cylinder->BottomRadius = size / 3;
  cylinder->Sides = cylinder->Top = cylinder->Bottom = true;
  cylinder->Slices = 8;
  cylinder->Stacks = 1;
  cylinder->Material.FrontProperties.Diffuse = {1, 1, 0, 1};
  cylinder->Material.FrontProperties.Shininess = 100;
  cylinder->Material.FaceCulling = TGLFaceCulling::fcNoCull;
  return cylinder;
}

// --- bullet ---

TBullet::TBullet(const glm::vec3& position, const glm::vec3& direction) {
  TFormMainShared& f = *FormMain;
  makeBody(odeBody, odeGeom, position, 1, 0.2, 0.2);
  ODEWorld->bullets.push_back(this);
  dGeomSetBody(odeGeom, odeBody);
  const glm::vec3 v = 20.0f * direction;
  dBodySetLinearVel(odeBody, v.x, v.y, v.z);
  trail = newProjectileTrail(f.GLDCworld);
  trail->AddNode({0, 0, 0}, {1, 0, 0, 1});
  trail->AddNode({0, 0, 0}, {1, 1, 0, 0.2f});
  trail->Tag = kindBullet;
  trail->TagFloat = 0;
  tail = trail->AddNewChild<TGLDummyCube>();
  dGeomSetData(odeGeom, trail);
  placeAtShape(trail, odeGeom);
  lastPos = trail->Position;
  f.playSound("machinegun.wav", trail, 1.0f, 1);
}

void TBullet::progress(double) {
  placeAtShape(trail, odeGeom);
  tail->SetAbsolutePosition(lastPos);
  trail->Nodes[1].Position = tail->Position;
  lastPos = trail->Position;
  if (trail->TagFloat < 0) remove();
}

void TBullet::remove() {
  ODEWorld->addSmoke(trail->AbsolutePosition());
  tail->Free();
  trail->Free();
  unlist(ODEWorld->bullets, this);
  destroyPhysics(odeBody, odeGeom);
  delete this;
}

// --- mortar round ---

TMortar::TMortar(const glm::vec3& position, const glm::vec3& direction) {
  TFormMainShared& f = *FormMain;
  makeBody(odeBody, odeGeom, position, 1, 0.5, 0.7);
  ODEWorld->mortars.push_back(this);
  dGeomSetBody(odeGeom, odeBody);
  const glm::vec3 v = 5.0f * direction;
  dBodySetLinearVel(odeBody, v.x, v.y, v.z);
  launchDirection = glm::length(direction) > 0 ? glm::normalize(direction) : glm::vec3(0);
  sphere = newMortarRound(f.GLDCworld);
  sphere->Tag = kindMortar;
  sphere->TagFloat = 20;
  dGeomSetData(odeGeom, sphere);
  placeAtShape(sphere, odeGeom);
  trail = newProjectileTrail(sphere);
  for (int i = 0; i <= 10; ++i) trail->AddNode({0, 0, 0}, {1, 1, 1, 1.0f / float(i + 1)});
  for (glm::vec3& p : trailPoints) p = sphere->AbsolutePosition();
  tail = sphere->AddNewChild<TGLDummyCube>();
}

void TMortar::progress(double deltaTime) {
  const float dt = float(deltaTime);
  const glm::vec3 thrust = 5 * dt * launchDirection;
  dBodySetForce(odeBody, thrust.x, thrust.y, thrust.z);
  placeAtShape(sphere, odeGeom);
  trailTimer += dt;
  if (trailTimer > 0.1f) {
    trailTimer = 0;
    for (int i = 10; i >= 1; --i) trailPoints[i] = trailPoints[i - 1];
    trailPoints[0] = sphere->AbsolutePosition();
  }
  for (int i = 1; i <= 10; ++i) {
    tail->SetAbsolutePosition(trailPoints[i]);
    trail->Nodes[size_t(i)].Position = tail->Position;
  }
  if (sphere->TagFloat < 0) explode();
}

void TMortar::explode() {
  explosionAt(sphere->AbsolutePosition());
  tail->Free();
  trail->Free();
  sphere->Free();
  unlist(ODEWorld->mortars, this);
  destroyPhysics(odeBody, odeGeom);
  delete this;
}

// --- rocket ---

TRocket::TRocket(const glm::vec3& position, const glm::vec3& direction, bool homingRocket) {
  TFormMainShared& f = *FormMain;
  makeBody(odeBody, odeGeom, position, 0.5, 0.2, 0.5);
  ODEWorld->rockets.push_back(this);
  dGeomSetBody(odeGeom, odeBody);
  const glm::vec3 v = 4.0f * direction;
  dBodySetLinearVel(odeBody, v.x, v.y, v.z);
  fireDummy = f.GLDCworld->AddNewChild<TGLDummyCube>();
  // Without a fire manager (headless) the source emits nothing.
  TGLSourcePFXEffect* fire = GetOrCreateSourcePFX(fireDummy);
  fire->Manager = f.GLPerlinPFXFire;
  fire->ParticleInterval = f.fireInterval;
  fire->VelocityMode = TSourceVelocityMode::svmRelative;
  fire->DispersionMode = TSourceDispersionMode::sdmFast;
  fire->InitialVelocity = {0, 0, 0};
  fire->PositionDispersionRange = {0, 0, 0};
  fire->PositionDispersion = 0;
  fire->RotationDispersion = 0;
  fire->VelocityDispersion = 0;
  fireDummy->Tag = kindRocket;
  fireDummy->TagFloat = 2;
  dGeomSetData(odeGeom, fireDummy);
  placeAtShape(fireDummy, odeGeom);
  aimHelper = fireDummy->AddNewChild<TGLDummyCube>();
  homing = homingRocket;
  f.playSound("rocket" + std::to_string(Random(2)) + ".wav", fireDummy, 3.0f, 1);
}

void TRocket::progress(double deltaTime) {
  TFormMainShared& f = *FormMain;
  const float dt = float(deltaTime);
  age += dt;
  if (homing) {
    if (f.GLDCcam) {
      const glm::vec3 p = f.GLDCcam->AbsolutePosition();
      aimHelper->PointTo(glm::vec3(p.x, p.y, p.z - 5), {0, 0, 1});
    }
  } else if (f.GLDCRocketTarg) {
    aimHelper->PointTo(f.GLDCRocketTarg, {0, 0, 1});
  }
  const glm::vec3 pull = 20 * dt * age * aimHelper->AbsoluteDirection();
  dBodySetForce(odeBody, pull.x, pull.y, pull.z);
  placeAtShape(fireDummy, odeGeom);
  if (fireDummy->TagFloat < 0 || age > 5) explode();
}

void TRocket::explode() {
  explosionAt(fireDummy->AbsolutePosition());
  aimHelper->Free();
  fireDummy->Free();
  unlist(ODEWorld->rockets, this);
  destroyPhysics(odeBody, odeGeom);
  delete this;
}

// --- casing ---

TShell::TShell(const glm::vec3& position, const glm::vec3& velocity, float size) {
  TFormMainShared& f = *FormMain;
  makeBody(odeBody, odeGeom, position + glm::vec3(0, 0, 0.1f), 0.1, size / 2, size / 2);
  ODEWorld->shells.push_back(this);
  dGeomSetBody(odeGeom, odeBody);
  dBodySetLinearVel(odeBody, velocity.x, velocity.y, velocity.z);
  // The casing starts turned with its axis along the ejection velocity.
  if (glm::length(velocity) > 1e-6f) {
    const glm::vec3 axis = glm::cross(glm::vec3(0, 1, 0), glm::normalize(velocity));
    const float angle = std::acos(std::clamp(glm::normalize(velocity).y, -1.0f, 1.0f));
    if (glm::length(axis) > 1e-6f) {
      dQuaternion q;
      dQFromAxisAndAngle(q, axis.x, axis.y, axis.z, angle);
      dBodySetQuaternion(odeBody, q);
    }
  }
  cylinder = newCasing(f.GLDCworld, size);
  dGeomSetData(odeGeom, cylinder);
  placeAtShape(cylinder, odeGeom);
}

void TShell::progress(double deltaTime) {
  placeAtShape(cylinder, odeGeom);
  age += float(deltaTime);
  if (age > 2) remove();
}

void TShell::remove() {
  cylinder->Free();
  unlist(ODEWorld->shells, this);
  destroyPhysics(odeBody, odeGeom);
  delete this;
}
