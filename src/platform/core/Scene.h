#pragma once
// The live set of game objects and the dispatcher of their components' lifecycle steps.
// Objects are created, found by path or tag, instantiated from templates and destroyed
// here; destruction takes effect at the end of the frame. The engine's scene is Current()
// while it lives.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineCurrent.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectHandle.h"

class Scene : public EngineCurrent<Scene> {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Copies an object with its children and cloneable components; the copy is awake (if
  // active) before this returns, as a freshly loaded object would be.
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Runs the destroy steps now; for clearing boards and tests, not from inside a dispatch.
  void DestroyImmediate(GameObject& object);

  GameObject* Get(ObjectHandle handle) const;
  Component* Get(ComponentHandle handle) const;
  template <class T>
  T* Get(ComponentHandle handle) const {
    return dynamic_cast<T*>(Get(handle));
  }
  // "Root/Child/Leaf"; inactive objects are found too.
  GameObject* Find(std::string_view path) const;
  GameObject* FindWithTag(std::string_view tag) const;  // active objects only
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType() const {
    for (Component* c : liveComponents)
      if (!c->destroyed && c->gameObject().activeInHierarchy())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  std::vector<GameObject*> RootObjects() const;
  size_t objectCount() const { return liveObjects; }
  size_t componentCount() const { return liveComponents.size(); }

  // While loading, Awake/OnEnable of new components wait until EndLoad, so that scene
  // set-up can fill their fields first and every Awake runs before any Start.
  void BeginLoad();
  void EndLoad();
  bool isLoading() const { return loading; }

  // --- dispatch, called by the engine's frame loop ----------------------------
  void RunPendingStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void RunApplicationPause(bool paused);
  void RunApplicationQuit();
  // Trigger contact found by the physics step: both objects' components are told.
  void DispatchTriggerEnter(GameObject& a, GameObject& b);
  void FlushDestroyed();

  // Fired as a component stops being active for good (destroyed).
  Event<Component&> componentDestroyed;

 private:
  friend class GameObject;
  friend class Component;

  struct Slot {
    std::unique_ptr<GameObject> object;
    uint32_t generation = 1;
  };

  void Activate(GameObject& object);    // object became active in hierarchy
  void Deactivate(GameObject& object);  // object stopped being active in hierarchy
  void AwakeAndEnable(Component& c);
  void DisableComponent(Component& c);
  // The live components a frame step still visits, in the order of liveComponents: one that
  // turns out not to override the step leaves its list after its first call.
  struct PhaseList {
    std::vector<Component*> members;
    bool idleFound = false;
  };
  void Register(Component& c);
  void AddLive(Component& c);
  template <class Step>
  void RunPhase(PhaseList& list, uint8_t idleBit, Step step);
  void MarkDestroyed(GameObject& object);
  void RunDestroySteps(GameObject& object);
  void ReleaseSlot(GameObject& object);
  void DetachFromParents(const std::vector<GameObject*>& batch);
  GameObject& CloneTree(const GameObject& original, Transform* parent, std::vector<Component*>& created);

  std::vector<Slot> slots;
  std::vector<uint32_t> freeSlots;
  std::vector<Component*> liveComponents;
  PhaseList fixedUpdates, updates, lateUpdates;
  std::vector<Component*> unstarted;     // live components whose Start has not run yet
  std::vector<Component*> pendingAwake;  // during a load
  std::vector<GameObject*> pendingDestroy;
  std::vector<ObjectHandle> ownersToCompact;  // lost a component through Destroy(Component&)
  size_t liveObjects = 0;
  bool loading = false;
  bool componentsRemoved = false;
};
