#pragma once
// The engine's current object of a kind. An object of a class deriving from EngineCurrent<T>
// is the current T from its construction to its destruction: the engine owns one of each, so
// the class-wide facades that read it start clean with every engine and never outlive it.
//   Current()  the current object, or null while there is none
//   Get()      the current object; without one it is a programmer error (an engine must exist):
//              it logs, asserts in debug builds and, in release builds, answers a
//              detached object that no engine shares
#include <cassert>
#include <string>
#include <typeinfo>

#include "platform/core/Log.h"

template <class T>
class EngineCurrent {
 public:
  EngineCurrent(const EngineCurrent&) = delete;
  EngineCurrent& operator=(const EngineCurrent&) = delete;

  static T* Current() { return static_cast<T*>(current); }
  static T& Get() { return current ? *static_cast<T*>(current) : Detached(); }

 protected:
  EngineCurrent() { current = this; }
  ~EngineCurrent() {
    if (current == this) current = nullptr;
  }

 private:
  static T& Detached() {
    static T* detached = [] {
      Log::Error(std::string("Engine state used with no engine running (") + typeid(T).name() +
                 "): make an Engine first");
      assert(!"Engine state used with no engine running: make an Engine first");
      T* made = new T();  // kept for the rest of the process, never current
      current = nullptr;
      return made;
    }();
    return *detached;
  }

  static inline EngineCurrent* current = nullptr;
};
