#pragma once
// Base of every behaviour attached to a game object. The engine calls the lifecycle steps:
//   Awake        once, when the object is first active (on a scene load: before any Start)
//   OnEnable     right after Awake, and whenever the component or its object comes back on
//   Start        once, before the component's first FixedUpdate/Update
//   FixedUpdate  every physics step;  Update every frame;  LateUpdate after all Updates
//   OnTriggerEnter(other)  after the physics step that found the contact
//   OnDisable / OnDestroy  when switched off / at the end of the frame it was destroyed in
//   OnApplicationPause(paused), OnApplicationQuit
// Components must not touch other objects from their destructor.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/FieldRegistry.h"
#include "platform/core/ObjectHandle.h"
#include "platform/core/TypeName.h"

class GameObject;
class Transform;
class Scene;

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component& other);
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner; }
  Transform& transform() const;
  Scene& scene() const;

  bool enabled() const { return enabledFlag; }
  void SetEnabled(bool on);
  inline bool isActiveAndEnabled() const;
  bool isStarted() const { return started; }
  bool isAwake() const { return awoken; }
  uint64_t serial() const { return serialNumber; }
  ComponentHandle handle() const;
  // Changes every time the component stops being active (disabled, object deactivated or
  // destroyed): timed work started under one value is cancelled when it changes.
  uint32_t activationGeneration() const { return activationGen; }

  template <class T>
  T* GetComponent() const;

  // What the QA driver's "find" reports besides "active" (UI widgets: text, isOn, fill).
  virtual void DescribeForDriver(std::map<std::string, FieldValue>& /*out*/) const {}

  // A copy for Instantiate; components that can live in templates override this.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The frame steps below mark a component that does not override them, so that the scene
  // stops visiting it for that step (see Scene's phase lists).
  virtual void FixedUpdate() { idlePhases |= kIdleFixedUpdate; }
  virtual void Update() { idlePhases |= kIdleUpdate; }
  virtual void LateUpdate() { idlePhases |= kIdleLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(GameObject& /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 protected:
  // Publish a field to the QA driver as "Class.field"; removed with the component. The name
  // comes from the code itself with EXPOSE(field) (below); ExposeAs names the few fields the
  // driver knows under another class's name or a shorter path.
  template <class T>
  void Expose(std::string name, T* field) {
    FieldRegistry::Expose(std::move(name), serialNumber, field);
  }
  template <class T>
  void ExposeAs(std::string name, T* field) {
    Expose(std::move(name), field);
  }
  // Published for reading only: fields the component computes (paths, addresses).
  template <class T>
  void ExposeReadOnly(std::string name, const T* field) {
    FieldRegistry::ExposeReadOnly(std::move(name), serialNumber, field);
  }
  template <class E>
  void ExposeEnum(std::string name, E* field, std::vector<std::string> names) {
    FieldRegistry::ExposeEnum(std::move(name), serialNumber, field, std::move(names));
  }

 private:
  friend class GameObject;
  friend class Scene;

  enum : uint8_t { kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4 };

  GameObject* owner = nullptr;
  uint64_t serialNumber;
  uint32_t activationGen = 0;
  bool enabledFlag = true;
  bool awoken = false;
  bool started = false;
  bool startQueued = false;   // waiting in the scene's list of components to start
  bool enableCalled = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed = false;
  uint8_t idlePhases = 0;  // kIdle… bits: frame steps this component leaves to the base class
};

// Convenience base: a component whose copy constructor makes a sound template copy.
template <class Derived>
class CloneableComponent : public Component {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

// "Class.field" for a member of the class whose member function this is written in.
template <class Class>
std::string ExposedName(std::string_view field) {
  std::string name(TypeName<Class>());
  return name.append(".").append(field);
}

// A component's field under "<its class>.<the member as written>", both spelled by the code:
//   EXPOSE(ad_timer);                       // "Custom_Advertisment.ad_timer"
//   EXPOSE(tickStreak.window);              // "AudioManager.tickStreak.window"
//   EXPOSE_READONLY(activeRewardID);        // the driver reads it, never writes it
//   EXPOSE_ENUM(rewardType, RewardTypeNames());
// so renaming the member renames the driver's name with it.
#define BRIMFOLD_EXPOSED_NAME(field) ExposedName<std::remove_cvref_t<decltype(*this)>>(#field)
#define EXPOSE(field) Expose(BRIMFOLD_EXPOSED_NAME(field), &(field))
#define EXPOSE_READONLY(field) ExposeReadOnly(BRIMFOLD_EXPOSED_NAME(field), &(field))
#define EXPOSE_ENUM(field, names) ExposeEnum(BRIMFOLD_EXPOSED_NAME(field), &(field), names)

#include "platform/core/GameObject.h"
