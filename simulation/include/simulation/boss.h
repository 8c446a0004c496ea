#pragma once
// The giant walking robot of the rebel headquarters. It always faces the
// player; farther than kFightRange it walks toward the player, nearer it
// stands and fires two machine guns, a homing rocket launcher and a mortar.
// Its actor carries the kind (kindBoss) and the health (TagFloat); when the
// health is below 0 it falls as a ragdoll ten times a pedestrian's size and
// starts the countdown that ends the campaign. During a cinematic it stands
// and faces the world origin.

#include <string>

#include <ode/ode.h>

#include "scene/scene.h"
#include "simulation/ode_world.h"

class TBOSS : public TGLDummyCube {
 public:
  // Body, box shape, the actor with its four animations (from data/ of the
  // current folder; a missing file throws std::runtime_error naming it) and
  // the four mounts. Its x and y are the caller's.
  explicit TBOSS(TODE& world);
  // Destroys the body and the shape and clears bossActive (and boss when it
  // names this instance); the mounts and the actor go with the subtree.
  ~TBOSS() override;

  // Once per frame: stands on the ground, faces the player, fights or walks,
  // and dies when the health is below 0.
  void DoProgress(const TProgressTimes& times) override;

  // Puts the collision body kBodyHeight above the ground under the boss.
  void placeBody();

  TGLActor* actor = nullptr;
  dBodyID odeBody = nullptr;
  dGeomID odeGeom = nullptr;
  std::string animState = "bosstaunt";
  TGLDummyCube* rocketMount = nullptr;  // TagFloat: the rocket timer
  TGLDummyCube* mortarMount = nullptr;  // TagFloat: the mortar timer
  TGLDummyCube* gun1 = nullptr;         // TagFloat: its timer
  TGLDummyCube* gun2 = nullptr;         // TagFloat: its timer, 0.1 ahead so the guns alternate

  enum Animation { animMesh = 0, animWalk = 1, animFire = 2, animTaunt = 3 };

  static constexpr float kHealth = 500;
  static constexpr float kFightRange = 40;  // nearer than this it fires
  static constexpr float kWalkSpeed = 5;    // units per second
  static constexpr float kGunInterval = 0.2f;
  static constexpr float kRocketInterval = 1.0f;
  static constexpr float kMortarInterval = 2.0f;
  static constexpr float kBodyHeight = 6;  // the body's centre above the ground
  static constexpr float kRagdollScale = 10;
  static constexpr int kDeathCountdown = 19;

 private:
  // Adds dt to a mount's timer; past the interval it restarts the timer, aims
  // the mount at the player and returns true.
  bool weaponReady(TGLDummyCube* mount, float dt, float interval, const TGLBaseSceneObject* target);
  void die();
  TODE& world_;
};
