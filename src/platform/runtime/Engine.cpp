#include "platform/runtime/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/SequenceRunner.h"
#include "platform/animation/TweenManager.h"
#include "platform/core/FieldRegistry.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Paths.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"
#include "platform/runtime/EngineServices.h"
#include "platform/services/HttpClient.h"
#include "platform/storage/SettingsDatabase.h"

namespace {
// Steps whose length is within this fraction of the accumulator still run, so 1/60 s
// frames with a 1/60 s step give exactly one step each despite rounding.
constexpr double kStepSlack = 1e-6;
constexpr int kMaxStepsPerFrame = 64;
}  // namespace

Engine::Engine(EngineOptions options) : opts(std::move(options)) {
  Time::Reset();
  Input::Reset();
  RenderSettings::Reset();
  QualitySettings::Reset();
  Texture::ClearRegistry();
  Screen::requestedWidth = Screen::requestedHeight = 0;
  Screen::width = opts.screenWidth;
  Screen::height = opts.screenHeight;
  if (!opts.dataDir.empty()) Paths::SetPersistentDataPath(opts.dataDir);
  if (opts.openSettings) {
    settingsDb = std::make_unique<SettingsDatabase>(Paths::persistentDataPath() + "/settings.db");
    if (opts.storeKeys) settingsDb->InstallKeys(*opts.storeKeys);
  }
  scenePtr = std::make_unique<Scene>();
  physicsWorld = std::make_unique<PhysicsWorld>(*scenePtr);
  AddHook(FramePhase::PhysicsStep, [this] { physicsWorld->Step(Time::fixedDeltaTime); });
  sequenceRunner = std::make_unique<SequenceRunner>(*scenePtr);
  tweenManager = std::make_unique<TweenManager>(*scenePtr);
  AddHook(FramePhase::Sequences, [this] { sequenceRunner->RunFrame(); });
  AddHook(FramePhase::Tweens, [this] { tweenManager->Update(); });
  AddHook(FramePhase::EndOfFrame, [this] { sequenceRunner->RunEndOfFrame(); });
  ExposeClassWideFields();
  EngineServices::Attach(*this);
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
  EngineServices::Detach();
  if (settingsDb) settingsDb->Flush();
  settingsDb.reset();
}

Engine* Engine::Current() { return static_cast<Engine*>(EngineLoop::Current()); }

void Engine::ExposeClassWideFields() {
  FieldRegistry::Expose("Time.frameCount", 0, &Time::frameCount);
  FieldRegistry::Expose("Time.time", 0, &Time::time);
  FieldRegistry::Expose("Time.unscaledTime", 0, &Time::unscaledTime);
  FieldRegistry::Expose("Time.deltaTime", 0, &Time::deltaTime);
  FieldRegistry::Expose("Time.unscaledDeltaTime", 0, &Time::unscaledDeltaTime);
  FieldRegistry::Expose("Time.smoothDeltaTime", 0, &Time::smoothDeltaTime);
  FieldRegistry::Expose("Time.fixedDeltaTime", 0, &Time::fixedDeltaTime);
  FieldRegistry::Expose("Time.timeScale", 0, &Time::timeScale);
  FieldRegistry::Expose("Time.realtimeSinceStartup", 0, &Time::realtimeSinceStartup);
  FieldRegistry::Expose("Time.targetFrameRate", 0, &Time::targetFrameRate);
  FieldRegistry::Expose("Screen.width", 0, &Screen::width);
  FieldRegistry::Expose("Screen.height", 0, &Screen::height);
  FieldRegistry::Expose("Screen.dpi", 0, &Screen::dpi);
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
  ++Time::frameCount;
  Time::unscaledDeltaTime = static_cast<float>(unscaledDelta);
  Time::unscaledTime += unscaledDelta;
  Time::realtimeSinceStartup += unscaledDelta;
  const double capped = std::min(unscaledDelta, static_cast<double>(Time::maximumDeltaTime));
  const double scaled = capped * Time::timeScale;
  Time::deltaTime = static_cast<float>(scaled);
  Time::time += scaled;
  smoothed = Time::frameCount == 1 ? scaled : smoothed + (scaled - smoothed) * 0.2;
  Time::smoothDeltaTime = static_cast<float>(smoothed);
}

void Engine::RunFixedSteps(double scaledDelta) {
  stepsLastFrame = 0;
  const double step = Time::fixedDeltaTime;
  if (step <= 0) return;
  accumulator += scaledDelta;
  const float frameDelta = Time::deltaTime;
  Time::inFixedTimeStep = true;
  while (accumulator + step * kStepSlack >= step && stepsLastFrame < kMaxStepsPerFrame) {
    accumulator -= step;
    ++stepsLastFrame;
    Time::deltaTime = static_cast<float>(step);
    Time::fixedTime += step;
    Time::fixedUnscaledDeltaTime = Time::timeScale > 0 ? static_cast<float>(step / Time::timeScale) : 0.0f;
    scenePtr->RunPendingStarts();
    scenePtr->RunFixedUpdate();
    RunHooks(FramePhase::PhysicsStep);
  }
  if (stepsLastFrame == kMaxStepsPerFrame) accumulator = 0;  // do not spiral after a long stall
  if (std::fabs(accumulator) < step * kStepSlack) accumulator = 0;
  Time::inFixedTimeStep = false;
  Time::deltaTime = frameDelta;
}

void Engine::Frame(double unscaledDelta) {
  UpdateClock(unscaledDelta);
  Input::BeginFrame();
  RunHooks(FramePhase::Input);
  RunFixedSteps(Time::deltaTime);
  scenePtr->RunPendingStarts();
  scenePtr->RunUpdate();
  RunHooks(FramePhase::Sequences);
  RunHooks(FramePhase::Tweens);
  scenePtr->RunLateUpdate();
  RunHooks(FramePhase::Render);
  RunHooks(FramePhase::EndOfFrame);
  scenePtr->FlushDestroyed();
  if (settingsDb) settingsDb->FlushIfChanged();
}

int64_t Engine::AdvanceSeconds(double seconds) {
  int64_t frames = 0;
  const double target = Time::unscaledTime + seconds;
  // A tolerance of a thousandth of a frame absorbs rounding of the running sum.
  while (Time::unscaledTime + opts.frameStep * 1e-3 < target && !quitting) {
    Step();
    ++frames;
  }
  return frames;
}

void Engine::Pause(bool pause) {
  if (pause == paused) return;
  paused = pause;
  scenePtr->RunApplicationPause(pause);
  if (settingsDb) settingsDb->Flush();
}

void Engine::Quit() {
  if (quitting) return;
  quitting = true;
  scenePtr->RunApplicationQuit();
  if (settingsDb) settingsDb->Flush();
}
