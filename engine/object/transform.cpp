/*
 * Stores each object's pose relative to its parent and works out world values by walking the
 * parent chain at each call, so no world value is kept that could go stale. World setters turn the
 * given value into the parent's space, using the parent's pose at that moment, then store it
 * locally. Pose writes stamp the transform from one shared counter. Moves within the tree go
 * through World, which keeps child lists, root lists and activity in step.
 */
#include "engine/object/transform.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace engine {
namespace {

// Shared by all transforms, so stamps from different ones can be compared. The first change gets
// 1, which leaves 0 for a transform that never changed.
uint64_t lastChange = 0;

}  // namespace

Transform::~Transform() = default;

void Transform::Changed() { changed_ = ++lastChange; }

// Takes the newest stamp on the way to the root: own stamp 5 under a parent stamped 9 gives 9.
// Moving to a parent with older stamps cannot lower the result, as the move itself stamps this
// transform with the highest number so far.
uint64_t Transform::worldChangeStamp() const {
  uint64_t stamp = changed_;
  for (const Transform* t = parent_; t; t = t->parent_) stamp = std::max(stamp, t->changed_);
  return stamp;
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

Quaternion Transform::rotation() const {
  Quaternion q = localRotation_;
  for (Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
  return q;
}

void Transform::SetRotation(const Quaternion& q) {
  localRotation_ = (parent_ ? parent_->rotation().Inverse() * q : q).normalized();
  Changed();
}

void Transform::SetPositionAndRotation(Vector3 p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

// Multiplies scales axis by axis and ignores rotations, so it is only approximate when a turned
// child sits under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
  return s;
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 m = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * m : m;
}

// Scale comes first, then rotation, then the offset, and the parent repeats this on the result.
// With scale 2, no rotation and offset 5, x = 1 becomes 7.
Vector3 Transform::TransformPoint(Vector3 p) const {
  Vector3 r = localRotation_ * Vector3::Scale(p, localScale_) + localPosition_;
  return parent_ ? parent_->TransformPoint(r) : r;
}

// Undoes TransformPoint in reverse, outermost parent first: x = 7 less offset 5 is 2, divided by
// scale 2 is 1. An axis with zero scale yields 0 rather than infinity.
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  Vector3 local = parent_ ? parent_->InverseTransformPoint(p) : p;
  Vector3 r = localRotation_.Inverse() * (local - localPosition_);
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safeDiv(r.x, localScale_.x), safeDiv(r.y, localScale_.y), safeDiv(r.z, localScale_.z)};
}

void Transform::Translate(Vector3 delta, bool inWorldSpace) {
  SetPosition(position() + (inWorldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 euler, bool inWorldSpace) {
  Quaternion q = Quaternion::Euler(euler);
  if (inWorldSpace) {
    // Multiplying on the left turns about the world's axes; on the right, as below, about the
    // object's own.
    SetRotation(q * rotation());
  } else {
    localRotation_ = (localRotation_ * q).normalized();
    Changed();
  }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  Vector3 d = target - position();
  if (d.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // no cycles
  // The world pose must be read before Reparent, since these getters follow parent_.
  Vector3 p = position();
  Quaternion q = rotation();
  Vector3 s = lossyScale();
  World::Reparent(gameObject(), newParent);
  if (worldPositionStays) {
    SetPosition(p);
    SetRotation(q);
    if (parent_) {
      // World scale 6 under a new parent of scale 3 needs local scale 2.
      Vector3 ps = parent_->lossyScale();
      auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
      localScale_ = {safeDiv(s.x, ps.x), safeDiv(s.y, ps.y), safeDiv(s.z, ps.z)};
    } else {
      localScale_ = s;
    }
  }
  Changed();
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < int(children_.size()) ? children_[index] : nullptr;
}

// Follows one name per round and takes the first sibling that matches, without going back: if the
// first "a" has no "b", "a/b" gives null even when a second "a" has one. An empty path also gives
// null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject()->name() == part) {
        next = c;
        break;
      }
    t = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t == this ? nullptr : t);
}

Transform* Transform::FindDeep(std::string_view name) const {
  for (Transform* c : children_) {
    if (c->gameObject()->name() == name) return c;
    if (Transform* d = c->FindDeep(name)) return d;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return std::max(0, World::RootIndexOf(gameObject()));
  const auto& list = parent_->children_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == this) return int(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : World::RootsOf(gameObject());
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // Clamped after the removal, so the highest index means the end: with three siblings, two remain
  // and any index above 2 becomes 2.
  index = std::clamp(index, 0, int(list.size()));
  list.insert(list.begin() + index, this);
  World::SiblingsReordered(gameObject());
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

void Transform::DetachChildren() {
  // Works on a copy, because each SetParent takes a child out of children_.
  auto copy = children_;
  for (Transform* c : copy) c->SetParent(nullptr, true);
}

std::string Transform::path() const {
  std::string p = gameObject()->name();
  for (Transform* t = parent_; t; t = t->parent_) p = t->gameObject()->name() + "/" + p;
  return p;
}

void Transform::RemoveChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

}  // namespace engine

#include "engine/object/type_registry.h"
namespace engine {
REDOUBT_COMPONENT(Transform)
}
