#pragma once
// The class-wide `instance` slot of a scene manager. A manager derives from
// SceneSingleton<Manager> (instead of Component); the slot is published when the component is
// created and cleared once, when it goes. A scene holds one live manager of each class: a second
// one logs and leaves the first in the slot.
//
//   class Level_Creator : public SceneSingleton<Level_Creator> { … };
//   if (auto* lc = Level_Creator::instance) lc->CreateLevel();
//
// Look the slot up at the moment of use; never keep the pointer across a co_await.
#include <typeinfo>

#include "platform/core/Component.h"

namespace scene_singleton {
// Logs that a second live `typeName` was created and that the first stays published.
void ReportSecondInstance(const char* typeName);
}  // namespace scene_singleton

template <class T, class Base = Component>
class SceneSingleton : public Base {
 public:
  static inline T* instance = nullptr;

 protected:
  SceneSingleton() { Publish(); }
  SceneSingleton(const SceneSingleton& other) : Base(other) { Publish(); }
  ~SceneSingleton() override {
    if (publisher == this) instance = nullptr, publisher = nullptr;
  }

 private:
  // The object is not yet a T while its base is built, so the sanitizer's type check would
  // reject the cast; the cast itself only moves the address by the base's fixed offset.
  __attribute__((no_sanitize("vptr"))) void Publish() {
    if (instance) {
      scene_singleton::ReportSecondInstance(typeid(T).name());
      return;
    }
    instance = static_cast<T*>(this);
    publisher = this;
  }
  // The published object as its base, for the destructor, where it is no longer a T.
  static inline const SceneSingleton* publisher = nullptr;
};
