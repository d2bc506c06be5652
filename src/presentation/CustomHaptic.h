#pragma once
// Haptic feedback for game events: six triggers, each one kind of the platform's haptic
// service, all silent while the stored haptics switch is off. The settings toggle shows
// "haptics off" when on; its handler is HapticButton_Click (AudioObjects binds it).
#include <cstdint>

#include "platform/core/ObjectHandle.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"
#include "platform/services/HapticService.h"
#include "platform/storage/SettingKey.h"
#include "presentation/PresentationState.h"

class GameEvents;
class Toggle;

class CustomHaptic : public SceneSingleton<CustomHaptic> {
 public:
  static inline const SettingKey<int32_t> kHaptic{"isHaptic", SettingStore::Plain, 1};

  static constexpr StateField<&PresentationState::isHaptic> isHaptic{};

  ComponentHandle hapticToggle;  // Toggle; on means haptics off
  ObjectHandle OffLine;          // shown while haptics are off (a line through the icon)
  void Awake() override;
  void Start() override;

  void Set_UI_Items();
  void HapticButton_Click();

  void Trigger_Light() { Play(HapticKind::LightImpact); }
  void Trigger_Medium() { Play(HapticKind::MediumImpact); }
  void Trigger_Heavy() { Play(HapticKind::HeavyImpact); }
  void Trigger_Success() { Play(HapticKind::Success); }
  void Trigger_Error() { Play(HapticKind::Error); }
  void Trigger_SelectionChange() { Play(HapticKind::SelectionChange); }

  // Subscribes to the game's events that call for a tap; once, while the scene is built.
  static void Listen(GameEvents& events);

 private:
  void Play(HapticKind kind);
  void ExposeFields();
};
