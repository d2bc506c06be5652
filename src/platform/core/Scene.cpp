/*
 * Holds game objects in reusable slots and drives their components from Awake and Start through
 * the frame steps to OnDestroy. Slots own the objects and objects own their components, while the
 * work lists here hold bare pointers to them. Destroying an object first marks it, which hides it
 * from lookups; FlushDestroyed then runs its last callbacks, clears the work lists and frees the
 * memory, in that order. Callbacks may create or destroy things in the middle of a pass, so passes
 * walk by index and test flags before each call.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <cassert>

#include "platform/core/FieldRegistry.h"
#include "platform/core/Log.h"

namespace {
// Runs a component's step unless it has been destroyed meanwhile.
template <class F>
void ForEachLive(const std::vector<Component*>& list, F&& step) {
  const size_t n = list.size();  // components added during the pass wait for the next one
  // Indexing survives a step that adds a component and makes the vector reallocate; an iterator
  // would not.
  for (size_t i = 0; i < n; ++i) step(*list[i]);
}
}  // namespace

Scene::Scene() = default;

Scene::~Scene() {
  // Registry entries are keyed by serial and have to be dropped here. No OnDisable or OnDestroy is
  // dispatched on this path.
  for (Component* c : liveComponents) FieldRegistry::RemoveOwner(c->serial());
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  uint32_t index;
  // The slot freed last is reused first. It keeps the generation ReleaseSlot gave it, so the new
  // object's handle differs from its predecessor's.
  if (!freeSlots.empty()) {
    index = freeSlots.back();
    freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  Slot& slot = slots[index];
  slot.object = std::make_unique<GameObject>(*this, std::move(name), ObjectHandle{index, slot.generation});
  ++liveObjects;
  GameObject& obj = *slot.object;
  // The local pose is kept, so the new object sits at its default offset from the parent.
  if (parent) obj.transform().SetParent(parent, false);
  return obj;
}

// An object marked for destruction already reads as null here, although its memory lasts until the
// flush.
GameObject* Scene::Get(ObjectHandle h) const {
  if (!h.valid() || h.index >= slots.size()) return nullptr;
  const Slot& s = slots[h.index];
  return (s.generation == h.generation && s.object && !s.object->destroyPending) ? s.object.get() : nullptr;
}

Component* Scene::Get(ComponentHandle h) const {
  GameObject* obj = Get(h.object);
  if (!obj) return nullptr;
  for (const auto& c : obj->componentList)
    if (c->serialNumber == h.serial && !c->destroyed) return c.get();
  return nullptr;
}

GameObject* Scene::Find(std::string_view path) const {
  // "Root/Child/Leaf" splits into "Root", matched against the root objects, and "Child/Leaf",
  // resolved by that root's transform. When several roots share the name, one without the rest of
  // the path does not end the search.
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (GameObject* root : RootObjects()) {
    if (root->name != head) continue;
    if (slash == std::string_view::npos) return root;
    if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  // The search follows slot order, which departs from creation order once freed slots are reused.
  for (const Slot& s : slots)
    if (s.object && !s.object->destroyPending && s.object->activeInHierarchy() && s.object->tag == tag)
      return s.object.get();
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const Slot& s : slots)
    if (s.object && !s.object->destroyPending && s.object->activeInHierarchy() && s.object->tag == tag)
      out.push_back(s.object.get());
  return out;
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> out;
  for (const Slot& s : slots)
    if (s.object && !s.object->destroyPending && !s.object->transform().parent()) out.push_back(s.object.get());
  return out;
}

// --- lifecycle ---------------------------------------------------------------------

void Scene::AddLive(Component& c) {
  liveComponents.push_back(&c);
  // A component joins all three lists whatever it overrides; RunPhase drops it from those it
  // proves idle in.
  for (PhaseList* list : {&fixedUpdates, &updates, &lateUpdates}) list->members.push_back(&c);
}

void Scene::Register(Component& c) {
  AddLive(c);
  if (loading) {
    pendingAwake.push_back(&c);
  } else if (c.owner->activeInHierarchy()) {
    // On an inactive object nothing runs yet; Awake waits until Activate comes for it.
    AwakeAndEnable(c);
  }
}

void Scene::AwakeAndEnable(Component& c) {
  if (c.destroyed) return;
  if (!c.awoken) {
    // Set before the call, so that an Awake that toggles its own object cannot run Awake a second
    // time.
    c.awoken = true;
    c.Awake();
  }
  // Awake may have switched the object or the component off.
  if (c.enabledFlag && !c.enableCalled && !c.destroyed && c.owner->activeInHierarchy()) {
    // Set before OnEnable, so that a component switching itself off inside that callback still
    // gets its OnDisable.
    c.enableCalled = true;
    // Being disabled and enabled again before Start must not queue the component twice;
    // startQueued remembers the first time.
    if (!c.started && !c.startQueued) {
      c.startQueued = true;
      unstarted.push_back(&c);
    }
    c.OnEnable();
  }
}

void Scene::DisableComponent(Component& c) {
  // The count advances even when the component was not enabled and no OnDisable follows.
  ++c.activationGen;
  if (!c.enableCalled) return;
  c.enableCalled = false;
  c.OnDisable();
}

void Scene::Activate(GameObject& object) {
  if (loading) return;  // EndLoad wakes everything in creation order
  for (size_t i = 0; i < object.componentList.size(); ++i) AwakeAndEnable(*object.componentList[i]);
}

void Scene::Deactivate(GameObject& object) {
  for (size_t i = 0; i < object.componentList.size(); ++i) DisableComponent(*object.componentList[i]);
}

void Scene::BeginLoad() { loading = true; }

void Scene::EndLoad() {
  // Cleared first, so that components created by the Awake calls below wake at once instead of
  // joining a list that has already been taken.
  loading = false;
  const auto pending = std::move(pendingAwake);
  pendingAwake.clear();
  for (Component* c : pending)
    if (c->owner->activeInHierarchy()) AwakeAndEnable(*c);
}

// Only components that have been enabled and still wait for their Start are looked at, in
// the order they were first enabled, so the check that runs before every fixed step costs
// nothing once a scene has settled.
void Scene::RunPendingStarts() {
  if (unstarted.empty()) return;
  bool anyStarted = false;
  const size_t n = unstarted.size();  // components added during the pass wait for the next one
  for (size_t i = 0; i < n; ++i) {
    Component& c = *unstarted[i];
    // A component that is switched off at this point keeps its place in the queue for a later
    // pass.
    if (!c.started && c.awoken && c.isActiveAndEnabled()) {
      c.started = true;
      anyStarted = true;
      c.Start();
    }
  }
  // With A, B and C queued and B disabled, A and C start and the list shrinks to B.
  if (anyStarted) std::erase_if(unstarted, [](const Component* c) { return c->started; });
}

template <class Step>
void Scene::RunPhase(PhaseList& list, uint8_t idleBit, Step step) {
  const size_t n = list.members.size();  // components added during the pass wait for the next one
  for (size_t i = 0; i < n; ++i) {
    Component& c = *list.members[i];
    // This keeps frame steps from reaching a component before its Start.
    if (!c.started || !c.isActiveAndEnabled()) continue;
    step(c);
    // The bit is read after the call, since the call itself may reveal that the step is idle.
    if (c.idlePhases & idleBit) list.idleFound = true;
  }
  if (!list.idleFound) return;
  list.idleFound = false;
  // Removal waits until the loop is over, because erasing inside it would shift the members still
  // to be visited. Each phase has its own bit, so a component idle in one stays in the others.
  std::erase_if(list.members, [idleBit](const Component* c) { return (c->idlePhases & idleBit) != 0; });
}

void Scene::RunFixedUpdate() {
  RunPhase(fixedUpdates, Component::kIdleFixedUpdate, [](Component& c) { c.FixedUpdate(); });
}

void Scene::RunUpdate() {
  RunPhase(updates, Component::kIdleUpdate, [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdate() {
  RunPhase(lateUpdates, Component::kIdleLateUpdate, [](Component& c) { c.LateUpdate(); });
}

void Scene::RunApplicationPause(bool paused) {
  ForEachLive(liveComponents, [paused](Component& c) {
    // Awake is enough here; unlike the frame steps, this does not wait for Start.
    if (c.awoken && c.isActiveAndEnabled()) c.OnApplicationPause(paused);
  });
}

void Scene::RunApplicationQuit() {
  ForEachLive(liveComponents, [](Component& c) {
    if (c.awoken && c.isActiveAndEnabled()) c.OnApplicationQuit();
  });
}

void Scene::DispatchTriggerEnter(GameObject& a, GameObject& b) {
  // Handles replace the references because a callback may destroy either object. If a component of
  // a destroys b, the second tell finds nothing and b's components are not called.
  const ObjectHandle ha = a.handle(), hb = b.handle();
  auto tell = [this](ObjectHandle self, ObjectHandle other) {
    GameObject* s = Get(self);
    GameObject* o = Get(other);
    if (!s || !o) return;
    for (size_t i = 0; i < s->componentList.size(); ++i) {
      Component& c = *s->componentList[i];
      if (c.awoken && c.isActiveAndEnabled()) c.OnTriggerEnter(*o);
      if (!Get(self) || !Get(other)) return;  // a callback destroyed one side
    }
  };
  tell(ha, hb);
  tell(hb, ha);
}

// --- templates ---------------------------------------------------------------------

GameObject& Scene::CloneTree(const GameObject& original, Transform* parent, std::vector<Component*>& created) {
  GameObject& copy = CreateObject(original.name, nullptr);
  copy.tag = original.tag;
  copy.layer = original.layer;
  // Flags and pose are written straight into the fields, so no lifecycle callback runs on a
  // half-built copy.
  copy.activeSelfFlag = original.activeSelfFlag;
  const Transform& src = original.transform();
  copy.transformData.localPos = src.localPosition();
  copy.transformData.localRot = src.localRotation();
  copy.transformData.localScl = src.localScale();
  if (parent) {
    copy.transformData.parentPtr = parent;
    parent->childList.push_back(&copy.transformData);
  }
  // Must be settled before the recursion below, as each child derives its own flag from its
  // parent's.
  copy.activeInHierarchyFlag = copy.activeSelfFlag && (!parent || parent->gameObject().activeInHierarchy());
  for (const auto& c : original.componentList) {
    if (c->destroyed) continue;
    std::unique_ptr<Component> dup = c->Clone();
    // A component whose Clone returns null is left out of the copy.
    if (!dup) continue;
    dup->owner = &copy;
    created.push_back(dup.get());
    copy.componentList.push_back(std::move(dup));
  }
  for (const Transform* child : src.children()) CloneTree(child->gameObject(), &copy.transformData, created);
  return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, Transform* parent) {
  std::vector<Component*> created;
  GameObject& copy = CloneTree(original, parent, created);
  copy.transformData.MarkChanged();
  // Waking starts after the whole tree is built, so an Awake can already reach the copied children
  // and their components. The order is parent first, then each child's subtree.
  for (Component* c : created) {
    AddLive(*c);
    if (loading) {
      pendingAwake.push_back(c);
    } else if (c->owner->activeInHierarchy()) {
      AwakeAndEnable(*c);
    }
  }
  return copy;
}

// --- destruction -------------------------------------------------------------------

void Scene::MarkDestroyed(GameObject& object) {
  // A second entry in pendingDestroy would release the slot twice. The children of a marked object
  // were marked along with it.
  if (object.destroyPending) return;
  object.destroyPending = true;
  pendingDestroy.push_back(&object);
  for (Transform* child : object.transform().children()) MarkDestroyed(child->gameObject());
}

void Scene::Destroy(GameObject& object) { MarkDestroyed(object); }

void Scene::Destroy(Component& component) {
  if (component.destroyed) return;
  // Unlike an object's, a component's last callbacks run at once. The component itself stays
  // allocated until the flush, so lists that still point at it can read its destroyed flag.
  DisableComponent(component);
  if (component.awoken) component.OnDestroy();
  component.destroyed = true;
  componentDestroyed.Invoke(component);
  FieldRegistry::RemoveOwner(component.serial());
  // If the owner is also being destroyed by the time of the flush, its handle resolves to null and
  // the component is freed with the owner.
  ownersToCompact.push_back(component.owner->handle());
  componentsRemoved = true;
}

void Scene::RunDestroySteps(GameObject& object) {
  for (size_t i = 0; i < object.componentList.size(); ++i) {
    Component& c = *object.componentList[i];
    // Skips components already destroyed singly, which have had their OnDestroy.
    if (c.destroyed) continue;
    DisableComponent(c);
    if (c.awoken) c.OnDestroy();
    c.destroyed = true;
    componentDestroyed.Invoke(c);
    FieldRegistry::RemoveOwner(c.serial());
  }
  componentsRemoved = true;
}

void Scene::ReleaseSlot(GameObject& object) {
  object.transformData.DetachFromParent();
  // Children that outlive this object become roots rather than keep a pointer to freed memory.
  for (Transform* child : object.transformData.childList) child->parentPtr = nullptr;
  object.transformData.childList.clear();
  Slot& slot = slots[object.id.index];
  // A handle to slot 3 at generation 1 stops matching once the slot moves to 2. After 4294967295
  // the count wraps to 0 and is set to 1, so 0 is not given to an object.
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  freeSlots.push_back(object.id.index);
  --liveObjects;
  // Comes last because the object parameter refers to what this frees.
  slot.object.reset();
}

void Scene::DestroyImmediate(GameObject& object) {
  // The flush covers everything pending, not just this object.
  MarkDestroyed(object);
  FlushDestroyed();
}

void Scene::FlushDestroyed() {
  // Destroy steps may destroy more objects; the loop picks those up in the same pass.
  for (size_t i = 0; i < pendingDestroy.size(); ++i) RunDestroySteps(*pendingDestroy[i]);
  std::vector<GameObject*> batch;
  batch.swap(pendingDestroy);
  if (componentsRemoved) {
    // The lists are filtered while the destroyed components still exist, because the test reads
    // their flag. Compacting the owners and releasing the slots, which free them, have to follow.
    std::erase_if(liveComponents, [](Component* c) { return c->destroyed; });
    for (PhaseList* list : {&fixedUpdates, &updates, &lateUpdates})
      std::erase_if(list->members, [](Component* c) { return c->destroyed; });
    std::erase_if(unstarted, [](Component* c) { return c->destroyed; });
    std::erase_if(pendingAwake, [](Component* c) { return c->destroyed; });
    for (ObjectHandle h : ownersToCompact)
      if (GameObject* obj = Get(h)) std::erase_if(obj->componentList, [](const auto& c) { return c->destroyed; });
    ownersToCompact.clear();
    componentsRemoved = false;
  }
  // Needs every object of the batch alive, since it asks each child's owner whether it is
  // destroyed.
  DetachFromParents(batch);
  for (GameObject* obj : batch) ReleaseSlot(*obj);
}

void Scene::DetachFromParents(const std::vector<GameObject*>& batch) {
  // One pass per parent: a board destroys thousands of siblings at once, and taking them out
  // one by one would cost the square of their number.
  std::vector<Transform*> parents;
  for (GameObject* obj : batch)
    if (Transform* parent = obj->transformData.parentPtr) parents.push_back(parent);
  // A thousand tiles under one board give a thousand equal entries; sorting and removing
  // duplicates leaves one, so the board's child list is filtered once.
  std::sort(parents.begin(), parents.end());
  parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
  for (Transform* parent : parents)
    std::erase_if(parent->childList, [](Transform* child) {
      if (!child->owner->isDestroyed()) return false;
      // With the parent cleared, ReleaseSlot has no sibling list left to search for this child.
      child->parentPtr = nullptr;
      return true;
    });
}
