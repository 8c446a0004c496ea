#pragma once
// The gun turret on top of an armed gate: a proxy of the hidden master
// "turret". While the player holds the fire button it turns toward the
// player and shoots, a machine gun about every 0.2 s or a homing rocket
// launcher about every second. It has no physics body and cannot be
// destroyed; its gate block creates it on activation and frees it on
// deactivation.

#include <cstdint>

#include "scene/scene.h"

class TTurret : public TGLProxyObject {
 public:
  enum : std::uint8_t { kMachineGun = 0, kRocketLauncher = 1 };

  // Facing (0, 1, 0) with up (0, 0, 1) in the parent's frame; the muzzle 2 units along it.
  TTurret();

  // Once per frame: counts the time since the last shot and, while the fire
  // button is held, aims at the player and fires when the interval is over.
  void DoProgress(const TProgressTimes& times) override;

  std::uint8_t weaponKind = kMachineGun;
  float fireTimer = 0;             // seconds since the last shot
  TGLDummyCube* muzzle = nullptr;  // child at local z 2.0; shots leave here

  // The barrel never points more steeply down than this (z of the facing).
  static constexpr float kSteepestFacingZ = -0.6f;

 private:
  void levelBarrel();
};
