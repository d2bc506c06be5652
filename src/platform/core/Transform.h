#pragma once
// Position, rotation and scale of a game object relative to its parent, and the hierarchy.
// World values are derived through the parent chain on every read.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner; }

  // --- local values -------------------------------------------------------------
  Vector3 localPosition() const { return localPos; }
  Quaternion localRotation() const { return localRot; }
  Vector3 localScale() const { return localScl; }
  Vector3 localEulerAngles() const { return localRot.eulerAngles(); }
  void SetLocalPosition(Vector3 p);
  void SetLocalRotation(Quaternion q);
  void SetLocalScale(Vector3 s);
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

  // --- world values -------------------------------------------------------------
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  Vector3 lossyScale() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 right() const { return rotation() * Vector3::right(); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
  Vector3 TransformVector(Vector3 local) const;

  void Translate(Vector3 delta, bool inWorldSpace = false);
  void Rotate(Vector3 eulerDegrees, bool inWorldSpace = false);
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());

  // --- hierarchy ----------------------------------------------------------------
  Transform* parent() const { return parentPtr; }
  // Reparent; with worldPositionStays the world pose is kept, otherwise the local one.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(childList.size()); }
  Transform& GetChild(int index) const { return *childList.at(static_cast<size_t>(index)); }
  const std::vector<Transform*>& children() const { return childList; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // Child by name, or a descendant by "a/b/c" path; null when there is none.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;
  Transform& root();

  // Set on every change of this transform or an ancestor; cleared by whoever consumes it
  // (the physics layer resyncs bodies of moved objects).
  bool hasChanged = true;
  // Bumped on every write, for cheap "did this move" checks.
  uint32_t version() const { return writeVersion; }

 private:
  friend class Scene;
  void MarkChanged();
  void DetachFromParent();

  GameObject* owner;
  Transform* parentPtr = nullptr;
  std::vector<Transform*> childList;
  Vector3 localPos{};
  Quaternion localRot{};
  Vector3 localScl{1, 1, 1};
  uint32_t writeVersion = 0;
};
