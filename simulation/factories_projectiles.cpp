// The factories through which cars, turrets and the boss create projectiles
// and casings, the bullets their smoke puffs, and traffic its loose
// obstacles. Every object lists itself; a factory only creates it. And one
// look of each of them for the level's warm-up.

#include "simulation/effects.h"
#include "simulation/form_main.h"
#include "simulation/obstacles.h"
#include "simulation/projectiles.h"

void TODE::fireBullet(const glm::vec3& position, const glm::vec3& direction) { new TBullet(position, direction); }

void TODE::fireMortar(const glm::vec3& position, const glm::vec3& direction) { new TMortar(position, direction); }

void TODE::fireRocket(const glm::vec3& position, const glm::vec3& direction, bool homing) {
  new TRocket(position, direction, homing);
}

void TODE::ejectShell(const glm::vec3& position, const glm::vec3& velocity, float size) {
  new TShell(position, velocity, size);
}

void TODE::addSmoke(const glm::vec3& position) {
  TFXsmallSmoke* smoke = FormMain->GLDCFX->AddNewChild<TFXsmallSmoke>();
  smoke->SetAbsolutePosition(position);
}

void TODE::addLookSamples(TGLBaseSceneObject* parent) {
  TGLLines* trail = newProjectileTrail(parent);
  trail->AddNode({0, 0, 0}, {1, 0, 0, 1});
  trail->AddNode({0, 0, 1}, {1, 1, 0, 0.2f});
  newMortarRound(parent);
  newCasing(parent, kGunCasing);
  newCasing(parent, kMortarCasing);
  newCrate(parent);
}

void TODE::addBox(float x, float y, float z) {
  if (FormMain->highPoly) new TObstacleBox(glm::vec3(x, y, z));
}

void TODE::addBarrier(float x, float y, float z) {
  if (FormMain->highPoly) new TObstacleBarrier(glm::vec3(x, y, z));
}
