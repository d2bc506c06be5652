#pragma once
// The in-game five-star rating prompt. Two stars or more send the player to the store page,
// one star to a support mail; "not now" starts the count again. `ratingCounter` counts finished
// levels: the prompt comes by itself at 20 (with any network) and the main menu's rate button
// shows from 6. After a rating the count restarts from -1000, after a one-star mail from -100.
#include <cstdint>
#include <vector>

#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"
#include "platform/math/Color.h"
#include "platform/storage/SettingKey.h"
#include "services/GameServicesState.h"

class GameObject;
class Graphic;
class Kel_Events;
class Label;

class Custom_Android_Rating : public SceneSingleton<Custom_Android_Rating> {
 public:
  static constexpr Custom_Android_Rating*& instace = instance;  // the slot under its older spelling
  Kel_Events* kel_window = nullptr;
  GameObject* mainMenuRateBtn = nullptr;
  Color activeStarColor{1, 0.78f, 0.24f, 1};
  Color deActiveStarColor{0.8f, 0.83f, 0.9f, 1};
  std::vector<Graphic*> stars;  // star icons or images
  Label* submitLbl = nullptr;
  static constexpr StateField<&GameServicesState::ActiveRating> ActiveRating{};
  static constexpr StateField<&GameServicesState::ratingCounter> ratingCounter{};

  static inline const SettingKey<int32_t> kRatingCounter{"ratingCounter", SettingStore::Plain, 0};
  static constexpr int32_t kMenuButtonAtStart = 10;
  static constexpr int32_t kMenuButtonFrom = 6;
  static constexpr int32_t kPromptFrom = 20;
  static constexpr int32_t kAfterMail = -100;
  static constexpr int32_t kAfterRating = -1000;

  void Awake() override;

  void CheckForRating(bool isDirect);
  void ShowWindow();
  void StarClick(int number);
  void NotNow_Click();
  void Submit_Click();
  void OpenRating_Playstore();
  void RedirectMail();

 private:
  void HideWindowAndButton();
  void SetRateButton(bool shown);
};
