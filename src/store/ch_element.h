#pragma once
// One entry of the store grids (characters and themes): its identity, how it unlocks, its
// picture, the lock look and at most one action button. Its video counts are stored per
// entry; everything else about its unlock state belongs to the screen that owns the grid.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/storage/SettingKey.h"

class GameObject;
class Image;
class Label;
struct UiMaterial;

class ch_element : public CloneableComponent<ch_element> {
 public:
#define CH_ELEMENT_STORETYPE_MEMBERS(X) X(CHARACTER) X(THEMES)
  BRIMFOLD_CLASS_ENUM(_STORETYPE, int32_t, CH_ELEMENT_STORETYPE_MEMBERS, StoreTypeNames)
#define CH_ELEMENT_UNLOCKTYPE_MEMBERS(X) X(COINS) X(VIDEOS) X(DISTANCE) X(SOCIAL) X(FREE) X(RETENTION) X(DELETED)
  BRIMFOLD_CLASS_ENUM(UNLOCKTYPE, int32_t, CH_ELEMENT_UNLOCKTYPE_MEMBERS, UnlockTypeNames)
#define CH_ELEMENT_CHARTYPE_MEMBERS(X) X(CAR) X(HOVER) X(HOVERCAR) X(ROLLER) X(PERSON) X(THEME)
  BRIMFOLD_CLASS_ENUM(CHARTYPE, int32_t, CH_ELEMENT_CHARTYPE_MEMBERS, CharTypeNames)

  static inline const SettingKey<int32_t> kReqVideo{"req_v_{}", SettingStore::Encrypted, 0};
  static inline const SettingKey<int32_t> kWatchedVideo{"watched_v_{}", SettingStore::Encrypted, 0};
  static inline const SettingKey<int32_t> kThemeReqVideo{"t_req_v_{}", SettingStore::Encrypted, 0};
  static inline const SettingKey<int32_t> kThemeWatchedVideo{"t_watched_v_{}", SettingStore::Encrypted, 0};

  _STORETYPE storeype = _STORETYPE::CHARACTER;
  int32_t Index = 0;
  int32_t PlacedIndex = 0;
  bool Unlock_Status = false;
  UNLOCKTYPE unlock_Type = UNLOCKTYPE::FREE;
  CHARTYPE char_type = CHARTYPE::CAR;
  int32_t REQUIRED_VIDEO_AMOUNT = 0;
  float REQUIRED_COIN_AMOUNT = 0;
  float REQUIRED_DISTANCE_AMOUNT = 0;
  int32_t currentVideoAmount = 1000;  // stored with the counts; nothing reads it
  int32_t watchedVideoAmount = 0;

  Image* ch_Image = nullptr;
  GameObject* ch_lock = nullptr;
  GameObject* video_btn = nullptr;
  GameObject* select_btn = nullptr;
  GameObject* distance_btn = nullptr;
  GameObject* coin_btn = nullptr;
  GameObject* selected_mark = nullptr;  // the tick on the entry in use
  GameObject* lock_badge = nullptr;     // the small lock on an entry still to be earned
  Label* lbl_require_video = nullptr;
  Label* lbl_require_coin = nullptr;
  Label* lbl_require_distance = nullptr;
  std::shared_ptr<const UiMaterial> greyScaleMaterial;  // the screen's locked look (characters)

  // Index from the object's name.
  void GetIndex();
  void CustomAwake() { Read_Data(); }
  void Read_Data();
  void Write_Data();
  // The picture's look: characters lose or take the grey look; themes keep their picture.
  void MakeUnlock();
  void MakeLock();
  void CopyFromElement(const ch_element& element);
  // Hides the four buttons.
  void HideButtons();
  // Videos still to watch before the entry unlocks.
  int32_t VideosLeft() const { return REQUIRED_VIDEO_AMOUNT - watchedVideoAmount; }

  void Video_Click();
  void Select_Click();
  void Coin_Click();
  void Distance_Click();

  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;

 private:
  const SettingKey<int32_t>& ReqKey() const;
  const SettingKey<int32_t>& WatchedKey() const;
};
