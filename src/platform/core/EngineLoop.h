#pragma once
// What code below the engine may ask of the running engine: a place in the frame for its
// work, and the application pause. The Engine (src/platform/runtime) implements it, so
// areas such as the window reach the frame without depending on the layer that owns them.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/EngineCurrent.h"

// `Player` runs last in a frame and is for a stand-in player (the autoplay bot) that reads
// the frame's outcome and queues the next touches; its CPU time is kept apart from the game's.
enum class FramePhase { Input, PhysicsStep, Sequences, Tweens, Render, EndOfFrame, Player, Count };

// The running engine is EngineLoop::Current() (null when none).
class EngineLoop : public EngineCurrent<EngineLoop> {
 public:
  using Hook = std::function<void()>;
  using HookId = uint64_t;

  // Tells engines apart even when a new one takes the memory of one that has gone.
  uint64_t serial() const { return serialNumber; }
  // Whether the engine with `serial` is the one running now.
  static bool IsRunning(uint64_t serial) { return Current() && Current()->serial() == serial; }

  virtual HookId AddHook(FramePhase phase, Hook hook) = 0;
  virtual void RemoveHook(HookId id) = 0;
  virtual void Pause(bool paused) = 0;

  // A state part the engine keeps for others (see EnginePart): destroyed when the engine ends,
  // after its scene and before the engine's own state, the latest adopted first.
  class OwnedPart {
   public:
    virtual ~OwnedPart() = default;
  };
  virtual void AdoptPart(std::unique_ptr<OwnedPart> part) = 0;

 protected:
  EngineLoop() : serialNumber(++lastSerial) {}
  ~EngineLoop() = default;

 private:
  static inline uint64_t lastSerial = 0;
  uint64_t serialNumber;
};
