// The factories of walking pedestrians and ragdolls.

#include "simulation/form_main.h"
#include "simulation/ragdoll.h"
#include "simulation/walker.h"

TWalker* TODE::addWalker(float x, float y) {
  TWalker* walker = FormMain->GLDCworld->AddNewChild<TWalker>(*this);
  // The walker stands on the ground from its first frame; its box is there
  // already, so a physics step before that frame does not find it elsewhere.
  walker->Position.setPoint(x, y, groundHeight(x, y));
  walker->placeBody();
  walkers.push_back(walker);
  return walker;
}

TPedestrian* TODE::addPedestrian(float x, float y, float z, float heading, float scale) {
  TPedestrian* ragdoll = new TPedestrian(*this, glm::vec3(x, y, z), heading, scale);
  pedestrians.push_back(ragdoll);
  return ragdoll;
}
