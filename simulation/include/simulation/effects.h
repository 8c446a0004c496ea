#pragma once
// Self-removing animated sprites: the bullet-impact puff, the muzzle flash and
// the explosion. Each is created by adding a child of its class to a scene
// object (the creator places it), plays its frames once with the scene and
// frees itself on the frame its animation reaches the end frame.

#include "scene/scene.h"

class TFXsmallSmoke : public TGLAnimatedSprite {
 public:
  // Material "smallSmoke" of GLMatLibFX; plays "ric0.wav".."ric4.wav".
  TFXsmallSmoke();
  ~TFXsmallSmoke() override = default;
  void DoProgress(const TProgressTimes& times) override;
};

class TFXmuzzle : public TGLAnimatedSprite {
 public:
  // Material "muzzle" of GLMatLibFX; silent.
  TFXmuzzle();
  ~TFXmuzzle() override = default;
  void DoProgress(const TProgressTimes& times) override;
};

class TFXboom : public TGLAnimatedSprite {
 public:
  // Material "boom1".."boom3" of GLMatLibFX, z := 1; plays "explo0.wav".."explo2.wav".
  TFXboom();
  ~TFXboom() override = default;
  void DoProgress(const TProgressTimes& times) override;
};
