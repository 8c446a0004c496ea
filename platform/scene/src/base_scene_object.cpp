#include "scene/base_scene_object.h"

#include <algorithm>
#include <cmath>

#include "scene/objects.h"

namespace {

constexpr float kEps = 1e-6f;

std::vector<TSceneObjectListener*>& listeners() {
  static std::vector<TSceneObjectListener*> list;
  return list;
}

int g_progressDepth = 0;
std::vector<std::unique_ptr<TGLBaseSceneObject>>& pendingFrees() {
  static std::vector<std::unique_ptr<TGLBaseSceneObject>> pending;
  return pending;
}

glm::vec3 rotateVector(const glm::vec3& v, const glm::vec3& axis, float radians) {
  float len = glm::length(axis);
  if (len < kEps) return v;
  glm::vec3 k = axis / len;
  float c = std::cos(radians), s = std::sin(radians);
  return v * c + glm::cross(k, v) * s + k * glm::dot(k, v) * (1 - c);
}

glm::vec3 safeNormalize(const glm::vec3& v, const glm::vec3& fallback) {
  float len = glm::length(v);
  return len < kEps ? fallback : v / len;
}

// Any unit vector perpendicular to d.
glm::vec3 perpendicular(const glm::vec3& d) {
  glm::vec3 c = glm::cross(d, glm::vec3(0, 0, 1));
  if (glm::length(c) < 1e-3f) c = glm::cross(d, glm::vec3(1, 0, 0));
  return glm::normalize(c);
}

}  // namespace

void addSceneObjectListener(TSceneObjectListener* listener) { listeners().push_back(listener); }

void removeSceneObjectListener(TSceneObjectListener* listener) {
  auto& l = listeners();
  l.erase(std::remove(l.begin(), l.end(), listener), l.end());
}

void TGLCoordinates::set(const glm::vec3& v) {
  glm::vec3 old = v_;
  v_ = v;
  if (owner_) owner_->coordinatesChanged(kind_, old);
}

void TGLCoordinates::rotate(const glm::vec3& axis, float angleRadians) { set(rotateVector(v_, axis, angleRadians)); }

TGLBaseSceneObject::TGLBaseSceneObject()
    : Position(this, TGLCoordinates::Kind::Position, {0, 0, 0}),
      Direction(this, TGLCoordinates::Kind::Direction, {0, 0, 1}),
      Up(this, TGLCoordinates::Kind::Up, {0, 1, 0}),
      Scale(this, TGLCoordinates::Kind::Scale, {1, 1, 1}) {}

TGLBaseSceneObject::~TGLBaseSceneObject() {
  for (auto* l : std::vector<TSceneObjectListener*>(listeners())) l->sceneObjectDestroying(this);
  for (auto* proxy : proxies_) proxy->master_ = nullptr;
  proxies_.clear();
  // Children go last to first, like the designed free order of groups.
  while (!children_.empty()) {
    std::unique_ptr<TGLBaseSceneObject> c = std::move(children_.back());
    children_.pop_back();
    c->parent_ = nullptr;
    c.reset();
  }
}

int TGLBaseSceneObject::Index() const {
  if (!parent_) return -1;
  const auto& sib = parent_->children_;
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return static_cast<int>(i);
  return -1;
}

TGLBaseSceneObject* TGLBaseSceneObject::AdoptChild(std::unique_ptr<TGLBaseSceneObject> child) {
  TGLBaseSceneObject* raw = child.get();
  raw->parent_ = this;
  raw->localDirty_ = true;
  children_.push_back(std::move(child));
  return raw;
}

std::unique_ptr<TGLBaseSceneObject> TGLBaseSceneObject::detach() {
  if (!parent_) return nullptr;
  // From the last child: DeleteChildren frees from there, so that freeing
  // all of many children stays linear.
  auto& sib = parent_->children_;
  for (auto it = sib.rbegin(); it != sib.rend(); ++it) {
    if (it->get() == this) {
      std::unique_ptr<TGLBaseSceneObject> me = std::move(*it);
      sib.erase(std::next(it).base());
      parent_ = nullptr;
      return me;
    }
  }
  parent_ = nullptr;
  return nullptr;
}

void TGLBaseSceneObject::MoveTo(TGLBaseSceneObject* newParent) {
  if (newParent == parent_ || !newParent) return;
  for (auto* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  std::unique_ptr<TGLBaseSceneObject> me = detach();
  if (me) newParent->AdoptChild(std::move(me));
}

TGLBaseSceneObject* TGLBaseSceneObject::FindChild(const std::string& name, bool ownChildrenOnly) const {
  for (const auto& c : children_)
    if (c->Name == name) return c.get();
  if (!ownChildrenOnly)
    for (const auto& c : children_)
      if (auto* f = c->FindChild(name, false)) return f;
  return nullptr;
}

void TGLBaseSceneObject::markFreed() {
  freed_ = true;
  for (auto& c : children_) c->markFreed();
}

void TGLBaseSceneObject::Free() {
  if (freed_) return;
  markFreed();
  std::unique_ptr<TGLBaseSceneObject> me = detach();
  if (!me) {
    // Not in a tree: the caller allocated it on its own; it is deleted here.
    if (g_progressDepth == 0) delete this;
    return;
  }
  if (g_progressDepth > 0)
    pendingFrees().push_back(std::move(me));
  else
    me.reset();
}

void TGLBaseSceneObject::DeleteChildren() {
  while (!children_.empty()) children_.back()->Free();
}

void TGLBaseSceneObject::MoveUp() {
  int i = Index();
  if (i > 0) std::swap(parent_->children_[i], parent_->children_[i - 1]);
}

void TGLBaseSceneObject::MoveDown() {
  int i = Index();
  if (i >= 0 && i + 1 < parent_->Count()) std::swap(parent_->children_[i], parent_->children_[i + 1]);
}

void TGLBaseSceneObject::MoveFirst() {
  while (Index() > 0) MoveUp();
}

void TGLBaseSceneObject::MoveLast() {
  while (parent_ && Index() + 1 < parent_->Count()) MoveDown();
}

// --- frame ---

namespace {

// `changed` was set (its old value `old`); make it unit length and `other`
// perpendicular to it. When they coincide, `other` turns by the same rotation
// that took the old value to the new one.
void orthonormalise(glm::vec3& changed, const glm::vec3& old, glm::vec3& other, const glm::vec3& right) {
  glm::vec3 c = safeNormalize(changed, old);
  glm::vec3 o = other - glm::dot(other, c) * c;
  if (glm::length(o) < 1e-5f) {
    glm::vec3 axis = glm::cross(old, c);
    float angle = std::acos(std::clamp(glm::dot(safeNormalize(old, c), c), -1.0f, 1.0f));
    if (glm::length(axis) < kEps) axis = right;
    o = rotateVector(other, axis, angle);
    o = o - glm::dot(o, c) * c;
    if (glm::length(o) < 1e-5f) o = perpendicular(c);
  }
  changed = c;
  other = glm::normalize(o);
}

}  // namespace

void TGLBaseSceneObject::coordinatesChanged(TGLCoordinates::Kind kind, const glm::vec3& oldValue) {
  using K = TGLCoordinates::Kind;
  if (kind == K::Direction)
    orthonormalise(Direction.v_, oldValue, Up.v_, Right());
  else if (kind == K::Up)
    orthonormalise(Up.v_, oldValue, Direction.v_, Right());
  localDirty_ = true;
  TransformationChanged();
}

void TGLBaseSceneObject::setFrame(const glm::vec3& dir, const glm::vec3& up) {
  glm::vec3 d = safeNormalize(dir, Direction.v_);
  glm::vec3 u = up - glm::dot(up, d) * d;
  if (glm::length(u) < 1e-5f) {
    u = Up.v_ - glm::dot(Up.v_, d) * d;
    if (glm::length(u) < 1e-5f) u = perpendicular(d);
  }
  Direction.v_ = d;
  Up.v_ = glm::normalize(u);
  localDirty_ = true;
  TransformationChanged();
}

glm::vec3 TGLBaseSceneObject::Right() const { return glm::cross(Up.v_, Direction.v_); }

const glm::mat4& TGLBaseSceneObject::LocalMatrix() const {
  if (localDirty_) {
    glm::vec3 s = Scale.v_;
    local_[0] = glm::vec4(Right() * s.x, 0);
    local_[1] = glm::vec4(Up.v_ * s.y, 0);
    local_[2] = glm::vec4(Direction.v_ * s.z, 0);
    local_[3] = glm::vec4(Position.v_, 1);
    localIdentity_ = local_ == glm::mat4(1);
    localDirty_ = false;
  }
  return local_;
}

glm::mat4 TGLBaseSceneObject::AbsoluteMatrix() const {
  glm::mat4 m = LocalMatrix();
  for (const TGLBaseSceneObject* p = parent_; p; p = p->parent_) {
    const glm::mat4& local = p->LocalMatrix();
    if (!p->localIdentity_) m = local * m;  // the identity changes nothing
  }
  return m;
}

glm::mat4 TGLBaseSceneObject::InvAbsoluteMatrix() const { return glm::inverse(AbsoluteMatrix()); }

glm::vec3 TGLBaseSceneObject::AbsolutePosition() const {
  if (!parent_) return Position.v_;
  return glm::vec3(parent_->AbsoluteMatrix() * glm::vec4(Position.v_, 1));
}

void TGLBaseSceneObject::SetAbsolutePosition(const glm::vec3& p) {
  if (!parent_) {
    Position = p;
    return;
  }
  Position = glm::vec3(parent_->InvAbsoluteMatrix() * glm::vec4(p, 1));
}

glm::vec3 TGLBaseSceneObject::AbsoluteDirection() const {
  return safeNormalize(glm::vec3(AbsoluteMatrix()[2]), {0, 0, 1});
}

glm::vec3 TGLBaseSceneObject::AbsoluteUp() const { return safeNormalize(glm::vec3(AbsoluteMatrix()[1]), {0, 1, 0}); }

glm::vec3 TGLBaseSceneObject::AbsoluteRight() const { return safeNormalize(glm::vec3(AbsoluteMatrix()[0]), {1, 0, 0}); }

void TGLBaseSceneObject::SetAbsoluteDirection(const glm::vec3& d) {
  Direction = parent_ ? parent_->AbsoluteToLocal(d) : d;
}

void TGLBaseSceneObject::SetAbsoluteUp(const glm::vec3& u) { Up = parent_ ? parent_->AbsoluteToLocal(u) : u; }

glm::vec3 TGLBaseSceneObject::LocalToAbsolute(const glm::vec3& v) const {
  return glm::vec3(AbsoluteMatrix() * glm::vec4(v, 0));
}

glm::vec3 TGLBaseSceneObject::AbsoluteToLocal(const glm::vec3& v) const {
  return glm::vec3(InvAbsoluteMatrix() * glm::vec4(v, 0));
}

glm::vec3 TGLBaseSceneObject::PointToAbsolute(const glm::vec3& p) const {
  return glm::vec3(AbsoluteMatrix() * glm::vec4(p, 1));
}

glm::vec3 TGLBaseSceneObject::AbsoluteToPoint(const glm::vec3& p) const {
  return glm::vec3(InvAbsoluteMatrix() * glm::vec4(p, 1));
}

void TGLBaseSceneObject::PlaceAtAbsolutePose(const double position[3], const double r[12]) {
  glm::mat3 rot;
  for (int col = 0; col < 3; ++col) rot[col] = glm::vec3(float(r[col]), float(r[4 + col]), float(r[8 + col]));
  PlaceAtAbsolutePose(glm::vec3(float(position[0]), float(position[1]), float(position[2])), rot);
}

void TGLBaseSceneObject::PlaceAtAbsolutePose(const glm::vec3& position, const glm::mat3& rotation) {
  glm::vec3 y = rotation[1], z = rotation[2], p = position;
  // Most parents are groups that never move: no inverse is needed then.
  if (const glm::mat4 parentMatrix = parent_ ? parent_->AbsoluteMatrix() : glm::mat4(1); parentMatrix != glm::mat4(1)) {
    const glm::mat4 inv = glm::inverse(parentMatrix);
    y = glm::vec3(inv * glm::vec4(y, 0));
    z = glm::vec3(inv * glm::vec4(z, 0));
    p = glm::vec3(inv * glm::vec4(p, 1));
  }
  Position.v_ = p;
  setFrame(z, y);
}

// --- rotations ---

void TGLBaseSceneObject::rotateFrame(const glm::vec3& axis, float radians) {
  setFrame(rotateVector(Direction.v_, axis, radians), rotateVector(Up.v_, axis, radians));
}

void TGLBaseSceneObject::Roll(float angle) {
  rollAngle_ += angle;
  rotateFrame(Direction.v_, glm::radians(angle));
}

void TGLBaseSceneObject::Turn(float angle) {
  turnAngle_ += angle;
  rotateFrame(Up.v_, glm::radians(angle));
}

void TGLBaseSceneObject::Pitch(float angle) {
  pitchAngle_ += angle;
  rotateFrame(Right(), glm::radians(angle));
}

void TGLBaseSceneObject::ResetRotations() {
  rollAngle_ = turnAngle_ = pitchAngle_ = 0;
  setFrame({0, 0, 1}, {0, 1, 0});
}

void TGLBaseSceneObject::RotateInParent(const glm::vec3& axis, float angleDegrees) {
  rotateFrame(axis, glm::radians(angleDegrees));
}

void TGLBaseSceneObject::PointTo(const glm::vec3& absolutePosition, const glm::vec3& absoluteUp) {
  glm::vec3 toTarget = absolutePosition - AbsolutePosition();
  if (glm::length(toTarget) < kEps) return;
  glm::vec3 dir = glm::normalize(toTarget);
  glm::vec3 up = glm::cross(glm::cross(dir, absoluteUp), dir);
  if (parent_) {
    glm::mat4 inv = parent_->InvAbsoluteMatrix();
    dir = glm::vec3(inv * glm::vec4(dir, 0));
    up = glm::vec3(inv * glm::vec4(up, 0));
  }
  setFrame(dir, up);
}

void TGLBaseSceneObject::PointTo(const TGLBaseSceneObject* target, const glm::vec3& absoluteUp) {
  if (target) PointTo(target->AbsolutePosition(), absoluteUp);
}

float TGLBaseSceneObject::DistanceTo(const TGLBaseSceneObject* other) const {
  return glm::length(AbsolutePosition() - other->AbsolutePosition());
}

float TGLBaseSceneObject::DistanceTo(const glm::vec3& p) const { return glm::length(AbsolutePosition() - p); }

float TGLBaseSceneObject::SqrDistanceTo(const glm::vec3& p) const {
  glm::vec3 d = AbsolutePosition() - p;
  return glm::dot(d, d);
}

void TGLBaseSceneObject::Move(float distance) { Position = Position.v_ + Direction.v_ * distance; }
void TGLBaseSceneObject::Lift(float distance) { Position = Position.v_ + Up.v_ * distance; }
void TGLBaseSceneObject::Slide(float distance) { Position = Position.v_ + Right() * distance; }

// --- behaviour ---

void TGLBaseSceneObject::DoProgress(const TProgressTimes& times) {
  if (OnProgress) OnProgress(this, times.deltaTime, times.newTime);
  if (freed_) return;
  for (auto& e : Effects) e->Progress(*this, times);
}

bool TGLBaseSceneObject::RayCastIntersect(const glm::vec3&, const glm::vec3&, TRayHit*) const { return false; }

bool TGLBaseSceneObject::VisibleInTree() const {
  for (const TGLBaseSceneObject* p = this; p; p = p->parent_)
    if (!p->Visible) return false;
  return true;
}

bool TGLBaseSceneObject::ProgressRunning() { return g_progressDepth > 0; }

void TGLBaseSceneObject::ProgressTree(TGLBaseSceneObject* root, const TProgressTimes& times) {
  // One reusable stack per nesting level keeps the pass free of allocations.
  static std::vector<std::unique_ptr<std::vector<TGLBaseSceneObject*>>> stacks;
  while (static_cast<int>(stacks.size()) <= g_progressDepth)
    stacks.push_back(std::make_unique<std::vector<TGLBaseSceneObject*>>());
  std::vector<TGLBaseSceneObject*>& stack = *stacks[g_progressDepth];
  ++g_progressDepth;
  stack.clear();
  stack.push_back(root);
  while (!stack.empty()) {
    TGLBaseSceneObject* obj = stack.back();
    stack.pop_back();
    if (obj->freed_) continue;  // freed earlier in this pass; memory kept until the end
    obj->DoProgress(times);
    if (obj->freed_) continue;
    for (size_t i = obj->children_.size(); i-- > 0;) stack.push_back(obj->children_[i].get());
  }
  --g_progressDepth;
  if (g_progressDepth == 0) {
    auto& pending = pendingFrees();
    while (!pending.empty()) {
      std::vector<std::unique_ptr<TGLBaseSceneObject>> batch;
      batch.swap(pending);
      batch.clear();
    }
  }
}
