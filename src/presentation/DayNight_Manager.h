#pragma once
// The day/night flag and its settings toggle. The theme screen sets the flag when theme 0
// (day) or theme 1 (night) is applied; by design nothing applies day or night colours
// (UpdateMode and ModeChange do nothing).
#include "platform/core/SceneSingleton.h"
#include "platform/storage/SettingKey.h"

class Toggle;

class DayNight_Manager : public SceneSingleton<DayNight_Manager> {
 public:
  // Read only: nothing in the game writes it.
  static inline const SettingKey<int32_t> kDay{"isDay", SettingStore::Plain, 0};

  bool isDay = false;
  Toggle* dayToggle = nullptr;  // the settings toggle; on means night

  void Awake() override;
  void OnApplicationQuit() override;

  void UpdateMode() {}
  void ModeChange() {}
};
