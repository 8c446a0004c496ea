#include "scene/particles.h"

#include <algorithm>
#include <cmath>

#include "common/random.h"

TGLPerlinPFXManager::TGLPerlinPFXManager() = default;

TGLPerlinPFXManager::~TGLPerlinPFXManager() { SetRenderer(nullptr); }

void TGLPerlinPFXManager::SetRenderer(TGLParticleFXRenderer* renderer) {
  if (renderer_) {
    auto& m = renderer_->managers_;
    m.erase(std::remove(m.begin(), m.end(), this), m.end());
  }
  renderer_ = renderer;
  if (renderer_) renderer_->managers_.push_back(this);
}

TGLParticleFXRenderer::~TGLParticleFXRenderer() {
  for (auto* m : managers_) m->renderer_ = nullptr;
}

void TGLPerlinPFXManager::CreateParticle(const glm::vec3& position, const glm::vec3& velocity, float rotation) {
  particles_.push_back({position, velocity, 0.0f, rotation});
}

float TGLPerlinPFXManager::LifeLength() const {
  float t = 0;
  for (const auto& c : LifeColors) t += c.LifeTime;
  return t > 0 ? t : 1.0f;
}

void TGLPerlinPFXManager::Progress(double deltaTime) {
  float dt = float(deltaTime);
  float life = LifeLength();
  float keep = std::pow(std::max(Friction, 0.0f), dt);
  size_t w = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    TParticle p = particles_[i];
    p.Age += dt;
    if (p.Age >= life) continue;
    p.Velocity = (p.Velocity + Acceleration * dt) * keep;
    p.Position += p.Velocity * dt;
    particles_[w++] = p;
  }
  particles_.resize(w);
}

void TGLPerlinPFXManager::Appearance(const TParticle& p, glm::vec4* color, float* size, float* rotation) const {
  if (LifeColors.empty()) {
    *color = ColorInner;
    *size = ParticleSize;
    *rotation = p.Rotation;
    return;
  }
  float start = 0, turned = 0;
  const TPFXLifeColor* prev = &LifeColors[0];
  for (size_t i = 0; i < LifeColors.size(); ++i) {
    const TPFXLifeColor& c = LifeColors[i];
    float end = start + c.LifeTime;
    if (p.Age < end || i + 1 == LifeColors.size()) {
      float f = c.LifeTime > 0 ? std::clamp((p.Age - start) / c.LifeTime, 0.0f, 1.0f) : 1.0f;
      const TPFXLifeColor& from = i == 0 ? c : *prev;
      *color = glm::mix(from.Color, c.Color, f);
      *size = ParticleSize * glm::mix(from.SizeScale, c.SizeScale, f);
      *rotation = p.Rotation + turned + c.RotateAngle * f;
      return;
    }
    turned += c.RotateAngle;
    start = end;
    prev = &c;
  }
}

namespace {

// Classic gradient noise on a small lattice.
float lattice(int x, int y, int seed) {
  unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u + unsigned(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float(h & 0xFFFF) / 65535.0f;
}

float valueNoise(float x, float y, int seed) {
  int xi = int(std::floor(x)), yi = int(std::floor(y));
  float fx = x - xi, fy = y - yi;
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  float a = lattice(xi, yi, seed), b = lattice(xi + 1, yi, seed);
  float c = lattice(xi, yi + 1, seed), d = lattice(xi + 1, yi + 1, seed);
  return glm::mix(glm::mix(a, b, fx), glm::mix(c, d, fx), fy);
}

}  // namespace

const std::shared_ptr<TGLImage>& TGLPerlinPFXManager::Texture() {
  if (texture_) return texture_;
  int size = 1 << std::clamp(TexMapSize, 3, 9);
  std::vector<std::uint8_t> px(size_t(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float u = (x + 0.5f) / size * 2 - 1, v = (y + 0.5f) / size * 2 - 1;
      float r = std::sqrt(u * u + v * v);
      float fall = std::clamp(1 - r, 0.0f, 1.0f);
      float n = 0, amp = 0.5f, freq = 4;
      for (int o = 0; o < 3; ++o, amp *= 0.5f, freq *= 2)
        n += amp * valueNoise(x * freq / size, y * freq / size, NoiseSeed + o);
      float a = std::pow(std::clamp(fall * (0.5f + n) * Brightness, 0.0f, 1.0f), 1.0f / std::max(Gamma, 0.01f));
      size_t i = (size_t(y) * size + x) * 4;
      px[i] = px[i + 1] = px[i + 2] = 255;
      px[i + 3] = std::uint8_t(a * 255);
    }
  texture_ = std::make_shared<TGLImage>();
  texture_->Assign(size, size, std::move(px));
  return texture_;
}

namespace {

float dispersed(float amount) { return float((Random() * 2 - 1) * amount); }

}  // namespace

void TGLSourcePFXEffect::Progress(TGLBaseSceneObject& owner, const TProgressTimes& times) {
  if (!Enabled || !Manager || ParticleInterval <= 0) return;
  timeRemainder_ += times.deltaTime;
  if (timeRemainder_ < ParticleInterval) return;
  glm::mat4 abs = owner.AbsoluteMatrix();
  while (timeRemainder_ >= ParticleInterval) {
    timeRemainder_ -= ParticleInterval;
    glm::vec3 offset = InitialPosition;
    glm::vec3 jitter(dispersed(PositionDispersion) * PositionDispersionRange.x,
                     dispersed(PositionDispersion) * PositionDispersionRange.y,
                     dispersed(PositionDispersion) * PositionDispersionRange.z);
    glm::vec3 pos = PositionMode == TSourcePositionMode::spmRelative ? glm::vec3(abs * glm::vec4(offset, 1))
                                                                     : glm::vec3(abs[3]) + offset;
    pos += jitter;
    glm::vec3 vel = VelocityMode == TSourceVelocityMode::svmRelative ? glm::vec3(abs * glm::vec4(InitialVelocity, 0))
                                                                     : InitialVelocity;
    if (DispersionMode == TSourceDispersionMode::sdmIsotropic) {
      // Uniform in a ball rather than a cube.
      glm::vec3 d;
      do d = glm::vec3(dispersed(1), dispersed(1), dispersed(1));
      while (glm::dot(d, d) > 1);
      vel += d * VelocityDispersion;
    } else {
      vel += glm::vec3(dispersed(VelocityDispersion), dispersed(VelocityDispersion), dispersed(VelocityDispersion));
    }
    Manager->CreateParticle(pos, vel, dispersed(RotationDispersion));
  }
}

TGLSourcePFXEffect* GetOrCreateSourcePFX(TGLBaseSceneObject* obj) {
  for (auto& e : obj->Effects)
    if (auto* s = dynamic_cast<TGLSourcePFXEffect*>(e.get())) return s;
  auto s = std::make_unique<TGLSourcePFXEffect>();
  TGLSourcePFXEffect* raw = s.get();
  obj->Effects.push_back(std::move(s));
  return raw;
}
