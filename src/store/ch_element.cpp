/*
 * Loads and saves an entry's video counts, changes its look and passes its clicks to the owning
 * screen. storeype decides both which setting keys hold the counts and which screen gets a click,
 * and Index selects the slot and is the number the screen receives. Both must therefore be set
 * before Read_Data, Write_Data or a click; until then the entry acts as character 0.
 */
#include "store/ch_element.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "store/Character_cls_New.h"
#include "store/EntryName.h"
#include "store/Theme_cls_new.h"

void ch_element::GetIndex() { Index = EntryName::Parse(gameObject().name); }

// The same Index can occur in both grids; separate keys keep character 3 (req_v_3) apart from
// theme 3 (t_req_v_3).
const SettingKey<int32_t>& ch_element::ReqKey() const {
  return storeype == _STORETYPE::CHARACTER ? kReqVideo : kThemeReqVideo;
}
const SettingKey<int32_t>& ch_element::WatchedKey() const {
  return storeype == _STORETYPE::CHARACTER ? kWatchedVideo : kThemeWatchedVideo;
}

void ch_element::Read_Data() {
  // The fallback is the entry's own requirement, so REQUIRED_VIDEO_AMOUNT has to be filled in
  // before this runs.
  currentVideoAmount = ReqKey().At(Index).GetOr(REQUIRED_VIDEO_AMOUNT);
  watchedVideoAmount = WatchedKey().At(Index).GetOr(watchedVideoAmount);
}

void ch_element::Write_Data() {
  ReqKey().At(Index).Set(currentVideoAmount);
  WatchedKey().At(Index).Set(watchedVideoAmount);
}

void ch_element::MakeUnlock() {
  if (storeype != _STORETYPE::CHARACTER) return;
  if (ch_Image) ch_Image->material = nullptr;
  if (ch_lock) ch_lock->SetActive(false);
}

void ch_element::MakeLock() {
  if (storeype != _STORETYPE::CHARACTER) return;
  if (ch_Image) ch_Image->material = greyScaleMaterial;
  if (ch_lock) ch_lock->SetActive(false);
}

// storeype, PlacedIndex, Unlock_Status and the video counts are not copied. The receiving entry
// keeps its own kind, and with it the keys its counts are stored under.
void ch_element::CopyFromElement(const ch_element& element) {
  unlock_Type = element.unlock_Type;
  char_type = element.char_type;
  Index = element.Index;
  REQUIRED_VIDEO_AMOUNT = element.REQUIRED_VIDEO_AMOUNT;
  REQUIRED_COIN_AMOUNT = element.REQUIRED_COIN_AMOUNT;
  REQUIRED_DISTANCE_AMOUNT = element.REQUIRED_DISTANCE_AMOUNT;
  // Only the sprite is taken over; the material, which carries the grey locked look, stays as it
  // was.
  if (ch_Image && element.ch_Image) ch_Image->sprite = element.ch_Image->sprite;
}

void ch_element::HideButtons() {
  for (GameObject* b : {video_btn, select_btn, distance_btn, coin_btn})
    if (b) b->SetActive(false);
}

namespace {
// The screen that owns an entry of this kind gets the press.
template <class Call>
void Forward(ch_element::_STORETYPE type, Call call) {
  // Any kind other than CHARACTER goes to the theme screen, and a press is dropped when the owning
  // screen has no instance. The callers pass generic lambdas, compiled once for each screen type,
  // so both screens must offer the four click methods.
  if (type == ch_element::_STORETYPE::CHARACTER) {
    if (auto* s = Character_cls_New::instance) call(*s);
  } else if (auto* t = Theme_cls_new::instance) {
    call(*t);
  }
}
}  // namespace

void ch_element::Video_Click() {
  Forward(storeype, [this](auto& screen) { screen.Video_Click(Index); });
}
void ch_element::Select_Click() {
  Forward(storeype, [this](auto& screen) { screen.Select_Click(Index); });
}
void ch_element::Coin_Click() {
  Forward(storeype, [this](auto& screen) { screen.Coin_Click(Index); });
}
void ch_element::Distance_Click() {
  Forward(storeype, [this](auto& screen) { screen.Distance_Click(Index); });
}

void ch_element::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  out["ch_element.storeype"] = FieldValue(StoreTypeNames()[static_cast<size_t>(storeype)]);
  out["ch_element.Index"] = FieldValue(static_cast<int64_t>(Index));
  out["ch_element.PlacedIndex"] = FieldValue(static_cast<int64_t>(PlacedIndex));
  out["ch_element.Unlock_Status"] = FieldValue(Unlock_Status);
  out["ch_element.unlock_Type"] = FieldValue(UnlockTypeNames()[static_cast<size_t>(unlock_Type)]);
  out["ch_element.char_type"] = FieldValue(CharTypeNames()[static_cast<size_t>(char_type)]);
  out["ch_element.REQUIRED_VIDEO_AMOUNT"] = FieldValue(static_cast<int64_t>(REQUIRED_VIDEO_AMOUNT));
  out["ch_element.REQUIRED_COIN_AMOUNT"] = FieldValue(static_cast<double>(REQUIRED_COIN_AMOUNT));
  out["ch_element.REQUIRED_DISTANCE_AMOUNT"] = FieldValue(static_cast<double>(REQUIRED_DISTANCE_AMOUNT));
  out["ch_element.currentVideoAmount"] = FieldValue(static_cast<int64_t>(currentVideoAmount));
  out["ch_element.watchedVideoAmount"] = FieldValue(static_cast<int64_t>(watchedVideoAmount));
}
