#include "store/Character_Item.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "presentation/AudioManager.h"
#include "store/Character_Item_Locked.h"
#include "store/Characters_cls.h"
#include "store/EntryName.h"
#include "store/ch_element.h"

void Character_Item::Awake() {
  LEVEL_LOAD_TIME = static_cast<float>(Time::time);
  itemLck = GetComponent<Character_Item_Locked>();
  SetSpinning(false);
}

void Character_Item::GetIndex() {
  Index = EntryName::Parse(gameObject().name);
  if (itemLck) itemLck->Collect();
}

// The carousel keeps its counts under the store entry's keys.
void Character_Item::Read_Data() {
  currentVideoAmount = ch_element::kReqVideo.At(Index).GetOr(REQUIRED_VIDEO_AMOUNT);
  watchedVideoAmount = ch_element::kWatchedVideo.At(Index).GetOr(watchedVideoAmount);
}

void Character_Item::Write_Data() {
  ch_element::kReqVideo.At(Index).Set(currentVideoAmount);
  ch_element::kWatchedVideo.At(Index).Set(watchedVideoAmount);
}

void Character_Item::SetUnlockedLook(bool unlocked) {
  if (itemLck) itemLck->SetUnlocked(unlocked);
  if (picture) picture->material = unlocked ? nullptr : greyScaleMaterial;
}

float Character_Item::ZoomAt(float x) { return std::max(0.4f, 1 - 1.5f * std::fabs(x)); }

float Character_Item::OffsetFromCentre() const {
  const Characters_cls* carousel = Characters_cls::instance;
  return carousel && zoomTransform ? carousel->CarouselX(*zoomTransform) : 0;
}

void Character_Item::Update() {
  if (!zoomTransform) return;
  const float z = ZoomAt(OffsetFromCentre());
  targetScale = z;
  zoomTransform->SetLocalScale({z, z, z});
  if (z <= 0.8f) {
    if (isMiddle) SetSpinning(false);
    isMiddle = false;
    return;
  }
  if (isMiddle) return;
  if (Time::time - LEVEL_LOAD_TIME > 1)
    if (AudioManager* audio = AudioManager::instance) audio->PlayOneShot(audio->clip_Shop_Swipe);
  isMiddle = true;
  SetSpinning(true);
  Characters_cls::currentSelected = Index;
  if (Index != lastselectedIndex) {
    lastselectedIndex = Index;
    if (Characters_cls* carousel = Characters_cls::instance) carousel->Update_GUI();
  }
}

void Character_Item::SetSpinning(bool on) {
  if (preRotObj) {
    preRotObj->SetEnabled(on);
    return;
  }
  // Stand-in until the preview rotator lands with the models: the spin is only logged.
  if (on) Log::Info("Character_Item.preRotObj " + std::to_string(Index));
}

void Character_Item::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  out["Character_Item.Index"] = FieldValue(static_cast<int64_t>(Index));
  out["Character_Item.PlacedIndex"] = FieldValue(static_cast<int64_t>(PlacedIndex));
  out["Character_Item.Unlock_Status"] = FieldValue(Unlock_Status);
  out["Character_Item.unlock_Type"] = FieldValue(CHARACTER_UNLOCKTYPE_Names()[static_cast<size_t>(unlock_Type)]);
  out["Character_Item.REQUIRED_VIDEO_AMOUNT"] = FieldValue(static_cast<int64_t>(REQUIRED_VIDEO_AMOUNT));
  out["Character_Item.REQUIRED_COIN_AMOUNT"] = FieldValue(static_cast<double>(REQUIRED_COIN_AMOUNT));
  out["Character_Item.watchedVideoAmount"] = FieldValue(static_cast<int64_t>(watchedVideoAmount));
  out["Character_Item.isMiddle"] = FieldValue(isMiddle);
  out["Character_Item.targetScale"] = FieldValue(static_cast<double>(targetScale));
  out["Character_Item.lastselectedIndex"] = FieldValue(static_cast<int64_t>(lastselectedIndex));
}
