#pragma once
// One character of the carousel: a slot on the strip the player drags and the character's 3D
// model on the carousel's stage, kept level with the slot. Every frame the model grows toward
// the centre line and shrinks away from it; the one nearest the centre spins and becomes the
// current character. Models outside the strip are switched off, so only the visible few draw.
// Its unlock kind and costs may come from the tuning record; its video counts are stored
// under the same keys as the store grid's entry of the same identity.
#include <cstdint>
#include <map>
#include <string>

#include "config/CHARACTER_UNLOCKTYPE.h"
#include "platform/core/Component.h"
#include "platform/core/StateField.h"
#include "store/StoreState.h"

class Character_Item_Locked;
class RectTransform;
class Transform;
class prviewobjectRotate;

class Character_Item : public Component {
 public:
  using UNLOCKTYPE = CHARACTER_UNLOCKTYPE;
  enum class CHARTYPE : int32_t { CAR = 0, HOVER = 1, HOVERCAR = 2, ROLLER = 3, PERSON = 4 };

  static constexpr StateField<&StoreState::lastselectedIndex> lastselectedIndex{};

  int32_t Index = 0;
  int32_t PlacedIndex = 0;
  bool Unlock_Status = false;
  UNLOCKTYPE unlock_Type = UNLOCKTYPE::FREE;
  CHARTYPE char_type = CHARTYPE::CAR;
  int32_t REQUIRED_VIDEO_AMOUNT = 0;
  float REQUIRED_COIN_AMOUNT = 0;
  int32_t currentVideoAmount = 1000;
  int32_t watchedVideoAmount = 0;
  Transform* zoomTransform = nullptr;       // the model's zoom parent on the stage (world x = carousel x)
  prviewobjectRotate* preRotObj = nullptr;  // the model's spin, found below the zoom when created
  Character_Item_Locked* itemLck = nullptr;
  Transform* nameLabel = nullptr;  // the name under the model, zoomed with it
  bool isMiddle = false;
  float LEVEL_LOAD_TIME = 0;
  float targetScale = 1;

  void Awake() override;
  void Update() override;
  // A closed window or a hidden item takes its model off the stage.
  void OnDisable() override;

  void GetIndex();
  void Read_Data();
  void Write_Data();
  int32_t VideosLeft() const { return REQUIRED_VIDEO_AMOUNT - watchedVideoAmount; }
  void SetUnlockedLook(bool unlocked);
  // The zoom for a model `x` carousel units from the centre line: 1 on it, down to 0.4.
  static float ZoomAt(float x);

  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;

 private:
  void SetSpinning(bool on);
  // Puts the zoom level with the slot and switches the model off outside the strip.
  void FollowSlot();
};
