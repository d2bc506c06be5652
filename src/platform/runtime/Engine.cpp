#include "platform/runtime/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/SequenceRunner.h"
#include "platform/animation/TweenManager.h"
#include "platform/core/FieldRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Paths.h"
#include "platform/core/StopSignals.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/EngineServices.h"
#include "platform/runtime/EngineState.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "platform/services/HttpClient.h"
#include "platform/storage/SettingsDatabase.h"

namespace {
// Steps whose length is within this fraction of the accumulator still run, so 1/60 s
// frames with a 1/60 s step give exactly one step each despite rounding.
constexpr double kStepSlack = 1e-6;
// Catch-up is bounded: a frame never owes more than this many fixed steps, so when the
// steps get dear (a heavy pile on a slow machine) the game runs in slow motion instead of
// each frame growing by the steps the last one fell behind.
constexpr int kMaxStepsPerFrame = 5;
// The largest frame count the QA driver may set: 2^53, exact as a JSON number, and millions
// of years of frames below where the count would wrap.
constexpr int64_t kMostFrames = int64_t{1} << 53;
}  // namespace

Engine::Engine(EngineOptions options) : opts(std::move(options)), state(std::make_unique<EngineState>()) {
  state->screen.width = state->screen.nativeWidth = opts.screenWidth;
  state->screen.height = state->screen.nativeHeight = opts.screenHeight;
  if (!opts.dataDir.empty()) Paths::SetPersistentDataPath(opts.dataDir);
  if (opts.openSettings) {
    SettingsDatabaseOptions so;
    so.heldElsewhere = opts.saveHeldElsewhere;
    settingsDb = std::make_unique<SettingsDatabase>(Paths::persistentDataPath() + "/settings.db", so);
    if (opts.storeKeys) settingsDb->InstallKeys(*opts.storeKeys);
  }
  scenePtr = std::make_unique<Scene>();
  physicsWorld = std::make_unique<PhysicsWorld>(*scenePtr);
  AddHook(FramePhase::PhysicsStep, [this] { physicsWorld->Step(state->time.fixedDeltaTime); });
  sequenceRunner = std::make_unique<SequenceRunner>(*scenePtr);
  tweenManager = std::make_unique<TweenManager>(*scenePtr);
  AddHook(FramePhase::Sequences, [this] { sequenceRunner->RunFrame(); });
  AddHook(FramePhase::Tweens, [this] { tweenManager->Update(); });
  AddHook(FramePhase::EndOfFrame, [this] { sequenceRunner->RunEndOfFrame(); });
  ExposeClassWideFields();
  EngineServices::Install(*this);
  // Work finished on other threads is taken in after Update, so a component created in the
  // scene load has always started before a download it began can complete.
  AddHook(FramePhase::Sequences, [] { MainThreadQueue::Drain(); });
}

Engine::~Engine() {
  // Downloads of this run must not complete into the next one.
  HttpClient::CancelAll();
  MainThreadQueue::Clear();
  // Sequences and tweens go first: their frames and callbacks may still name scene objects.
  sequenceRunner.reset();
  tweenManager.reset();
  scenePtr.reset();  // components leave the physics world as they go
  physicsWorld.reset();
  // An analytics service keeps its queue in this engine's settings: it ends with them.
  Analytics::Install(nullptr);
  Analytics::KeepCopies(false);
  if (settingsDb) settingsDb->Flush();
  settingsDb.reset();
  while (!parts.empty()) parts.pop_back();
}

void Engine::AdoptPart(std::unique_ptr<OwnedPart> part) { parts.push_back(std::move(part)); }

Engine* Engine::Current() { return static_cast<Engine*>(EngineLoop::Current()); }

void Engine::ExposeClassWideFields() {
  TimeState& t = state->time;
  // The count goes up every frame: a value near the top of 64 bits would overflow.
  FieldRegistry::Add(
      "Time.frameCount", 0, [&t] { return FieldValue(t.frameCount); },
      [&t](const FieldValue& v) -> std::string {
        const auto* frames = v.asInt();
        if (!frames) return "expected an integer";
        if (*frames < 0 || *frames > kMostFrames)
          return "a frame count must be between 0 and " + std::to_string(kMostFrames);
        t.frameCount = *frames;
        return {};
      });
  FieldRegistry::Expose("Time.time", 0, &t.time);
  FieldRegistry::Expose("Time.unscaledTime", 0, &t.unscaledTime);
  FieldRegistry::Expose("Time.deltaTime", 0, &t.deltaTime);
  FieldRegistry::Expose("Time.unscaledDeltaTime", 0, &t.unscaledDeltaTime);
  FieldRegistry::Expose("Time.smoothDeltaTime", 0, &t.smoothDeltaTime);
  FieldRegistry::Expose("Time.fixedDeltaTime", 0, &t.fixedDeltaTime);
  FieldRegistry::Expose("Time.timeScale", 0, &t.timeScale);
  FieldRegistry::Expose("Time.realtimeSinceStartup", 0, &t.realtimeSinceStartup);
  FieldRegistry::Expose("Time.targetFrameRate", 0, &t.targetFrameRate);
  FieldRegistry::Expose("Screen.width", 0, &state->screen.width);
  FieldRegistry::Expose("Screen.height", 0, &state->screen.height);
  FieldRegistry::Expose("Screen.dpi", 0, &state->screen.dpi);
  // Whether this run's settings reach the save file, and why not; the database itself needs
  // no engine, so tools and tests open one without.
  FieldRegistry::Add(
      "StoredSettings.isSaving", 0,
      [] { return FieldValue(SettingsDatabase::Current() && !SettingsDatabase::Current()->isInMemoryOnly()); },
      nullptr);
  FieldRegistry::Add(
      "StoredSettings.notSavingReason", 0,
      [] {
        return FieldValue(SettingsDatabase::Current() ? SettingsDatabase::Current()->notSavingReason() : std::string{});
      },
      nullptr);
}

Engine::HookId Engine::AddHook(FramePhase phase, Hook hook) {
  const HookId id = ++lastHook;
  hooks[static_cast<size_t>(phase)].push_back({id, std::move(hook)});
  return id;
}

void Engine::RemoveHook(HookId id) {
  for (auto& list : hooks) std::erase_if(list, [id](const HookEntry& h) { return h.id == id; });
}

void Engine::RunHooks(FramePhase phase) {
  const auto& list = hooks[static_cast<size_t>(phase)];
  for (size_t i = 0; i < list.size(); ++i) list[i].hook();
}

void Engine::UpdateClock(double unscaledDelta) {
  TimeState& t = state->time;
  ++t.frameCount;
  t.unscaledDeltaTime = static_cast<float>(unscaledDelta);
  t.unscaledTime += unscaledDelta;
  t.realtimeSinceStartup += unscaledDelta;
  const double capped = std::min(unscaledDelta, static_cast<double>(t.maximumDeltaTime));
  // Game time advances no further than the steps one frame may run.
  const double stepCap = t.fixedDeltaTime > 0 ? kMaxStepsPerFrame * static_cast<double>(t.fixedDeltaTime) : capped;
  const double scaled = std::min(capped * t.timeScale, stepCap);
  t.deltaTime = static_cast<float>(scaled);
  t.time += scaled;
  smoothed = t.frameCount == 1 ? scaled : smoothed + (scaled - smoothed) * 0.2;
  t.smoothDeltaTime = static_cast<float>(smoothed);
}

void Engine::RunFixedSteps(double scaledDelta) {
  stepsLastFrame = 0;
  TimeState& t = state->time;
  const double step = t.fixedDeltaTime;
  if (step <= 0) return;
  accumulator += scaledDelta;
  const float frameDelta = t.deltaTime;
  t.inFixedTimeStep = true;
  while (accumulator + step * kStepSlack >= step && stepsLastFrame < kMaxStepsPerFrame) {
    accumulator -= step;
    ++stepsLastFrame;
    t.deltaTime = static_cast<float>(step);
    t.fixedTime += step;
    t.fixedUnscaledDeltaTime = t.timeScale > 0 ? static_cast<float>(step / t.timeScale) : 0.0f;
    scenePtr->RunPendingStarts();
    scenePtr->RunFixedUpdate();
    RunHooks(FramePhase::PhysicsStep);
  }
  if (accumulator >= step) accumulator = 0;  // the step length shrank: never owe steps
  if (std::fabs(accumulator) < step * kStepSlack) accumulator = 0;
  t.inFixedTimeStep = false;
  t.deltaTime = frameDelta;
}

void Engine::Frame(double unscaledDelta) {
  const double cpuStart = FrameCpuTimes::ThreadCpuMs();
  UpdateClock(unscaledDelta);
  Input::BeginFrame();
  RunHooks(FramePhase::Input);
  RunFixedSteps(state->time.deltaTime);
  scenePtr->RunPendingStarts();
  scenePtr->RunUpdate();
  RunHooks(FramePhase::Sequences);
  RunHooks(FramePhase::Tweens);
  scenePtr->RunLateUpdate();
  const double renderStart = FrameCpuTimes::ThreadCpuMs();
  RunHooks(FramePhase::Render);
  const double renderEnd = FrameCpuTimes::ThreadCpuMs();
  RunHooks(FramePhase::EndOfFrame);
  scenePtr->FlushDestroyed();
  if (settingsDb) settingsDb->FlushIfChanged();
  const double playerStart = FrameCpuTimes::ThreadCpuMs();
  RunHooks(FramePhase::Player);
  const double frameEnd = FrameCpuTimes::ThreadCpuMs();
  const double renderMs = renderEnd - renderStart;
  const double playerMs = frameEnd - playerStart;
  cpuTimes.Record(frameEnd - cpuStart - renderMs - playerMs, renderMs, playerMs, stepsLastFrame);
  // A stop signal ends the game once the frame it came in is complete.
  if (StopSignals::requested()) Quit();
}

int64_t Engine::AdvanceSeconds(double seconds, std::chrono::steady_clock::time_point deadline) {
  int64_t frames = 0;
  const double& now = state->time.unscaledTime;
  const double target = now + seconds;
  // A tolerance of a thousandth of a frame absorbs rounding of the running sum.
  const bool timed = deadline != std::chrono::steady_clock::time_point::max();
  while (now + opts.frameStep * 1e-3 < target && !quitting) {
    Step();
    ++frames;
    if (timed && std::chrono::steady_clock::now() >= deadline) break;
  }
  return frames;
}

void Engine::Pause(bool pause) {
  if (pause == paused) return;
  paused = pause;
  AdNetwork::SetPaused(pause);
  scenePtr->RunApplicationPause(pause);
  if (settingsDb) settingsDb->Flush();
}

void Engine::Quit() {
  if (quitting) return;
  quitting = true;
  scenePtr->RunApplicationQuit();
  if (settingsDb) settingsDb->Flush();
}
