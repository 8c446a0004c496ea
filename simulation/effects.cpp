// The three effect sprites: their one animation, their sound, and freeing
// themselves once the last frame shows.

#include "simulation/effects.h"

#include <string>

#include "common/random.h"
#include "simulation/form_main.h"

namespace {

// The sprite's first animation (created when missing) and its playback.
void setUpAnimation(TGLAnimatedSprite& sprite, int endFrame, int frameSize, float frameRate, float pixelRatio,
                    const std::string& materialName) {
  sprite.MaterialLibrary = FormMain ? FormMain->GLMatLibFX : nullptr;
  sprite.AnimationMode = TSpriteAnimationMode::samPlayOnce;
  sprite.FrameRate = frameRate;
  sprite.PixelRatio = pixelRatio;
  if (sprite.Animations.empty()) sprite.Animations.emplace_back();
  TSpriteAnimation& a = sprite.Animations[0];
  a.EndFrame = endFrame;
  a.FrameHeight = frameSize;
  a.FrameWidth = frameSize;
  a.LibMaterialName = materialName;
  sprite.AnimationIndex = 0;
}

void playOnSelf(TGLAnimatedSprite* sprite, const std::string& sample, float volume) {
  if (FormMain) FormMain->playSound(sample, sprite, volume, 1);
}

// Advances the animation; frees the sprite on the frame that reaches the end.
void progressOnce(TGLAnimatedSprite& sprite, const TProgressTimes& times) {
  sprite.TGLAnimatedSprite::DoProgress(times);
  if (sprite.IsFreed() || sprite.Animations.empty()) return;
  if (sprite.Frame == sprite.Animations[0].EndFrame) sprite.Free();
}

}  // namespace

TFXsmallSmoke::TFXsmallSmoke() {
  setUpAnimation(*this, 15, 16, 40, 32, "smallSmoke");
  playOnSelf(this, "ric" + std::to_string(Random(5)) + ".wav", 1.0f);
}

void TFXsmallSmoke::DoProgress(const TProgressTimes& times) { progressOnce(*this, times); }

TFXmuzzle::TFXmuzzle() { setUpAnimation(*this, 7, 32, 50, 128, "muzzle"); }

void TFXmuzzle::DoProgress(const TProgressTimes& times) { progressOnce(*this, times); }

TFXboom::TFXboom() {
  setUpAnimation(*this, 15, 64, 20, 16, "boom" + std::to_string(Random(3) + 1));
  Position.setZ(1.0f);
  playOnSelf(this, "explo" + std::to_string(Random(3)) + ".wav", 3.0f);
}

void TFXboom::DoProgress(const TProgressTimes& times) { progressOnce(*this, times); }
