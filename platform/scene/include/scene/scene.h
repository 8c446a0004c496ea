#pragma once
// The scene: the root of the object tree, the particle managers progressed
// with it, and the queries that work on the whole tree (picking, ray casts).

#include <memory>
#include <vector>

#include "scene/actor.h"
#include "scene/hud.h"
#include "scene/mesh.h"
#include "scene/objects.h"
#include "scene/particles.h"

// What a renderer may leave out: nothing, or each object whose bounds lie
// wholly outside the camera's view.
enum class TGLVisibilityCulling { vcNone, vcObjectBased };

class TGLScene {
 public:
  TGLScene();
  ~TGLScene();
  TGLScene(const TGLScene&) = delete;
  TGLScene& operator=(const TGLScene&) = delete;

  TGLVisibilityCulling VisibilityCulling = TGLVisibilityCulling::vcNone;

  // The root; designed objects are its children in design order.
  TGLDummyCube& Objects() { return *root_; }
  const TGLDummyCube& Objects() const { return *root_; }

  // Managers progressed after the objects in each step (like a cadencer).
  void AddManager(TGLPerlinPFXManager* manager);
  void RemoveManager(TGLPerlinPFXManager* manager);
  const std::vector<TGLPerlinPFXManager*>& Managers() const { return managers_; }

  // One step: every object's DoProgress (parents before children, tree order),
  // then the managers.
  void Progress(double deltaTime, double newTime);

  // The nearest visible object hit by a ray (absolute coordinates), or nullptr.
  TGLBaseSceneObject* RayCast(const glm::vec3& start, const glm::vec3& direction, TRayHit* hit = nullptr,
                              const TGLBaseSceneObject* subtree = nullptr) const;
  // The nearest visible 3D object under a screen point (pixels from the top-left).
  TGLBaseSceneObject* PickObject(const TGLCamera& camera, float x, float y, int viewportWidth, int viewportHeight,
                                 TRayHit* hit = nullptr) const;

 private:
  std::unique_ptr<TGLDummyCube> root_;
  std::vector<TGLPerlinPFXManager*> managers_;
};

// Where a ray meets a plane through point with the given normal; false when
// parallel or behind the ray's start.
bool RayPlaneIntersect(const glm::vec3& start, const glm::vec3& direction, const glm::vec3& planePoint,
                       const glm::vec3& planeNormal, glm::vec3* intersection);
