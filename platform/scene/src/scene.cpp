#include "scene/scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

TGLScene::TGLScene() : root_(std::make_unique<TGLDummyCube>()) { root_->Name = "Objects"; }

TGLScene::~TGLScene() = default;

void TGLScene::AddManager(TGLPerlinPFXManager* manager) {
  if (std::find(managers_.begin(), managers_.end(), manager) == managers_.end()) managers_.push_back(manager);
}

void TGLScene::RemoveManager(TGLPerlinPFXManager* manager) {
  managers_.erase(std::remove(managers_.begin(), managers_.end(), manager), managers_.end());
}

void TGLScene::Progress(double deltaTime, double newTime) {
  TProgressTimes t{deltaTime, newTime};
  TGLBaseSceneObject::ProgressTree(root_.get(), t);
  for (auto* m : managers_) m->Progress(deltaTime);
}

namespace {

void rayCastTree(const TGLBaseSceneObject* obj, const glm::vec3& start, const glm::vec3& dir, float* best,
                 const TGLBaseSceneObject** bestObj, TRayHit* bestHit) {
  if (!obj->Visible) return;
  if (dynamic_cast<const TGLHUDSprite*>(obj) || dynamic_cast<const TGLHUDText*>(obj)) return;
  TRayHit h;
  if (obj->RayCastIntersect(start, dir, &h) && h.distance < *best) {
    *best = h.distance;
    *bestObj = obj;
    *bestHit = h;
  }
  for (int i = 0; i < obj->Count(); ++i) rayCastTree(obj->Children(i), start, dir, best, bestObj, bestHit);
}

}  // namespace

TGLBaseSceneObject* TGLScene::RayCast(const glm::vec3& start, const glm::vec3& direction, TRayHit* hit,
                                      const TGLBaseSceneObject* subtree) const {
  float best = std::numeric_limits<float>::max();
  const TGLBaseSceneObject* bestObj = nullptr;
  TRayHit bestHit;
  glm::vec3 d = glm::normalize(direction);
  const TGLBaseSceneObject* from = subtree ? subtree : root_.get();
  if (subtree && !subtree->VisibleInTree()) return nullptr;
  rayCastTree(from, start, d, &best, &bestObj, &bestHit);
  if (bestObj && hit) *hit = bestHit;
  return const_cast<TGLBaseSceneObject*>(bestObj);
}

TGLBaseSceneObject* TGLScene::PickObject(const TGLCamera& camera, float x, float y, int w, int h, TRayHit* hit) const {
  glm::vec3 o, d;
  camera.ScreenToWorldRay(x, y, w, h, &o, &d);
  return RayCast(o, d, hit);
}

bool RayPlaneIntersect(const glm::vec3& start, const glm::vec3& direction, const glm::vec3& planePoint,
                       const glm::vec3& planeNormal, glm::vec3* intersection) {
  float denom = glm::dot(direction, planeNormal);
  if (std::fabs(denom) < 1e-9f) return false;
  float t = glm::dot(planePoint - start, planeNormal) / denom;
  if (t < 0) return false;
  if (intersection) *intersection = start + direction * t;
  return true;
}
