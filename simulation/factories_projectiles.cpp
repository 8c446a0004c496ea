// The factories through which cars, turrets and the boss create projectiles
// and casings, the bullets their smoke puffs, and traffic its loose
// obstacles. Every object lists itself; a factory only creates it.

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

void TODE::addBox(float x, float y, float z) {
  if (FormMain->highPoly) new TObstacleBox(glm::vec3(x, y, z));
}

void TODE::addBarrier(float x, float y, float z) {
  if (FormMain->highPoly) new TObstacleBarrier(glm::vec3(x, y, z));
}
