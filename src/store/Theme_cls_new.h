#pragma once
// The theme tab of the store window: the scene's looks, free, earned with rewarded videos,
// bought with coins, or reached by high score. Theme 0 is the day look and theme 1 the night
// look of the day/night manager; the selection is stored and applied at every launch.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/animation/Sequence.h"
#include "platform/core/Event.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"
#include "platform/storage/SettingKey.h"
#include "store/StoreState.h"

class Kel_Events;
class Transform;
class ch_element;

class Theme_cls_new : public SceneSingleton<Theme_cls_new> {
 public:
  static inline const SettingKey<int32_t> kStS{"StS{}", SettingStore::Encrypted, 0};
  static inline const SettingKey<int32_t> kScurrentThemeSelected{"ScurrentThemeSelected", SettingStore::Encrypted, 0};
  static inline const SettingKey<int32_t> kNotificationStatus{"t_notificationStatus", SettingStore::Encrypted, 0};

  static constexpr StateField<&StoreState::ScurrentThemeSelected> ScurrentThemeSelected{};
  static constexpr StateField<&StoreState::t_notificationStatus> t_notificationStatus{};
  static constexpr StateField<&StoreState::theme_cls_new_character_Count> character_Count{};

  Kel_Events* new_character_Kel = nullptr;
  Transform* characterScrollView = nullptr;
  std::vector<ch_element*> ch_Elements;  // hierarchy order: the stored state belongs to the position
  int32_t DEFAULT_CHAR_INDEX = 0;
  float t_lastUnlockedDistance = 0;
  std::vector<int32_t> StS;
  int32_t earnCharIndex = 0;
  int32_t delayUnlockIndex = 0;

  void Awake() override;
  void Start() override;

  void Select_Click(int index);
  void Video_Click(int index);
  // Themes sell like characters: unlocked 0.2 s later when the balance covers the price.
  void Coin_Click(int index);
  void Distance_Click(int index);
  void Sucessfull_video();
  void UnlockCharacter(int ch_Index);
  void ApplyCharacter();
  void CheckForUnlock();
  void RefreshCharacters_UI();
  void TestUnlockAll();
  void Read_Achievement_Data();
  void Write_Achievement_Data();

  ch_element* At(int position) const;

  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;

 private:
  void DelayedCoinUnlock();
  void ExposeFields();

  SequenceHandle coinUnlock;
  SequenceHandle videoWait;
  Event<>::Subscription rewardComplete;
};
