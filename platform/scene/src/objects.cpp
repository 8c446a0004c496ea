#include "scene/objects.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "common/random.h"

namespace {

// Transforms a ray into an object's frame; fills the hit back in absolute terms.
struct LocalRay {
  glm::mat4 abs, inv;
  glm::vec3 o, d;
  LocalRay(const TGLBaseSceneObject& obj, const glm::vec3& start, const glm::vec3& dir)
      : abs(obj.AbsoluteMatrix()), inv(glm::inverse(abs)) {
    o = glm::vec3(inv * glm::vec4(start, 1));
    d = glm::vec3(inv * glm::vec4(dir, 0));
  }
  void fill(float t, const glm::vec3& localNormal, const glm::vec3& start, TRayHit* hit) const {
    if (!hit) return;
    hit->point = glm::vec3(abs * glm::vec4(o + d * t, 1));
    glm::vec3 n = glm::vec3(glm::transpose(inv) * glm::vec4(localNormal, 0));
    hit->normal = glm::length(n) > 0 ? glm::normalize(n) : glm::vec3(0, 0, 1);
    hit->distance = glm::length(hit->point - start);
  }
};

}  // namespace

bool TGLCube::RayCastIntersect(const glm::vec3& start, const glm::vec3& dir, TRayHit* hit) const {
  LocalRay r(*this, start, dir);
  glm::vec3 half(CubeWidth / 2, CubeHeight / 2, CubeDepth / 2);
  float tmin = 0, tmax = std::numeric_limits<float>::max();
  int axis = -1;
  float sign = 1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(r.d[i]) < 1e-12f) {
      if (r.o[i] < -half[i] || r.o[i] > half[i]) return false;
      continue;
    }
    float t1 = (-half[i] - r.o[i]) / r.d[i], t2 = (half[i] - r.o[i]) / r.d[i];
    float s = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      sign = s;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  glm::vec3 n(0, 0, 1);
  if (axis >= 0) {
    n = glm::vec3(0);
    n[axis] = sign;
  }
  r.fill(tmin, n, start, hit);
  return true;
}

bool TGLSphere::RayCastIntersect(const glm::vec3& start, const glm::vec3& dir, TRayHit* hit) const {
  LocalRay r(*this, start, dir);
  float a = glm::dot(r.d, r.d), b = 2 * glm::dot(r.o, r.d), c = glm::dot(r.o, r.o) - Radius * Radius;
  float disc = b * b - 4 * a * c;
  if (disc < 0 || a == 0) return false;
  float sq = std::sqrt(disc);
  float t = (-b - sq) / (2 * a);
  if (t < 0) t = (-b + sq) / (2 * a);
  if (t < 0) return false;
  r.fill(t, r.o + r.d * t, start, hit);
  return true;
}

bool TGLPlane::RayCastIntersect(const glm::vec3& start, const glm::vec3& dir, TRayHit* hit) const {
  LocalRay r(*this, start, dir);
  if (std::fabs(r.d.z) < 1e-12f) return false;
  float t = -r.o.z / r.d.z;
  if (t < 0) return false;
  glm::vec3 p = r.o + r.d * t;
  if (std::fabs(p.x) > Width / 2 || std::fabs(p.y) > Height / 2) return false;
  r.fill(t, glm::vec3(0, 0, r.d.z < 0 ? 1 : -1), start, hit);
  return true;
}

void TGLLines::Polyline(std::vector<TGLLinesNode>& out) const {
  out.clear();
  if (SplineMode == TLineSplineMode::lsmLines || Nodes.size() < 3) {
    out = Nodes;
    return;
  }
  // Catmull-Rom through the nodes, Division segments per span.
  int div = std::max(Division, 1);
  auto at = [&](int i) -> const TGLLinesNode& { return Nodes[std::clamp<int>(i, 0, int(Nodes.size()) - 1)]; };
  for (int i = 0; i + 1 < int(Nodes.size()); ++i) {
    const glm::vec3 &p0 = at(i - 1).Position, &p1 = at(i).Position, &p2 = at(i + 1).Position, &p3 = at(i + 2).Position;
    for (int s = 0; s < div; ++s) {
      float t = float(s) / div, t2 = t * t, t3 = t2 * t;
      glm::vec3 p = 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                            (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
      out.push_back({p, glm::mix(at(i).Color, at(i + 1).Color, t)});
    }
  }
  out.push_back(Nodes.back());
}

const TSpriteAnimation* TGLAnimatedSprite::CurrentAnimation() const {
  if (AnimationIndex < 0 || AnimationIndex >= int(Animations.size())) return nullptr;
  return &Animations[AnimationIndex];
}

float TGLAnimatedSprite::SpriteWidth() const {
  const TSpriteAnimation* a = CurrentAnimation();
  return a && PixelRatio > 0 ? a->FrameWidth / PixelRatio : 0;
}

float TGLAnimatedSprite::SpriteHeight() const {
  const TSpriteAnimation* a = CurrentAnimation();
  return a && PixelRatio > 0 ? a->FrameHeight / PixelRatio : 0;
}

void TGLAnimatedSprite::DoProgress(const TProgressTimes& times) {
  TGLBaseSceneObject::DoProgress(times);
  const TSpriteAnimation* a = CurrentAnimation();
  if (!a || AnimationMode == TSpriteAnimationMode::samNone || FrameRate <= 0) return;
  if (!started_) {
    started_ = true;
    Frame = a->StartFrame;
  }
  frameTime_ += times.deltaTime;
  double interval = 1.0 / FrameRate;
  while (frameTime_ >= interval) {
    frameTime_ -= interval;
    if (Frame < a->EndFrame)
      ++Frame;
    else if (AnimationMode == TSpriteAnimationMode::samLoop)
      Frame = a->StartFrame;
  }
}

TGLProxyObject::~TGLProxyObject() { SetMasterObject(nullptr); }

void TGLProxyObject::SetMasterObject(TGLBaseSceneObject* master) {
  if (master_ == master) return;
  if (master_) {
    auto& p = master_->proxies_;
    p.erase(std::remove(p.begin(), p.end(), this), p.end());
  }
  master_ = master;
  if (master_) master_->proxies_.push_back(this);
}

bool TGLProxyObject::RayCastIntersect(const glm::vec3& start, const glm::vec3& dir, TRayHit* hit) const {
  if (!master_) return false;
  // The master's geometry stands in this proxy's frame.
  glm::mat4 toMaster = master_->AbsoluteMatrix() * InvAbsoluteMatrix();
  glm::mat4 back = glm::inverse(toMaster);
  glm::vec3 s = glm::vec3(toMaster * glm::vec4(start, 1));
  glm::vec3 d = glm::vec3(toMaster * glm::vec4(dir, 0));
  TRayHit h;
  if (!master_->RayCastIntersect(s, d, &h)) return false;
  if (hit) {
    hit->point = glm::vec3(back * glm::vec4(h.point, 1));
    glm::vec3 n = glm::vec3(glm::transpose(toMaster) * glm::vec4(h.normal, 0));
    hit->normal = glm::length(n) > 0 ? glm::normalize(n) : glm::vec3(0, 0, 1);
    hit->distance = glm::length(hit->point - start);
  }
  return true;
}

// --- camera ---

TGLCamera::TGLCamera() {
  Direction = glm::vec3(0, 0, -1);
  Up = glm::vec3(0, 1, 0);
}

namespace {

constexpr float kDpi = 96;

float tanPerPixel(const TGLCamera& c) {
  float f = std::max(c.FocalLength, 1e-3f) * std::max(c.SceneScale, 1e-6f);
  return 25.4f / (kDpi * 4 * f);
}

}  // namespace

float TGLCamera::NearPlane(int w, int h) const {
  float maxDim = float(std::max(std::max(w, h), 1));
  return std::max(FocalLength, 1e-3f) * 2 * kDpi / (25.4f * maxDim) * NearPlaneBias;
}

glm::mat4 TGLCamera::ViewMatrix() const {
  glm::vec3 eye = AbsolutePosition();
  glm::vec3 up = AbsoluteUp();
  glm::vec3 forward = TargetObject ? TargetObject->AbsolutePosition() - eye : AbsoluteDirection();
  if (glm::length(forward) < 1e-6f) forward = AbsoluteDirection();
  forward = glm::normalize(forward);
  if (glm::length(glm::cross(forward, up)) < 1e-4f) {
    up = std::fabs(forward.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  }
  return glm::lookAt(eye, eye + forward, up);
}

glm::mat4 TGLCamera::ProjectionMatrix(int w, int h) const {
  float n = NearPlane(w, h);
  float k = tanPerPixel(*this);
  float right = n * k * std::max(w, 1), top = n * k * std::max(h, 1);
  return glm::frustum(-right, right, -top, top, n, n + DepthOfView);
}

void TGLCamera::ScreenToWorldRay(float x, float y, int w, int h, glm::vec3* origin, glm::vec3* direction) const {
  float k = tanPerPixel(*this);
  // Camera-space direction: the view looks down -Z with +Y up.
  glm::vec3 dirCam((x - w * 0.5f) * 2 * k, (h * 0.5f - y) * 2 * k, -1);
  glm::mat4 invView = glm::inverse(ViewMatrix());
  *origin = glm::vec3(invView[3]);
  *direction = glm::normalize(glm::vec3(invView * glm::vec4(dirCam, 0)));
}

bool TGLCamera::WorldToScreen(const glm::vec3& p, int w, int h, glm::vec2* screen) const {
  glm::vec4 c = ViewMatrix() * glm::vec4(p, 1);
  if (c.z >= 0) return false;
  float k = tanPerPixel(*this);
  float sx = (c.x / -c.z) / (2 * k) + w * 0.5f;
  float sy = h * 0.5f - (c.y / -c.z) / (2 * k);
  *screen = glm::vec2(sx, sy);
  return true;
}

float TGLCamera::DistanceToTarget() const { return TargetObject ? DistanceTo(TargetObject) : 0; }

void TGLCamera::AdjustDistanceToTarget(float factor) {
  if (!TargetObject) return;
  glm::vec3 t = TargetObject->AbsolutePosition();
  SetAbsolutePosition(t + (AbsolutePosition() - t) * factor);
}

// --- sky dome ---

void TGLSkyDome::AddRandomStars(int count, const glm::vec4& color, bool topOnly) {
  for (int i = 0; i < count; ++i) {
    TSkyDomeStar s;
    s.RA = float(Random() * 360);
    // Uniform over the sphere (or its top half): sin(dec) uniform.
    double u = topOnly ? Random() : Random() * 2 - 1;
    s.Dec = float(glm::degrees(std::asin(u)));
    s.Magnitude = 3;
    s.Color = color;
    Stars.push_back(s);
  }
}

glm::vec3 TGLSkyDome::StarDirection(const TSkyDomeStar& s) {
  float ra = glm::radians(s.RA), dec = glm::radians(s.Dec);
  return glm::vec3(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
}

void TGLBlur::DoProgress(const TProgressTimes& times) {
  TGLBaseSceneObject::DoProgress(times);
  sinceSnapshot_ += times.deltaTime;
  if (sinceSnapshot_ >= BlurDeltaTime) {
    sinceSnapshot_ = BlurDeltaTime > 0 ? std::fmod(sinceSnapshot_, double(BlurDeltaTime)) : 0;
    snapshotDue_ = true;
  }
}

bool TGLBlur::TakeSnapshotDue() const {
  const bool due = snapshotDue_;
  snapshotDue_ = false;
  return due;
}
