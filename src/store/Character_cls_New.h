#pragma once
// The character store: a scrollable grid of the scooper's looks, each bought with coins,
// earned with rewarded videos, reached by level, or given away (free, retention gift). An
// unlocked character can be selected; the selection goes to the scooper's model switcher at
// once and is stored. Characters of the level kind unlock by themselves after a won level
// that reaches their requirement, and light the badges on the menu's store button until the
// store window is next opened. The theme store shares the window and the badges.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Sequence.h"
#include "platform/core/Event.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"
#include "platform/storage/SettingKey.h"
#include "store/StoreState.h"

class GameObject;
class Kel_Events;
class Transform;
class ch_element;
struct UiMaterial;

class Character_cls_New : public SceneSingleton<Character_cls_New> {
 public:
  // Shared with the carousel, which keeps its state under the same keys.
  static inline const SettingKey<int32_t> kScS{"ScS{}", SettingStore::Encrypted, 0};
  static inline const SettingKey<int32_t> kScurrentSelected{"ScurrentSelected", SettingStore::Encrypted, 47};
  static inline const SettingKey<int32_t> kNotificationStatus{"c_notificationStatus", SettingStore::Encrypted, 0};
  static inline const SettingKey<float> kLastUnlockedDistance{"lastUnlockedDistance", SettingStore::Encrypted, 0};

  static constexpr StateField<&StoreState::character_cls_New_ScurrentSelected> ScurrentSelected{};
  static constexpr StateField<&StoreState::c_notificationStatus> c_notificationStatus{};
  static constexpr StateField<&StoreState::character_cls_New_character_Count> character_Count{};

  Kel_Events* new_character_Kel = nullptr;
  std::shared_ptr<const UiMaterial> greyScaleMaterial;
  Transform* characterScrollView = nullptr;
  GameObject* kel_characterParent = nullptr;
  GameObject* kel_themeParent = nullptr;
  std::vector<GameObject*> notifationSprites;
  GameObject* notifationSprite = nullptr;
  GameObject* UnlockNotification = nullptr;
  GameObject* lock_Notification = nullptr;
  float lastUnlockedDistance = 0;
  int32_t DEFAULT_CHAR_INDEX = 47;
  int32_t TEST_CHAR_INDEX = 1;
  std::vector<ch_element*> ch_Elements;  // sorted by Index
  float c_lastUnlockedDistance = 0;
  std::vector<int32_t> ch_keys;
  std::vector<int32_t> ScS;  // 1: the entry at that position is unlocked
  ch_element* current_Ch_Item = nullptr;
  int32_t earnCharIndex = 0;
  int32_t delayUnlockIndex = 0;

  // The scene set-up has put the entries under characterScrollView by the time this runs.
  void Awake() override;
  void Start() override;

  void Character_Window_Click(bool isGift);
  void Close_Click();
  void Select_Click(int index);
  // Unlocks `index` 0.2 s later when the balance covers its price (a later press replaces a
  // pending one), else only the error haptic.
  void Coin_Click(int index);
  void Video_Click(int index);
  void Distance_Click(int index);
  // Unlocks every locked level character whose requirement the current level has reached.
  void CheckForUnlock();
  void RefreshNofication();
  void RefreshCharacters_UI();
  // Takes in what the carousel unlocked since (a gift, say) and shows the grid again.
  void RefreshUnlocks();
  void UnlockCharacter(int ch_Index);
  void Sucessfull_video();
  void ApplyCharacter();
  void TestUnlockAll();
  void Read_Achievement_Data();
  void Write_Achievement_Data();

  // Unlocks are permanent and two screens keep them: every unlock stored meanwhile (by the
  // carousel, the retention gift) is kept in `states`.
  static void MergeStoredUnlocks(std::vector<int32_t>& states);
  // The entry at `position`, or null.
  ch_element* At(int position) const;

  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;

 private:
  void RefreshCharacter_Index();
  void DelayedCoinUnlock();
  void on_XML_Update();
  void ExposeFields();

  SequenceHandle coinUnlock;
  SequenceHandle videoWait;
  SequenceHandle badgeRefresh;
  Event<>::Subscription rewardComplete;
  Event<>::Subscription xmlLoaded;
};
