/*
 * Keeps position, rotation and scale relative to the parent and derives world values by walking up
 * the parent chain on each call, with nothing cached. World setters convert into the parent's
 * space first. Writes end in MarkChanged, which also reaches the descendants, because their world
 * values move along.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

void Transform::MarkChanged() {
  hasChanged = true;
  ++writeVersion;
  for (Transform* c : childList) c->MarkChanged();
}

void Transform::SetLocalPosition(Vector3 p) {
  localPos = p;
  MarkChanged();
}
void Transform::SetLocalRotation(Quaternion q) {
  // Normalizing keeps rounding errors from building up over repeated turns.
  localRot = q.normalized();
  MarkChanged();
}
void Transform::SetLocalScale(Vector3 s) {
  localScl = s;
  MarkChanged();
}

Vector3 Transform::position() const { return parentPtr ? parentPtr->TransformPoint(localPos) : localPos; }

Quaternion Transform::rotation() const { return parentPtr ? parentPtr->rotation() * localRot : localRot; }

// Multiplies the scales axis by axis and ignores rotation, so it is approximate under a rotated
// child of an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
  return parentPtr ? Vector3::Scale(parentPtr->lossyScale(), localScl) : localScl;
}

// Scales, rotates, then shifts, and hands the result to the parent. With scale 2, no rotation and
// position (5, 0, 0), the point (1, 0, 0) becomes (7, 0, 0).
Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector3 p = localRot * Vector3::Scale(localScl, local) + localPos;
  return parentPtr ? parentPtr->TransformPoint(p) : p;
}

// Leaves out the shift, so moving an object does not affect the result.
Vector3 Transform::TransformVector(Vector3 local) const {
  const Vector3 v = localRot * Vector3::Scale(localScl, local);
  return parentPtr ? parentPtr->TransformVector(v) : v;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // The outermost parent is undone first, then this level in reverse order: shift, rotation,
  // scale.
  const Vector3 p = parentPtr ? parentPtr->InverseTransformPoint(world) : world;
  const Vector3 unrotated = Quaternion::Inverse(localRot) * (p - localPos);
  // An axis scaled to zero cannot be inverted and yields 0 instead of infinity.
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safeDiv(unrotated.x, localScl.x), safeDiv(unrotated.y, localScl.y), safeDiv(unrotated.z, localScl.z)};
}

void Transform::SetPosition(Vector3 p) {
  localPos = parentPtr ? parentPtr->InverseTransformPoint(p) : p;
  MarkChanged();
}

void Transform::SetRotation(Quaternion q) {
  localRot = (parentPtr ? Quaternion::Inverse(parentPtr->rotation()) * q : q).normalized();
  MarkChanged();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  SetPosition(p);
  SetRotation(q);
}

Matrix4x4 Transform::localToWorldMatrix() const {
  const Matrix4x4 local = Matrix4x4::TRS(localPos, localRot, localScl);
  return parentPtr ? parentPtr->localToWorldMatrix() * local : local;
}

void Transform::Translate(Vector3 delta, bool inWorldSpace) {
  SetPosition(position() + (inWorldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 eulerDegrees, bool inWorldSpace) {
  const Quaternion turn = Quaternion::Euler(eulerDegrees);
  if (inWorldSpace) {
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    SetRotation(turn * rotation());
  } else {
    SetLocalRotation(localRot * turn);
  }
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  const Vector3 dir = worldTarget - position();
  // A target closer than about 1e-6 gives no usable direction, so the rotation stays.
  if (dir.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::DetachFromParent() {
  if (!parentPtr) return;
  auto& siblings = parentPtr->childList;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parentPtr = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parentPtr) return;
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // would make a cycle
  // The world values must be read before detaching, while the old parent chain still defines them.
  const Vector3 wp = position();
  const Quaternion wr = rotation();
  const Vector3 ws = lossyScale();
  DetachFromParent();
  parentPtr = newParent;
  if (newParent) newParent->childList.push_back(this);
  if (worldPositionStays) {
    localPos = newParent ? newParent->InverseTransformPoint(wp) : wp;
    localRot = (newParent ? Quaternion::Inverse(newParent->rotation()) * wr : wr).normalized();
    const Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
    // World scale 6 under a parent of scale 2 becomes local 3; a zero parent axis keeps the world
    // value.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    localScl = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
  }
  owner->OnParentChanged();
  MarkChanged();
}

int Transform::GetSiblingIndex() const {
  if (!parentPtr) return 0;
  const auto& s = parentPtr->childList;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parentPtr) return;
  auto& s = parentPtr->childList;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts positions after this child has been taken out: moving A to 1 in A, B, C gives
  // B, A, C. Out-of-range values go to the nearest end.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parentPtr) SetSiblingIndex(static_cast<int>(parentPtr->childList.size()));
}

// Each path part takes the first direct child of that name and does not go back to try a namesake.
// An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (const Transform* c : cur->childList) {
      if (c->owner->name == head) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

// A transform counts as its own child here, since the walk starts at itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parentPtr)
    if (t == &other) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parentPtr) t = t->parentPtr;
  return *t;
}
