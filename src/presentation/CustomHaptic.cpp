/*
 * Keeps the haptics flag, its stored setting, the toggle and the off marker in step, and lets a
 * haptic through only while the flag is on. Awake loads the flag before the toggle is set from it;
 * game events then reach the triggers through the current instance.
 */
#include "presentation/CustomHaptic.h"

#include "events/GameEvents.h"
#include "platform/core/Scene.h"
#include "platform/services/Haptics.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/ui/Toggle.h"

namespace {
const char* KindName(HapticKind kind) {
  switch (kind) {
    case HapticKind::LightImpact:
      return "LightImpact";
    case HapticKind::MediumImpact:
      return "MediumImpact";
    case HapticKind::HeavyImpact:
      return "HeavyImpact";
    case HapticKind::Success:
      return "Success";
    case HapticKind::Error:
      return "Error";
    case HapticKind::SelectionChange:
      return "SelectionChange";
  }
  return "";
}
}  // namespace

void CustomHaptic::Awake() {
  // Has to come before Set_UI_Items, which writes the flag back to storage. A stored value other
  // than 1 counts as off and is saved as 0.
  isHaptic = kHaptic.Get() == 1;
  Set_UI_Items();
  ExposeFields();
}

void CustomHaptic::Start() { Trigger_Light(); }

void CustomHaptic::Set_UI_Items() {
  if (auto* t = scene().Get<Toggle>(hapticToggle)) t->SetIsOnWithoutNotify(!isHaptic);
  HapticButton_Click();
}

// Takes the flag from the toggle's state instead of flipping it, so calling it twice changes
// nothing more. Without a toggle the flag stays as it was and is still stored.
void CustomHaptic::HapticButton_Click() {
  if (auto* t = scene().Get<Toggle>(hapticToggle)) isHaptic = !t->isOn();
  kHaptic.Set(isHaptic ? 1 : 0);
  if (GameObject* marker = scene().Get(OffLine)) marker->SetActive(!isHaptic);
}

void CustomHaptic::Play(HapticKind kind) {
  if (isHaptic) Haptics::Trigger(kind);
}

void CustomHaptic::ExposeFields() {
  FieldRegistry::Add(
      "CustomHaptic.isHaptic", serial(), [] { return FieldValue(isHaptic); }, nullptr);
  // What a headless run's recording service received; empty where haptics are really felt.
  FieldRegistry::Add(
      "Haptics.played", serial(),
      [] {
        FieldValue::List out;
        // The cast yields null for any other service, which leaves the list empty.
        if (const auto* recording = dynamic_cast<const RecordingHaptics*>(Haptics::service()))
          for (HapticKind k : recording->played) out.emplace_back(std::string(KindName(k)));
        return FieldValue(out);
      },
      nullptr);
}

void CustomHaptic::Listen(GameEvents& events) {
  events.Subscribe<CoinPicked>([](const CoinPicked&) {
    if (CustomHaptic* haptic = instance) haptic->Trigger_Medium();
  });
  events.Subscribe<LevelWon>([](const LevelWon& won) {
    // A skipped level triggers no haptic.
    if (CustomHaptic* haptic = instance; haptic && !won.skipped) haptic->Trigger_Error();
  });
}
