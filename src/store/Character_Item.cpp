/*
 * Runs one character's place in the store carousel. Each frame Update moves the preview to its
 * slot, scales it by its distance from the centre and, when it enters the middle, makes it the
 * carousel's selection. GetIndex has to run before the stored counts are read or written, because
 * Index, taken from the object's name, picks their keys.
 */
#include "store/Character_Item.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "presentation/AudioManager.h"
#include "presentation/prviewobjectRotate.h"
#include "store/Character_Item_Locked.h"
#include "store/Characters_cls.h"
#include "store/EntryName.h"
#include "store/ch_element.h"

void Character_Item::Awake() {
  LEVEL_LOAD_TIME = static_cast<float>(Time::time);
  itemLck = GetComponent<Character_Item_Locked>();
  preRotObj = zoomTransform ? zoomTransform->gameObject().GetComponentInChildren<prviewobjectRotate>(true) : nullptr;
  // Previews start still; Update sets them spinning when they reach the middle.
  SetSpinning(false);
}

void Character_Item::OnDisable() {
  // The preview is switched off along with the item; FollowSlot switches it on again once Update
  // runs and the slot is in view.
  if (zoomTransform) zoomTransform->gameObject().SetActive(false);
}

void Character_Item::GetIndex() {
  Index = EntryName::Parse(gameObject().name);
  if (!itemLck) itemLck = GetComponent<Character_Item_Locked>();  // the carousel may ask before this item woke
  if (itemLck && zoomTransform) itemLck->Collect(zoomTransform->gameObject());
}

// The carousel keeps its counts under the store entry's keys.
void Character_Item::Read_Data() {
  // With nothing stored, the requirement falls back to the item's own amount and the watched count
  // keeps its present value.
  currentVideoAmount = ch_element::kReqVideo.At(Index).GetOr(REQUIRED_VIDEO_AMOUNT);
  watchedVideoAmount = ch_element::kWatchedVideo.At(Index).GetOr(watchedVideoAmount);
}

void Character_Item::Write_Data() {
  ch_element::kReqVideo.At(Index).Set(currentVideoAmount);
  ch_element::kWatchedVideo.At(Index).Set(watchedVideoAmount);
}

void Character_Item::SetUnlockedLook(bool unlocked) {
  if (itemLck) itemLck->SetUnlocked(unlocked);
}

// Full size at the centre, shrinking by 1.5 per unit of distance down to 0.4: x = 0.2 gives 0.7,
// and from 0.4 outwards, on either side, the result stays 0.4.
float Character_Item::ZoomAt(float x) { return std::max(0.4f, 1 - 1.5f * std::fabs(x)); }

// Needs a zoomTransform, which Update checks before calling. Without a carousel the preview stays
// where it is.
void Character_Item::FollowSlot() {
  const Characters_cls* carousel = Characters_cls::instance;
  if (!carousel) return;
  const float x = carousel->CarouselX(transform());
  zoomTransform->SetLocalPosition({x, 0, 0});
  zoomTransform->gameObject().SetActive(std::fabs(x) < carousel->VisibleHalfWidth());
}

void Character_Item::Update() {
  if (!zoomTransform) return;
  FollowSlot();
  // Read after FollowSlot, so the scale fits this frame's position.
  const float z = ZoomAt(zoomTransform->position().x);
  targetScale = z;
  zoomTransform->SetLocalScale({z, z, z});
  if (nameLabel) nameLabel->SetLocalScale({z, z, z});
  // A scale of 0.8 is reached about 0.133 from the centre (1 - 1.5 * 0.133), so only a narrow band
  // counts as the middle. Leaving it stops the spinning once and lets the next entry run the steps
  // below.
  if (z <= 0.8f) {
    if (isMiddle) SetSpinning(false);
    isMiddle = false;
    return;
  }
  // The steps below run once per entry into the middle, not on each frame spent there.
  if (isMiddle) return;
  // No swipe sound in the first second after Awake, so an item that starts in the middle is not
  // announced as a swipe.
  if (Time::time - LEVEL_LOAD_TIME > 1)
    if (AudioManager* audio = AudioManager::instance) audio->PlayOneShot(audio->clip_Shop_Swipe);
  isMiddle = true;
  SetSpinning(true);
  // Set before Update_GUI is called, so the refresh can already find the new selection. When
  // lastselectedIndex already equals Index, the refresh is skipped.
  Characters_cls::currentSelected = Index;
  if (Index != lastselectedIndex) {
    lastselectedIndex = Index;
    if (Characters_cls* carousel = Characters_cls::instance) carousel->Update_GUI();
  }
}

void Character_Item::SetSpinning(bool on) {
  if (preRotObj) preRotObj->SetEnabled(on);
}

void Character_Item::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  out["Character_Item.Index"] = FieldValue(static_cast<int64_t>(Index));
  out["Character_Item.PlacedIndex"] = FieldValue(static_cast<int64_t>(PlacedIndex));
  out["Character_Item.Unlock_Status"] = FieldValue(Unlock_Status);
  out["Character_Item.unlock_Type"] = FieldValue(CHARACTER_UNLOCKTYPE_Names()[static_cast<size_t>(unlock_Type)]);
  out["Character_Item.REQUIRED_VIDEO_AMOUNT"] = FieldValue(static_cast<int64_t>(REQUIRED_VIDEO_AMOUNT));
  out["Character_Item.REQUIRED_COIN_AMOUNT"] = FieldValue(static_cast<double>(REQUIRED_COIN_AMOUNT));
  out["Character_Item.watchedVideoAmount"] = FieldValue(static_cast<int64_t>(watchedVideoAmount));
  out["Character_Item.preRotObj"] = FieldValue(preRotObj && preRotObj->enabled());
  out["Character_Item.isMiddle"] = FieldValue(isMiddle);
  out["Character_Item.targetScale"] = FieldValue(static_cast<double>(targetScale));
  out["Character_Item.lastselectedIndex"] = FieldValue(static_cast<int64_t>(lastselectedIndex));
}
