#include "platform/runtime/EngineServices.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/BuildConfig.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/runtime/Engine.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/ControllerHaptics.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/GameServices.h"
#include "platform/services/Haptics.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/services/RecordingUrlService.h"
#include "platform/services/SystemUrlService.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/DevInspector.h"
#include "platform/ui/UiEventSystem.h"

void EngineServices::Install(Engine& engine) {
  const bool headless = engine.options().headless;
  AudioDevice::Configure(headless);
  if (headless) {
    Haptics::Install(std::make_unique<RecordingHaptics>());
    UrlOpener::Install(std::make_unique<RecordingUrlService>());
  } else {
    Haptics::Install(std::make_unique<ControllerHaptics>());
    UrlOpener::Install(std::make_unique<SystemUrlService>());
  }
  // The local player profile and the notification schedule are kept in the settings of every
  // run; only windowed runs show notifications on the desktop too.
  GameServices::Install(std::make_unique<LocalGameServices>(BuildConfig::StringOr("services.leaderboard", "")));
  LocalNotifications::Install(std::make_unique<DesktopNotifications>(!headless));
  engine.AddHook(FramePhase::Input, [] {
    if (Input::GetKeyDown(KeyCode::F1)) DevInspector::Toggle();
    UiEventSystem::Process();
  });
  // Ad callbacks come after the frame's updates, as the other main-thread hand-offs do.
  engine.AddHook(FramePhase::Sequences, [] {
    AdNetwork::Update(Time::unscaledDeltaTime.value());
    LocalNotifications::Update();
  });
}
