/*
 * Holds a scene node's components and answers typed queries over them, on the node itself, down
 * its subtree or up through its parents. Queries match with dynamic_cast, so asking for a base
 * class finds the components derived from it, and they pass over components already marked
 * destroyed. The downward searches follow the transform's children and read a stored active flag,
 * which Component::isActiveAndEnabled also relies on.
 */
#pragma once
// A node of the scene: a name, a tag, an active switch, a transform and its components.
// Objects are owned by their Scene; hold an ObjectHandle, not a pointer, across frames.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectHandle.h"
#include "platform/core/Transform.h"

class Scene;

class GameObject {
 public:
  GameObject(Scene& scene, std::string name, ObjectHandle handle);
  ~GameObject();
  // The transform is built from this object's address, so a node has to stay where it was made.
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transformData; }
  const Transform& transform() const { return transformData; }
  Scene& scene() const { return *ownerScene; }
  ObjectHandle handle() const { return id; }

  bool activeSelf() const { return activeSelfFlag; }
  bool activeInHierarchy() const { return activeInHierarchyFlag; }
  void SetActive(bool on);
  bool CompareTag(std::string_view t) const { return tag == t; }
  bool isDestroyed() const { return destroyPending; }
  // "Root/Child/Leaf" from the scene root.
  std::string Path() const;

  // T must derive from Component. The cast back to T relies on Attach returning the very component
  // it was handed.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component& Attach(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : componentList)
      if (!c->destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : componentList)
      if (!c->destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // An inactive node ends the search for its whole branch. Otherwise the walk is depth first, a
    // node before its children: if A has children B and C, a match anywhere under B wins over one
    // on C.
    if (!includeInactive && !activeInHierarchyFlag) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transformData.children())
      if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    // Starts at this node, so its own component wins over a parent's; the active flag plays no
    // part here, unlike in the downward search.
    for (const Transform* t = &transformData; t; t = t->parent())
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  // Unfiltered, unlike the queries above: a component marked destroyed shows up here for as long
  // as it stays in the list.
  const std::vector<std::unique_ptr<Component>>& components() const { return componentList; }

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchyFlag) return;
    for (auto* c : GetComponents<T>()) out.push_back(c);
    for (Transform* child : transformData.children()) child->gameObject().CollectInChildren(out, includeInactive);
  }
  void OnParentChanged();
  void RefreshActiveInHierarchy();

  Scene* ownerScene;
  ObjectHandle id;
  // Declared before componentList: members are destroyed in reverse order, so components still in
  // the list go while the transform exists.
  Transform transformData{*this};
  std::vector<std::unique_ptr<Component>> componentList;
  bool activeSelfFlag = true;
  bool activeInHierarchyFlag = true;
  bool destroyPending = false;
};

template <class T>
T* Component::GetComponent() const {
  return owner->GetComponent<T>();
}

// Here rather than in Component.h: it needs the whole GameObject, and every frame step asks it.
inline bool Component::isActiveAndEnabled() const {
  return enabledFlag && !destroyed && owner && owner->activeInHierarchy();
}
