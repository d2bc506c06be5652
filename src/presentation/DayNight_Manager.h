#pragma once
// The day/night flag and its settings toggle. The theme screen sets the flag when theme 0
// (day) or theme 1 (night) is applied; nothing applies day or night colours yet.
#include "platform/core/Component.h"

class Toggle;

class DayNight_Manager : public Component {
 public:
  static inline DayNight_Manager* instance = nullptr;

  bool isDay = false;
  Toggle* dayToggle = nullptr;  // the settings toggle; on means night

  void Awake() override;
  void OnDestroy() override;
  // The slot never outlives its scene, even when the scene goes without destroy steps.
  ~DayNight_Manager() override;
  void OnApplicationQuit() override;

  void UpdateMode() {}
  void ModeChange() {}
};
