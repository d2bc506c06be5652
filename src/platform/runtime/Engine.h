#pragma once
// The frame loop. One Engine owns the engine state (every class-wide value: time, input,
// screen, render and quality settings, UI and outside services), the scene, the stored
// settings, physics, sequences and tweens, and runs frames in the fixed order the game
// relies on:
//   input → fixed steps (FixedUpdate, then the physics step hooks, per step) → Start/Update
//   → timed sequences → tweens → LateUpdate → render → end-of-frame → deferred destroys
//   → stored-settings flush → the stand-in player's phase.
// A stop signal (SIGINT, SIGTERM) quits the engine at the end of the frame it arrived in.
// Headless runs advance a virtual clock by a fixed frame step; windowed runs pass the
// measured frame time. Subsystems (physics, renderer) plug into their place in the frame
// with AddHook; the engine itself runs the timed sequences and the tweens it owns.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineLoop.h"
#include "platform/core/Scene.h"
#include "platform/runtime/FrameCpuTimes.h"

class PhysicsWorld;
class SettingsDatabase;
class SequenceRunner;
class TweenManager;
struct EngineState;

struct EngineOptions {
  bool headless = true;
  double frameStep = 1.0 / 60.0;  // virtual frame length of headless runs
  int screenWidth = 1080;
  int screenHeight = 1920;
  std::string dataDir{};     // empty: the platform's per-user folder
  bool openSettings = true;  // false: no database (pure engine tests)
  // The keys of the encrypted settings, from the build configuration; without them every
  // encrypted read or write is an error.
  std::optional<std::array<std::string, 5>> storeKeys{};
  // Set when another running game holds the data folder (the reason): the save is read and the
  // game plays on without saving.
  std::string saveHeldElsewhere{};
};

class Engine final : public EngineLoop {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();

  Scene& scene() { return *scenePtr; }
  const EngineOptions& options() const { return opts; }
  SettingsDatabase* settings() { return settingsDb.get(); }
  // The scene's physics world, stepped after every fixed step.
  PhysicsWorld& physics() { return *physicsWorld; }
  // Null only while the engine is being torn down.
  SequenceRunner* sequences() { return sequenceRunner.get(); }
  TweenManager* tweens() { return tweenManager.get(); }

  // One frame of `unscaledDelta` seconds. Game time advances by it capped at
  // Time::maximumDeltaTime and at five fixed steps (scaled time), whichever is smaller.
  void Frame(double unscaledDelta);
  // One frame of the virtual step.
  void Step() { Frame(opts.frameStep); }
  // Frames of the virtual step until `seconds` of unscaled time have passed, or until the
  // steady clock reaches `deadline` (checked after each frame); returns the number of frames run.
  int64_t AdvanceSeconds(double seconds,
                         std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max());

  void Pause(bool paused) override;
  bool isPaused() const { return paused; }
  // Application quit: components are told, settings are flushed.
  void Quit();
  bool quitRequested() const { return quitting; }

  HookId AddHook(FramePhase phase, Hook hook) override;
  void RemoveHook(HookId id) override;
  void AdoptPart(std::unique_ptr<OwnedPart> part) override;

  int64_t fixedStepsLastFrame() const { return stepsLastFrame; }
  // The main thread's CPU time of the recent frames.
  const FrameCpuTimes& frameCpuTimes() const { return cpuTimes; }

 private:
  void RunHooks(FramePhase phase);
  void RunFixedSteps(double scaledDelta);
  void UpdateClock(double unscaledDelta);
  void ExposeClassWideFields();

  struct HookEntry {
    HookId id;
    Hook hook;
  };

  EngineOptions opts;
  // First made, last gone: everything below may read class-wide values while it lives.
  std::unique_ptr<EngineState> state;
  // The parts others keep with this engine (the game's state), in the order they were made.
  std::vector<std::unique_ptr<OwnedPart>> parts;
  std::unique_ptr<Scene> scenePtr;
  std::unique_ptr<PhysicsWorld> physicsWorld;
  std::unique_ptr<SettingsDatabase> settingsDb;
  std::unique_ptr<SequenceRunner> sequenceRunner;
  std::unique_ptr<TweenManager> tweenManager;
  std::array<std::vector<HookEntry>, static_cast<size_t>(FramePhase::Count)> hooks;
  HookId lastHook = 0;
  double accumulator = 0;
  double smoothed = 0;
  int64_t stepsLastFrame = 0;
  FrameCpuTimes cpuTimes;
  bool paused = false;
  bool quitting = false;
};
