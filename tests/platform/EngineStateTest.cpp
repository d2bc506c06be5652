/*
 * Shows that state reached through class-wide names belongs to the running engine and ends with
 * it. A table pairs each value with a change and a check; the changes run in a first engine, and
 * the same checks run again in a second one. Lists of live cameras, lights, renderers and canvases
 * must be empty there too. A last test covers use of such state while no engine exists, where
 * debug and release builds behave differently.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/audio/AudioListener.h"
#include "platform/core/FieldRegistry.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Engine.h"
#include "platform/services/Haptics.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/services/RecordingUrlService.h"
#include "platform/services/SystemLanguage.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DevInspector.h"
#include "platform/ui/NativePopups.h"
#include "support/TempDir.h"

namespace {
// One class-wide value: how the first engine changes it, and whether it reads as a new
// engine's.
struct ClassWideValue {
  const char* name;
  // Has to leave isFresh false while the first engine runs; a change without effect would let the
  // check in the second engine pass without proving anything.
  std::function<void()> change;
  std::function<bool()> isFresh;
};

// The cast is unchecked, so this helper and the next are valid only while the running engine uses
// the recording services.
size_t Played() { return static_cast<RecordingHaptics*>(Haptics::service())->played.size(); }
size_t Opened() { return static_cast<RecordingUrlService*>(UrlOpener::service())->opened.size(); }

// The random state and the system language have no fixed starting value, so they are passed in as
// read from the first engine. The lambdas keep copies, and reach everything else through the
// class-wide names when called, so one table serves both engines.
std::vector<ClassWideValue> Values(const Random::State& freshRandom, Language systemLanguage) {
  return {
      {"Time.frameCount", [] {}, [] { return Time::frameCount == 0 && Time::time == 0.0; }},
      {"Time.timeScale", [] { Time::timeScale = 0.5f; }, [] { return Time::timeScale == 1.0f; }},
      {"Time.fixedDeltaTime", [] { Time::fixedDeltaTime = 0.05f; }, [] { return Time::fixedDeltaTime == 0.02f; }},
      {"Time.targetFrameRate", [] { Time::targetFrameRate = 30; }, [] { return Time::targetFrameRate == -1; }},
      {"Screen", [] { Screen::SetResolution(640, 480, false), Screen::dpi = 96; },
       [] { return Screen::width == 1080 && Screen::requestedWidth == 0 && Screen::dpi == 420.0f; }},
      {"Input", [] { Input::QueuePointer(Input::Phase::Down, 5, 5); },
       [] { return !Input::hasPendingEvents() && !Input::GetMouseButton(0); }},
      {"RenderSettings",
       [] { RenderSettings::fog = true, RenderSettings::backgroundMaterial = std::make_shared<Material>(); },
       [] { return !RenderSettings::fog && RenderSettings::backgroundMaterial.value() == nullptr; }},
      {"QualitySettings", [] { QualitySettings::shadowResolution = ShadowResolution::High; },
       [] { return QualitySettings::shadowResolution == ShadowResolution::Medium; }},
      {"Texture", [] { Texture::Register("icon", std::make_shared<Texture>(2, 2)); },
       [] { return Texture::Find("icon") == nullptr; }},
      {"Random", [] { Random::InitState(99); }, [freshRandom] { return Random::GetState() == freshRandom; }},
      {"FieldRegistry",
       [] {
         FieldRegistry::Add(
             "Probe.value", 7, [] { return FieldValue(int64_t{1}); }, nullptr);
       },
       [] { return !FieldRegistry::Has("Probe.value"); }},
      {"NativePopups", [] { NativePopups::ShowMessageBox("Title", "Text", {}), NativePopups::ShowBusyIndicator(); },
       [] { return !NativePopups::isModal(); }},
      {"DevInspector", [] { DevInspector::SetVisible(true); }, [] { return !DevInspector::isVisible(); }},
      {"SystemLanguage",
       [systemLanguage] {
         // Picks a language other than the system's own, so the override shows even on a machine
         // set to Korean.
         SystemLanguage::SetOverride(systemLanguage == Language::Korean ? Language::German : Language::Korean);
       },
       [systemLanguage] { return SystemLanguage::Get() == systemLanguage; }},
      {"Haptics", [] { Haptics::Trigger(HapticKind::Success); }, [] { return Played() == 0; }},
      {"UrlOpener", [] { UrlOpener::Open("https://brimfold.invalid/"); }, [] { return Opened() == 0; }},
      {"AudioListener", [] { AudioListener::SetVolume(0.25f); }, [] { return AudioListener::volume() == 1.0f; }},
  };
}
}  // namespace

// Everything the game reaches through a class-wide facade belongs to the running engine: the
// second engine finds none of what the first one changed, though nothing was reset.
TEST(EngineState, ASecondEngineStartsCleanWithNothingReset) {
  // Stops log lines from being echoed to the test output.
  Log::SetEcho(false);
  TempDir dataDir;
  const EngineOptions options{.headless = true, .dataDir = dataDir.str()};
  Random::State freshRandom;
  Language systemLanguage;
  std::vector<ClassWideValue> values;
  {
    // The scope ends the first engine before the second is made, so the two never run side by
    // side.
    Engine first(options);
    // Both values must be read before any change runs, because they are what the second engine is
    // compared with.
    freshRandom = Random::GetState();
    systemLanguage = SystemLanguage::Get();
    values = Values(freshRandom, systemLanguage);
    // These components are listed class-wide while they live. Nothing destroys them by hand; the
    // lists must be empty again once their engine has gone.
    GameObject& stage = first.scene().CreateObject("Stage");
    stage.AddComponent<Camera>();
    stage.AddComponent<Light>();
    stage.AddComponent<MeshRenderer>();
    stage.AddComponent<Canvas>();
    // All changes are made before any is checked. The frame counter has no change of its own and
    // moves only through the second of frames that follows, and the queued press has no release,
    // so it is still visible afterwards as a held button.
    for (const auto& v : values) v.change();
    first.AdvanceSeconds(1);
    for (const auto& v : values) EXPECT_FALSE(v.isFresh()) << v.name << " did not change in the first engine";
  }
  Engine second(options);
  // The same checks now read the second engine's state; nothing was set back in between.
  for (const auto& v : values) EXPECT_TRUE(v.isFresh()) << v.name << " leaked into the second engine";
  EXPECT_TRUE(Camera::allCameras().empty());
  EXPECT_EQ(Light::main(), nullptr);
  EXPECT_TRUE(MeshRenderer::all().empty());
  EXPECT_TRUE(Canvas::All().empty());
  // A headless engine offers no graphics.
  EXPECT_FALSE(Graphics::available());
}

// Class-wide values with no engine running are a programmer error: a log line, an assert in
// debug builds, and in release builds a detached copy that no engine ever sees.
TEST(EngineState, UsingItWithNoEngineIsALoudError) {
  Log::SetEcho(false);
#ifdef NDEBUG
  // With no engine the write is logged and lands in the detached copy, so the engine made below
  // still starts with a time scale of 1 and not 0.
  Time::timeScale = 0;
  EXPECT_TRUE(Log::Contains("Engine state used with no engine running"));
  Engine engine(EngineOptions{.openSettings = false});
  EXPECT_EQ(Time::timeScale, 1.0f);
#else
  // The statement runs in a child process, so the failing assert ends that process and not the
  // test run.
  EXPECT_DEATH(Time::timeScale = 0, "make an Engine first");
#endif
}
