/*
 * Attaches components and keeps the cached activeInHierarchy flag right when a switch or a parent
 * changes, telling the Scene only when the flag really flips.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"

GameObject::GameObject(Scene& scene, std::string name_, ObjectHandle handle)
    : name(std::move(name_)), ownerScene(&scene), id(handle) {}

GameObject::~GameObject() = default;

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner = this;
  componentList.push_back(std::move(component));
  // Registered last, once the component has its owner and is in the list.
  ownerScene->Register(c);
  return c;
}

void GameObject::SetActive(bool on) {
  if (on == activeSelfFlag) return;
  activeSelfFlag = on;
  RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() { RefreshActiveInHierarchy(); }

void GameObject::RefreshActiveInHierarchy() {
  const Transform* p = transformData.parent();
  const bool now = activeSelfFlag && (p == nullptr || p->gameObject().activeInHierarchyFlag);
  // Children depend on this flag and their own switch, so an unchanged flag ends the walk;
  // otherwise it is stored first, since the children read it.
  if (now == activeInHierarchyFlag) return;
  activeInHierarchyFlag = now;
  if (now) {
    ownerScene->Activate(*this);
  } else {
    ownerScene->Deactivate(*this);
  }
  for (Transform* child : transformData.children()) child->gameObject().RefreshActiveInHierarchy();
}

std::string GameObject::Path() const {
  std::string path = name;
  for (const Transform* t = transformData.parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}
