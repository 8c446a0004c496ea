#pragma once
// Particles: Perlin particle managers hold and move the particles; source
// effects on scene objects emit them; a particle renderer object in the scene
// marks that the managers attached to it are drawn.

#include <memory>
#include <vector>

#include "scene/base_scene_object.h"
#include "scene/material.h"

class TGLParticleFXRenderer;

// One stage of a particle's life: reached LifeTime seconds after the previous stage.
struct TPFXLifeColor {
  glm::vec4 Color{0, 0, 0, 0};
  float LifeTime = 1;
  float SizeScale = 1;
  float RotateAngle = 0;  // degrees turned over the stage
};

struct TParticle {
  glm::vec3 Position{0};
  glm::vec3 Velocity{0};
  float Age = 0;
  float Rotation = 0;  // degrees
};

class TGLPerlinPFXManager {
 public:
  TGLPerlinPFXManager();
  ~TGLPerlinPFXManager();
  TGLPerlinPFXManager(const TGLPerlinPFXManager&) = delete;
  TGLPerlinPFXManager& operator=(const TGLPerlinPFXManager&) = delete;

  glm::vec3 Acceleration{0, 0, 0};
  float Friction = 1;  // velocity factor per second
  TGLBlendingMode BlendingMode = TGLBlendingMode::bmTransparency;
  int TexMapSize = 6;  // the texture is 2^TexMapSize pixels square
  float Smoothness = 1, Brightness = 1, Gamma = 1;
  int NoiseSeed = 0;
  float ParticleSize = 1;
  glm::vec4 ColorInner{1, 1, 1, 1};
  std::vector<TPFXLifeColor> LifeColors;

  void SetRenderer(TGLParticleFXRenderer* renderer);
  TGLParticleFXRenderer* Renderer() const { return renderer_; }
  void CreateParticle(const glm::vec3& position, const glm::vec3& velocity, float rotation = 0);
  // Ages and moves every particle; those past their life go.
  void Progress(double deltaTime);
  const std::vector<TParticle>& Particles() const { return particles_; }
  void ClearParticles() { particles_.clear(); }
  float LifeLength() const;
  // Colour, size and rotation of a particle as drawn.
  void Appearance(const TParticle& p, glm::vec4* color, float* size, float* rotation) const;
  // The particle picture: a soft blob of Perlin noise, white with alpha.
  const std::shared_ptr<TGLImage>& Texture();

 private:
  friend class TGLParticleFXRenderer;
  TGLParticleFXRenderer* renderer_ = nullptr;
  std::vector<TParticle> particles_;
  std::shared_ptr<TGLImage> texture_;
};

enum class TSourceVelocityMode { svmAbsolute, svmRelative };
enum class TSourcePositionMode { spmAbsoluteOffset, spmRelative };
enum class TSourceDispersionMode { sdmFast, sdmIsotropic };

// Emits particles at its object every ParticleInterval seconds.
class TGLSourcePFXEffect : public TGLObjectEffect {
 public:
  TGLPerlinPFXManager* Manager = nullptr;
  float ParticleInterval = 0.1f;
  glm::vec3 InitialVelocity{0, 0, 0};
  glm::vec3 InitialPosition{0, 0, 0};
  glm::vec3 PositionDispersionRange{1, 1, 1};
  float PositionDispersion = 0, VelocityDispersion = 0, RotationDispersion = 0;
  TSourceVelocityMode VelocityMode = TSourceVelocityMode::svmAbsolute;
  TSourcePositionMode PositionMode = TSourcePositionMode::spmAbsoluteOffset;
  TSourceDispersionMode DispersionMode = TSourceDispersionMode::sdmFast;
  bool Enabled = true;
  void Progress(TGLBaseSceneObject& owner, const TProgressTimes& times) override;

 private:
  double timeRemainder_ = 0;
};

// The object's source effect, created on first use.
TGLSourcePFXEffect* GetOrCreateSourcePFX(TGLBaseSceneObject* obj);

// Particles of the managers attached to a visible renderer object are drawn
// (far to near) after the opaque scene.
class TGLParticleFXRenderer : public TGLBaseSceneObject {
 public:
  ~TGLParticleFXRenderer() override;
  const std::vector<TGLPerlinPFXManager*>& Managers() const { return managers_; }

 private:
  friend class TGLPerlinPFXManager;
  std::vector<TGLPerlinPFXManager*> managers_;
};
