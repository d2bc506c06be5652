/*
 * Works on two vectors that run in step: entry k of a grid and its unlock state k, where 1 means
 * unlocked. A screen collects its entries, reads the states, lets UnlockReached, CountVideo or Pay
 * decide whether something opens, then writes the states back and redraws with ShowAll. The
 * screens own both vectors and the pending sequences; the one value kept here is which screen
 * asked for the last character video. Coin and video unlocks finish later than the press, so their
 * conditions are tested again at the end.
 */
#include "store/StoreGrid.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "economy/Inventory_Manager.h"
#include "events/GameEvents.h"
#include "localisation/LocalText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Label.h"
#include "presentation/AudioManager.h"
#include "presentation/CustomHaptic.h"
#include "store/ch_element.h"
#include "ui/KelGlobal.h"

std::vector<ch_element*> StoreGrid::Collect(Transform* parent, bool includeInactive) {
  std::vector<ch_element*> entries;
  if (!parent) return entries;
  entries = parent->gameObject().GetComponentsInChildren<ch_element>(includeInactive);
  for (size_t k = 0; k < entries.size(); ++k) {
    entries[k]->GetIndex();
    // Set before any sort, so after SortByIndex it still tells the place in the hierarchy, not the
    // place in the vector.
    entries[k]->PlacedIndex = static_cast<int32_t>(k);
  }
  return entries;
}

void StoreGrid::SortByIndex(std::vector<ch_element*>& entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const ch_element* a, const ch_element* b) { return a->Index < b->Index; });
}

ch_element* StoreGrid::At(const std::vector<ch_element*>& entries, int position) {
  return position >= 0 && position < static_cast<int>(entries.size()) ? entries[position] : nullptr;
}

void StoreGrid::ShowAll(const std::vector<ch_element*>& entries, const std::vector<int32_t>& states, int32_t selected,
                        const Texts& texts) {
  // `states` is read by position without a check, so it must be at least as long as `entries`. A
  // `selected` outside the grid, such as -1, leaves every entry unticked.
  for (size_t k = 0; k < entries.size(); ++k) {
    ch_element& e = *entries[k];
    e.Unlock_Status = states[k] == 1;
    ShowEntry(e, e.Unlock_Status, texts);
    MarkSelected(e, static_cast<int32_t>(k) == selected);
  }
}

bool StoreGrid::UnlockReached(const std::vector<ch_element*>& entries, std::vector<int32_t>& states, float reached,
                              float& lastUnlocked) {
  bool any = false;
  for (size_t k = 0; k < entries.size(); ++k) {
    const ch_element& e = *entries[k];
    if (states[k] == 1 || e.unlock_Type != ch_element::UNLOCKTYPE::DISTANCE || e.REQUIRED_DISTANCE_AMOUNT > reached)
      continue;
    states[k] = 1;
    // The last match in vector order wins, not the largest. With `reached` 50 and requirements 20,
    // 50 and 80, the first two open and this ends at 50; in the order 50, 20 it would end at 20.
    lastUnlocked = e.REQUIRED_DISTANCE_AMOUNT;
    any = true;
  }
  return any;
}

bool StoreGrid::CountVideo(ch_element& e, int32_t state) {
  e.Read_Data();
  ++e.watchedVideoAmount;
  // The state test keeps a further video for an entry that is already open from reporting its
  // unlock a second time.
  return e.VideosLeft() <= 0 && state == 0;
}

void StoreGrid::ReadStates(const SettingKey<int32_t>& key, std::vector<int32_t>& states) {
  // The length of `states` decides how many keys are read, so the caller sizes it to the grid
  // first.
  for (size_t k = 0; k < states.size(); ++k) states[k] = key.At(static_cast<int64_t>(k)).Get();
}

void StoreGrid::WriteStates(const SettingKey<int32_t>& key, const std::vector<int32_t>& states) {
  for (size_t k = 0; k < states.size(); ++k) key.At(static_cast<int64_t>(k)).Set(states[k]);
}

void StoreGrid::PressCoin(Component& owner, SequenceHandle& pending, const ch_element& e,
                          std::function<void()> unlock) {
  // Takes no coins: this only answers the press, and Pay checks the balance again when `unlock`
  // runs. A press that can't be afforded returns before the stop below, so an unlock already
  // waiting still goes ahead.
  if (!Affordable(e.REQUIRED_COIN_AMOUNT)) {
    if (CustomHaptic* haptic = CustomHaptic::instance) haptic->Trigger_Error();
    return;
  }
  // Presses 0.1 s apart leave one unlock, which runs 0.3 s after the first press.
  StopSequence(pending);
  pending = InvokeAfter(owner, kCoinUnlockDelay, std::move(unlock));
}

std::string StoreGrid::ShortFloat(float value) {
  char buffer[32];
  const auto [end, err] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the string is built from the range it filled.
  return err == std::errc{} ? std::string(buffer, end) : std::to_string(value);
}

void StoreGrid::ShowEntry(ch_element& e, bool unlocked, const Texts& texts) {
  // Hiding comes first because the code below only ever turns one button on; an entry that has
  // just been unlocked would otherwise keep its old price button beside the select button.
  e.HideButtons();
  if (e.lock_badge) e.lock_badge->SetActive(!unlocked);
  if (unlocked) {
    e.MakeUnlock();
    if (e.select_btn) e.select_btn->SetActive(true);
    return;
  }
  e.MakeLock();
  switch (e.unlock_Type) {
    case ch_element::UNLOCKTYPE::COINS:
      if (e.coin_btn) e.coin_btn->SetActive(true);
      if (e.lbl_require_coin)
        e.lbl_require_coin->SetText(texts.coinPrefix +
                                    KelGlobal::FormatNumber_Without_Decimal_Zero(e.REQUIRED_COIN_AMOUNT));
      break;
    case ch_element::UNLOCKTYPE::VIDEOS:
      if (e.video_btn) e.video_btn->SetActive(true);
      if (e.lbl_require_video) e.lbl_require_video->SetText(LocalText::Format("{0} LEFT", e.VideosLeft()));
      break;
    case ch_element::UNLOCKTYPE::DISTANCE:
      if (e.distance_btn) e.distance_btn->SetActive(true);
      if (e.lbl_require_distance)
        e.lbl_require_distance->SetText(
            LocalText::Format(texts.distancePattern, ShortFloat(e.REQUIRED_DISTANCE_AMOUNT)));
      break;
    // A locked entry of another kind shows no button at all.
    default:
      break;
  }
}

bool StoreGrid::RequestVideo(Component& owner, SequenceHandle& wait, bool isForced,
                             Custom_Advertisment::REWARD_TYPE type, std::function<void()> retry) {
  Custom_Advertisment* ads = Custom_Advertisment::instance;
  if (ads && ads->isRewardVideoAvailable(isForced)) {
    ads->Show_Reward_Video(type);
    // True means the video was started, not that it was watched to the end; the reward arrives
    // separately through the facade's completion event.
    return true;
  }
  // One wait per handle: a new request drops the earlier one together with its retry.
  StopSequence(wait);
  wait = StartSequence(owner, Custom_Advertisment::WaitForRewardVideo(isForced, std::move(retry)));
  return false;
}

void StoreGrid::ReportCharacterVideo(const void* requester) {
  // Stored before publishing, so a listener that runs during Publish already sees the new
  // requester. The pointer is only compared, never followed.
  characterVideoFor = requester;
  GameEvents::Publish(RewardVideoShown{RewardPlacement::Character});
}

bool StoreGrid::RewardIs(Custom_Advertisment::REWARD_TYPE type) {
  const Custom_Advertisment* ads = Custom_Advertisment::instance;
  return ads && ads->rewardType == type;
}

// An exact balance is enough: a price of 100 passes with 100 coins. A negative price can pass too,
// which is why Pay tests the sign before it asks here.
bool StoreGrid::Affordable(float price) { return price <= Inventory_Manager::coinCount; }

bool StoreGrid::Pay(float price) {
  Inventory_Manager* wallet = Inventory_Manager::instance;
  // A price below 0 would pay the buyer: such a price is refused, not charged.
  if (!std::isfinite(price) || price < 0) {
    Log::Warning("A price of " + std::to_string(price) + " coins is refused; nothing is bought");
    return false;
  }
  if (!wallet || !Affordable(price)) return false;
  // The wallet is given a change, not a price: 50 coins are taken as -50.
  wallet->CoinUpdate_Shop(-price, true);
  if (CustomHaptic* haptic = CustomHaptic::instance) haptic->Trigger_Medium();
  return true;
}

void StoreGrid::MarkSelected(ch_element& e, bool selected) {
  if (e.selected_mark) e.selected_mark->SetActive(selected);
}

void StoreGrid::PlayUnlocked() {
  if (CustomHaptic* haptic = CustomHaptic::instance) haptic->Trigger_Medium();
  if (AudioManager* audio = AudioManager::instance) audio->PlayOneShot(audio->clip_New_Character);
}

void StoreGrid::PlayRefused() {
  if (AudioManager* audio = AudioManager::instance) audio->PlayOneShot(audio->clip_Error);
  if (CustomHaptic* haptic = CustomHaptic::instance) haptic->Trigger_Error();
}

int32_t StoreGrid::CheckedSelection(const std::string& screen, int32_t stored, const std::vector<int32_t>& unlocked,
                                    int32_t fallback) {
  // The range is tested first because `unlocked[stored]` is read only when it holds. With states
  // {1, 0, 1}, a stored 2 is kept, 1 is reported as locked, and 3 or -1 as not in the store.
  // `fallback` is returned unchecked, and saving it is left to the caller.
  const bool inRange = stored >= 0 && stored < static_cast<int32_t>(unlocked.size());
  if (inRange && unlocked[stored] == 1) return stored;
  if (!screen.empty())
    Log::Warning(screen + ": the stored selection " + std::to_string(stored) +
                 (inRange ? " is locked" : " is not in the store") + "; " + std::to_string(fallback) + " is selected");
  return fallback;
}
