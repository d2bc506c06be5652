#pragma once
// The retention gift: characters given away on a schedule counted from the installation. At
// launch the first due gift not yet given is picked and its number shown on the gift button; a
// tap fades the screen, unlocks the gift's character through the carousel and opens it. Gifts
// still to come get local notifications at their due times.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/Sequence.h"
#include "platform/core/DateTime.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"
#include "platform/storage/SettingKey.h"
#include "store/StoreState.h"

class Character_Item;
class GameObject;
class Kel_Events;
class Label;

class Gift_Manager : public SceneSingleton<Gift_Manager> {
 public:
  struct RETENTION_GIFT {
    int32_t INDEX = 0;                   // 1-based number of the gift
    Character_Item* giftItem = nullptr;  // the character given
    float days = 0;                      // hours / 24, not read
    float hours = 0;                     // due this many hours after installation
    int32_t takenStatus = 0;             // 1 = handed out (stored)
    int32_t availableStatus = 0;         // 1 = picked at this launch
    std::string notificatonMessage;
  };

  static inline const SettingKey<std::string> kAppInstallTime{"appInstallTime", SettingStore::Plain, ""};
  static inline const SettingKey<std::string> kLastGiftTime{"lastGiftTime", SettingStore::Plain, ""};
  static inline const SettingKey<int32_t> kTakenStatus{"takenstatus{}", SettingStore::Plain, 0};

  DateTime appInstallTime;
  DateTime lastGiftTime;
  GameObject* gift_Button = nullptr;
  Kel_Events* kel_GiftButton = nullptr;
  Label* gift_Number = nullptr;
  std::vector<RETENTION_GIFT> retention_gift;

  static constexpr StateField<&StoreState::currentGiftIndex> currentGiftIndex{};

  void Awake() override;
  void Start() override;

  void ReadData();
  void WriteData();
  void CheckForGift();
  void GiftClick();
  void PrepareNotifcations();

 private:
  Sequence Gift();

  SequenceHandle handOut;
};
