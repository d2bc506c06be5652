#pragma once
// A part of the running engine's state that the engine itself does not know: the game's areas
// keep their class-wide values in parts of their own, declared like the engine's,
//   struct EconomyState : EnginePart<EconomyState> { float coinCount = 0; };
//   class Inventory_Manager { static constexpr StateField<&EconomyState::coinCount> coinCount{}; };
// The running engine makes a part the first time it is asked for and destroys it when the engine
// ends, after its scene; so every engine starts from the members' defaults and nothing is reset
// by hand. Asking with no engine running is the same programmer error as for the engine's parts.
#include <memory>

#include "platform/core/EngineCurrent.h"
#include "platform/core/EngineLoop.h"

template <class T>
class EnginePart : public EngineCurrent<T>, public EngineLoop::OwnedPart {
 public:
  static T* Current() { return EngineCurrent<T>::Current(); }
  static T& Get() {
    if (T* part = EngineCurrent<T>::Current()) return *part;
    EngineLoop* engine = EngineLoop::Current();
    if (!engine) return EngineCurrent<T>::Get();
    auto made = std::make_unique<T>();
    T& part = *made;
    engine->AdoptPart(std::move(made));
    return part;
  }

 protected:
  EnginePart() = default;
};
