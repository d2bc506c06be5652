#pragma once
// The buttons that leave the game: the maker's pages on three social networks (the app link
// first, the web page if no app took over), the maker's web site, the store page and the
// feedback mail; and two launch counters.
#include <cstdint>

#include "platform/animation/Sequence.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"
#include "platform/storage/SettingKey.h"
#include "services/GameServicesState.h"

class Social_Links : public SceneSingleton<Social_Links> {
 public:
  static constexpr StateField<&GameServicesState::global_Session_Count> global_Session_Count{};
  static constexpr StateField<&GameServicesState::global_gameplay_Count> global_gameplay_Count{};
  static constexpr StateField<&GameServicesState::local_gameplay_Count> local_gameplay_Count{};
  bool isSesssionDone = false;
  float LEVEL_LOAD_TIME = 0;
  bool leftApp = false;

  static inline const SettingKey<int32_t> kSessionCount{"global_Session_Count", SettingStore::Plain, 0};
  static inline const SettingKey<int32_t> kGameplayCount{"global_gameplay_Count", SettingStore::Plain, 0};

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  void NonGamePlay_Setting_socialLike_Click();
  void NonGamePlay_Setting_Twitter_Click();
  void NonGamePlay_Setting_Instagram_Click();
  void NonGamePlay_Setting_website_Click();
  void NonGamePlay_MainMenu_info_Rate_Click();
  void SendFeedBackMail();
  void CheckForRating();
  // The store asks for it on the third unlock; this platform has no native prompt, so the
  // request is only logged (the in-game rating window has its own counter rules).
  void Show_Native_Rating();
  void GameOver();

 private:
  SequenceHandle socialPage, twitterPage, instagramPage;
};
