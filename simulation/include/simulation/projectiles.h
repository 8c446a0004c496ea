#pragma once
// What leaves the weapons: machine-gun bullets, mortar rounds, rockets and
// cartridge casings. Each has one body and one sphere shape in the level
// space and lists itself in its TODE list; its own progress removes it when
// its health (the kind carrier's TagFloat) falls below zero or its time is up.
// The destructor is the bare release of the level tear-down.

#include <glm/glm.hpp>
#include <ode/ode.h>

#include "scene/scene.h"
#include "simulation/ode_world.h"

// The scene objects that show them, each added under parent: a bullet's or
// round's trail, a mortar round, a casing of that size.
TGLLines* newProjectileTrail(TGLBaseSceneObject* parent);
TGLSphere* newMortarRound(TGLBaseSceneObject* parent);
TGLCylinder* newCasing(TGLBaseSceneObject* parent, float size);
// Casing sizes: a machine-gun round's and a mortar round's.
constexpr float kGunCasing = 0.05f, kMortarCasing = 0.15f;

class TBullet : public TStepObject {
 public:
  TBullet(const glm::vec3& position, const glm::vec3& direction);
  void progress(double deltaTime) override;
  void remove();

  dBodyID odeBody = nullptr;
  dGeomID odeGeom = nullptr;
  TGLLines* trail = nullptr;  // kind carrier: kindBullet
  TGLDummyCube* tail = nullptr;
  glm::vec3 lastPos{0};
};

class TMortar : public TStepObject {
 public:
  TMortar(const glm::vec3& position, const glm::vec3& direction);
  void progress(double deltaTime) override;
  void explode();

  dBodyID odeBody = nullptr;
  dGeomID odeGeom = nullptr;
  TGLSphere* sphere = nullptr;  // kind carrier: kindMortar
  TGLLines* trail = nullptr;
  float trailTimer = 0;
  TGLDummyCube* tail = nullptr;
  glm::vec3 trailPoints[11];
  glm::vec3 launchDirection{0};
};

class TRocket : public TStepObject {
 public:
  TRocket(const glm::vec3& position, const glm::vec3& direction, bool homing);
  void progress(double deltaTime) override;
  void explode();

  dBodyID odeBody = nullptr;
  dGeomID odeGeom = nullptr;
  TGLDummyCube* fireDummy = nullptr;  // kind carrier: kindRocket
  TGLDummyCube* aimHelper = nullptr;
  float age = 0;
  bool homing = false;
};

class TShell : public TStepObject {
 public:
  TShell(const glm::vec3& position, const glm::vec3& velocity, float size);
  void progress(double deltaTime) override;
  void remove();

  dBodyID odeBody = nullptr;
  dGeomID odeGeom = nullptr;
  TGLCylinder* cylinder = nullptr;
  float age = 0;
};
