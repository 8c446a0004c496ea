#pragma once
// The scene-object base: a named node of the scene tree with its own frame
// (Position, Direction = local +Z, Up = local +Y, Scale), Tag/TagFloat, Visible,
// per-frame progress and safe freeing while the tree progresses.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

class TGLBaseSceneObject;
class TGLProxyObject;
struct TProgressTimes;

// Something that acts for an object each frame (a particle source).
class TGLObjectEffect {
 public:
  virtual ~TGLObjectEffect() = default;
  virtual void Progress(TGLBaseSceneObject& owner, const TProgressTimes& times) = 0;
};

struct TProgressTimes {
  double deltaTime = 0;
  double newTime = 0;
};

// A vector member of a scene object (Position, Direction, Up, Scale). Writing it
// tells the owner, which keeps its frame orthonormal and its matrix current.
class TGLCoordinates {
 public:
  float X() const { return v_.x; }
  float Y() const { return v_.y; }
  float Z() const { return v_.z; }
  void setX(float x) { set({x, v_.y, v_.z}); }
  void setY(float y) { set({v_.x, y, v_.z}); }
  void setZ(float z) { set({v_.x, v_.y, z}); }
  void setPoint(float x, float y, float z) { set({x, y, z}); }
  void setVector(const glm::vec3& v) { set(v); }
  const glm::vec3& asVector() const { return v_; }
  operator glm::vec3() const { return v_; }
  TGLCoordinates& operator=(const glm::vec3& v) {
    set(v);
    return *this;
  }
  void translate(const glm::vec3& d) { set(v_ + d); }
  void addScaledVector(float f, const glm::vec3& d) { set(v_ + f * d); }
  // Rotates this vector about an axis (in the same frame), angle in radians.
  void rotate(const glm::vec3& axis, float angleRadians);

 private:
  friend class TGLBaseSceneObject;
  enum class Kind { Position, Direction, Up, Scale };
  TGLCoordinates(TGLBaseSceneObject* owner, Kind kind, glm::vec3 v) : owner_(owner), kind_(kind), v_(v) {}
  TGLCoordinates(const TGLCoordinates&) = delete;
  TGLCoordinates& operator=(const TGLCoordinates&) = delete;
  void set(const glm::vec3& v);
  TGLBaseSceneObject* owner_;
  Kind kind_;
  glm::vec3 v_;
};

// Notified when any scene object is destroyed (the sound manager stops the
// object's emitter). Listeners must outlive the objects or remove themselves.
class TSceneObjectListener {
 public:
  virtual ~TSceneObjectListener() = default;
  virtual void sceneObjectDestroying(TGLBaseSceneObject* obj) = 0;
};
void addSceneObjectListener(TSceneObjectListener* listener);
void removeSceneObjectListener(TSceneObjectListener* listener);

using TProgressEvent = std::function<void(TGLBaseSceneObject* sender, double deltaTime, double newTime)>;

// Ray hit in absolute coordinates.
struct TRayHit {
  glm::vec3 point{0};
  glm::vec3 normal{0, 0, 1};
  float distance = 0;
};

class TGLBaseSceneObject {
 public:
  TGLBaseSceneObject();
  virtual ~TGLBaseSceneObject();
  TGLBaseSceneObject(const TGLBaseSceneObject&) = delete;
  TGLBaseSceneObject& operator=(const TGLBaseSceneObject&) = delete;

  std::string Name;
  int Tag = 0;
  float TagFloat = 0;
  bool Visible = true;
  TProgressEvent OnProgress;
  // Run by the base DoProgress after OnProgress.
  std::vector<std::unique_ptr<TGLObjectEffect>> Effects;

  TGLCoordinates Position;
  TGLCoordinates Direction;  // local +Z in the parent's frame, unit length
  TGLCoordinates Up;         // local +Y in the parent's frame, unit length
  TGLCoordinates Scale;

  // --- tree ---
  TGLBaseSceneObject* Parent() const { return parent_; }
  int Count() const { return static_cast<int>(children_.size()); }
  TGLBaseSceneObject* Children(int i) const { return children_[i].get(); }
  int Index() const;  // position among the parent's children, -1 without parent
  template <class T, class... A>
  T* AddNewChild(A&&... args) {
    auto p = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = p.get();
    AdoptChild(std::move(p));
    return raw;
  }
  TGLBaseSceneObject* AdoptChild(std::unique_ptr<TGLBaseSceneObject> child);
  // Moves this object (with its subtree) under another parent, keeping its local frame.
  void MoveTo(TGLBaseSceneObject* newParent);
  // Direct child by name (the last one wins nothing: the first match is returned).
  TGLBaseSceneObject* FindChild(const std::string& name, bool ownChildrenOnly = true) const;
  // Frees this object and its subtree. During a progress pass the object leaves
  // the tree at once and is destroyed when the pass ends.
  void Free();
  void DeleteChildren();
  void MoveUp();    // one place toward the first child slot (drawn earlier)
  void MoveDown();  // one place toward the last slot
  void MoveFirst();
  void MoveLast();
  bool IsFreed() const { return freed_; }

  // --- frame ---
  glm::vec3 Right() const;  // local +X = Up x Direction
  const glm::mat4& LocalMatrix() const;
  glm::mat4 AbsoluteMatrix() const;
  glm::mat4 InvAbsoluteMatrix() const;
  glm::vec3 AbsolutePosition() const;
  void SetAbsolutePosition(const glm::vec3& p);
  glm::vec3 AbsoluteDirection() const;  // unit absolute local +Z
  glm::vec3 AbsoluteUp() const;         // unit absolute local +Y
  glm::vec3 AbsoluteRight() const;      // unit absolute local +X
  glm::vec3 AbsoluteXVector() const { return AbsoluteRight(); }
  glm::vec3 AbsoluteYVector() const { return AbsoluteUp(); }
  glm::vec3 AbsoluteZVector() const { return AbsoluteDirection(); }
  void SetAbsoluteDirection(const glm::vec3& d);
  void SetAbsoluteUp(const glm::vec3& u);
  glm::vec3 LocalToAbsolute(const glm::vec3& v) const;  // vector, no translation
  glm::vec3 AbsoluteToLocal(const glm::vec3& v) const;
  glm::vec3 PointToAbsolute(const glm::vec3& p) const;  // point in this object's frame
  glm::vec3 AbsoluteToPoint(const glm::vec3& p) const;
  // Places the object at an absolute pose: position + 3x3 rotation whose columns
  // are the object's X, Y, Z axes. rowMajor4 is ODE's dMatrix3 layout (3 rows of 4).
  void PlaceAtAbsolutePose(const double position[3], const double rowMajor4[12]);
  void PlaceAtAbsolutePose(const glm::vec3& position, const glm::mat3& rotation);

  // --- rotations (degrees, right-handed about the object's own axes) ---
  void Roll(float angle);   // about Direction
  void Turn(float angle);   // about Up
  void Pitch(float angle);  // about Right
  float RollAngle() const { return rollAngle_; }
  float TurnAngle() const { return turnAngle_; }
  float PitchAngle() const { return pitchAngle_; }
  void SetRollAngle(float a) { Roll(a - rollAngle_); }
  void SetTurnAngle(float a) { Turn(a - turnAngle_); }
  void SetPitchAngle(float a) { Pitch(a - pitchAngle_); }
  void ResetRotations();
  // Rotates Direction and Up about an axis given in the parent's frame.
  void RotateInParent(const glm::vec3& axis, float angleDegrees);
  void PointTo(const glm::vec3& absolutePosition, const glm::vec3& absoluteUp);
  void PointTo(const TGLBaseSceneObject* target, const glm::vec3& absoluteUp);
  float DistanceTo(const TGLBaseSceneObject* other) const;
  float DistanceTo(const glm::vec3& absolutePoint) const;
  float SqrDistanceTo(const glm::vec3& absolutePoint) const;
  void Move(float distance);   // along Direction
  void Lift(float distance);   // along Up
  void Slide(float distance);  // along Right

  // --- behaviour ---
  // Per-frame progress; the base fires OnProgress. The scene progresses children
  // after their parent, whether or not an override calls the base.
  virtual void DoProgress(const TProgressTimes& times);
  // Ray test in absolute coordinates against this object's own geometry.
  virtual bool RayCastIntersect(const glm::vec3& rayStart, const glm::vec3& rayDirection, TRayHit* hit) const;
  // Whether the subtree is drawn: own Visible and every ancestor's.
  bool VisibleInTree() const;

  // Progress of a whole subtree over a snapshot; objects freed meanwhile are skipped.
  static void ProgressTree(TGLBaseSceneObject* root, const TProgressTimes& times);
  static bool ProgressRunning();

 protected:
  virtual void TransformationChanged() {}

 private:
  friend class TGLCoordinates;
  friend class TGLProxyObject;
  void coordinatesChanged(TGLCoordinates::Kind kind, const glm::vec3& oldValue);
  void setFrame(const glm::vec3& dir, const glm::vec3& up);
  void rotateFrame(const glm::vec3& axis, float radians);
  void markFreed();
  std::unique_ptr<TGLBaseSceneObject> detach();

  TGLBaseSceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<TGLBaseSceneObject>> children_;
  std::vector<TGLProxyObject*> proxies_;  // proxies whose master this is
  mutable glm::mat4 local_{1.0f};
  mutable bool localDirty_ = true;
  mutable bool localIdentity_ = true;  // local_ is the identity (a group never moved)
  float rollAngle_ = 0, turnAngle_ = 0, pitchAngle_ = 0;
  bool freed_ = false;
};

// A group node; in the designed scene it parents families of objects. (The
// renderer draws every transparent object far to near, so an effects group
// needs no sorting switch of its own.)
class TGLDummyCube : public TGLBaseSceneObject {};
