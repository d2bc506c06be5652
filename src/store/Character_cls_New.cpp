/*
 * Keeps which characters of the store grid are unlocked and which one is selected, and unlocks
 * them by coins, videos or level. Awake collects the entries and merges the stored states; Start
 * opens the free ones, checks the selection and passes it to Vehicle_Manager. A coin or video
 * click remembers an index, and its result comes back through a callback that leads to
 * UnlockCharacter. ScS runs parallel to ch_Elements, so both must keep the same length and order.
 * Write_Achievement_Data saves the states and RefreshCharacters_UI draws them.
 */
#include "store/Character_cls_New.h"

#include <algorithm>

#include "config/Test_Manager.h"
#include "config/XML_CONSTANTS.h"
#include "events/GameEvents.h"
#include "level/Level_Creator.h"
#include "platform/core/FieldRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "presentation/CustomHaptic.h"
#include "session/Game_Manager.h"
#include "store/StoreGrid.h"
#include "store/Theme_cls_new.h"
#include "store/Vehicle_Manager.h"
#include "store/ch_element.h"
#include "ui/KelGlobal.h"
#include "ui/Kel_Events.h"

namespace {
using REWARD_TYPE = Custom_Advertisment::REWARD_TYPE;
const StoreGrid::Texts kCharacterTexts{"<sprite=0> ", "{0} LEVELS"};
}  // namespace

void Character_cls_New::Awake() {
  rewardComplete = Custom_Advertisment::a_onRewardVideoComplete->Subscribe([this] { Sucessfull_video(); });
  // Sizes ScS, so it has to run before Read_Achievement_Data, which merges the stored states into
  // the slots that exist.
  RefreshCharacter_Index();
  for (ch_element* e : ch_Elements) {
    e->greyScaleMaterial = greyScaleMaterial;
    e->CustomAwake();
  }
  Read_Achievement_Data();
  for (GameObject* badge : notifationSprites)
    if (badge) badge->SetActive(false);
  if (notifationSprite) notifationSprite->SetActive(false);
  xmlLoaded = XML_CONSTANTS::on_XML_Loaded->Subscribe([this] { on_XML_Update(); });
  ExposeFields();
}

// Resets every state to 0, so a caller must merge the stored unlocks again afterwards, as Awake
// does.
void Character_cls_New::RefreshCharacter_Index() {
  // The window is closed while the scene loads: its entries count all the same.
  ch_Elements = StoreGrid::Collect(characterScrollView, true);
  character_Count = static_cast<int32_t>(ch_Elements.size());
  ch_keys.assign(ch_Elements.size(), 0);
  ScS.assign(ch_Elements.size(), 0);
  for (size_t k = 0; k < ch_Elements.size(); ++k) ch_keys[k] = ch_Elements[k]->Index;
  // From here on an entry is addressed by its position in the sorted list; ScS, At and the stored
  // state keys use that position.
  StoreGrid::SortByIndex(ch_Elements);
}

void Character_cls_New::Start() {
  // Badges wait for the second application start; on the first one the count is 1 and they stay
  // hidden.
  if (Game_Manager::seassionCount > 1) badgeRefresh = InvokeAfter(*this, 0.5f, [this] { RefreshNofication(); });
  const Test_Manager* test = Test_Manager::instance;
  const bool unlockAll = test && test->UnlocksEveryCharacter();
  for (size_t k = 0; k < ch_Elements.size(); ++k) {
    if (ch_Elements[k]->unlock_Type == ch_element::UNLOCKTYPE::FREE) ScS[k] = 1;
    if (unlockAll) {
      ScS[k] = 1;
      // The test mode also replaces the stored selection, not just the states.
      ScurrentSelected = TEST_CHAR_INDEX;
    }
    ch_Elements[k]->Unlock_Status = ScS[k] == 1;
  }
  // Comes after the loop because the check is given ScS, which must already show the free entries
  // as open.
  ScurrentSelected = StoreGrid::CheckedSelection("Character_cls_New", ScurrentSelected, ScS, DEFAULT_CHAR_INDEX);
  current_Ch_Item = At(ScurrentSelected);
  CheckForUnlock();
  RefreshCharacters_UI();
  Write_Achievement_Data();
  if (Vehicle_Manager* vehicles = Vehicle_Manager::instance) vehicles->Select_Click(ScurrentSelected);
}

ch_element* Character_cls_New::At(int position) const { return StoreGrid::At(ch_Elements, position); }

void Character_cls_New::on_XML_Update() {
  const XML_CONSTANTS* xml = XML_CONSTANTS::instance;
  if (xml && xml->VARIABLE.TEST_STATUS_UPGRADE == 1) TestUnlockAll();
}

// Opens the window on the tab that has news. Characters win when both have some, and with no news
// the tabs stay as they were last left. Opening counts as seeing the news, so both statuses are
// cleared.
void Character_cls_New::Character_Window_Click(bool /*isGift*/) {
  const bool themesWaiting = Theme_cls_new::t_notificationStatus == 1;
  if (c_notificationStatus == 1) {
    KelGlobal::CustomActive(kel_characterParent, true);
    KelGlobal::CustomActive(kel_themeParent, false);
  } else if (themesWaiting) {
    KelGlobal::CustomActive(kel_characterParent, false);
    KelGlobal::CustomActive(kel_themeParent, true);
  }
  c_notificationStatus = 0;
  Theme_cls_new::t_notificationStatus = 0;
  if (Theme_cls_new* themes = Theme_cls_new::instance) themes->Write_Achievement_Data();
  StopSequence(badgeRefresh);
  // Runs with both statuses cleared, so it hides the badges unless a new unlock arrives within the
  // half second.
  badgeRefresh = InvokeAfter(*this, 0.5f, [this] { RefreshNofication(); });
  if (new_character_Kel) new_character_Kel->gameObject().SetActive(true);
  RefreshCharacters_UI();
}

void Character_cls_New::Close_Click() {
  // An inactive window is left alone, so its closing is not started a second time.
  if (new_character_Kel && new_character_Kel->gameObject().activeSelf()) new_character_Kel->CustomDisable();
}

void Character_cls_New::Select_Click(int index) {
  ScurrentSelected = index;
  ApplyCharacter();
  Close_Click();
}

void Character_cls_New::Coin_Click(int index) {
  const ch_element* e = At(index);
  if (!e) return;
  // Kept in a member because the callback carries no index; if another entry is pressed before it
  // runs, the later index is the one unlocked.
  delayUnlockIndex = index;
  StoreGrid::PressCoin(*this, coinUnlock, *e, [this] { DelayedCoinUnlock(); });
}

void Character_cls_New::DelayedCoinUnlock() {
  ch_element* e = At(delayUnlockIndex);
  // Pay stands last so that a missing or already unlocked entry costs nothing; a second press on
  // the same entry stops at the ScS test.
  if (!e || ScS[delayUnlockIndex] == 1 || !StoreGrid::Pay(e->REQUIRED_COIN_AMOUNT)) return;
  UnlockCharacter(delayUnlockIndex);
  e->Write_Data();
  RefreshCharacters_UI();
}

void Character_cls_New::Video_Click(int index) {
  // Remembered for both the retry callback and the reward, neither of which carries an index.
  earnCharIndex = index;
  if (StoreGrid::RequestVideo(*this, videoWait, false, REWARD_TYPE::CHARACTER_EARN,
                              [this] { Video_Click(earnCharIndex); }))
    StoreGrid::ReportCharacterVideo(this);
}

// A click cannot unlock these entries; CheckForUnlock opens them once the level is reached.
void Character_cls_New::Distance_Click(int /*index*/) { StoreGrid::PlayRefused(); }

void Character_cls_New::Sucessfull_video() {
  // The reward event is common to all rewarded videos, so both the reward type and the requester
  // must match before this grid counts one.
  if (!StoreGrid::RewardIs(REWARD_TYPE::CHARACTER_EARN) || !StoreGrid::RequestedCharacterVideo(this)) return;
  ch_element* e = At(earnCharIndex);
  if (!e) return;
  if (StoreGrid::CountVideo(*e, ScS[earnCharIndex])) UnlockCharacter(earnCharIndex);
  // Written whether or not the entry unlocked, so progress over several videos is handed to
  // storage after each one.
  e->Write_Data();
  RefreshCharacters_UI();
  Log::Info("sucessful vido" + std::to_string(earnCharIndex));
}

void Character_cls_New::CheckForUnlock() {
  const Level_Creator* lc = Level_Creator::instance;
  // Without a level creator in the scene the level counts as 0.
  const float level = lc ? static_cast<float>(lc->progress.CurrentLevel) : 0;
  // The status is only ever raised here; Character_Window_Click clears it.
  if (StoreGrid::UnlockReached(ch_Elements, ScS, level, c_lastUnlockedDistance)) c_notificationStatus = 1;
  Write_Achievement_Data();
  RefreshCharacters_UI();
}

void Character_cls_New::RefreshNofication() {
  for (GameObject* badge : notifationSprites) KelGlobal::CustomActive(badge, false);
  // UnlockNotification and lock_Notification are only hidden here; news from either grid brings
  // back just the badges and notifationSprite.
  for (GameObject* o : {notifationSprite, UnlockNotification, lock_Notification}) KelGlobal::CustomActive(o, false);
  if (c_notificationStatus <= 0 && Theme_cls_new::t_notificationStatus <= 0) return;
  for (GameObject* badge : notifationSprites) KelGlobal::CustomActive(badge, true);
  KelGlobal::CustomActive(notifationSprite, true);
}

void Character_cls_New::RefreshCharacters_UI() {
  StoreGrid::ShowAll(ch_Elements, ScS, ScurrentSelected, kCharacterTexts);
}

// Takes up unlocks that were stored under the same keys from elsewhere, without writing anything
// back.
void Character_cls_New::RefreshUnlocks() {
  MergeStoredUnlocks(ScS);
  RefreshCharacters_UI();
}

void Character_cls_New::UnlockCharacter(int ch_Index) {
  ch_element* e = At(ch_Index);
  // Also guards the ScS access below, since both lists have the same length.
  if (!e) return;
  ScS[ch_Index] = 1;
  Write_Achievement_Data();
  // Retention gifts unlock without publishing the event, so its listeners do not hear of them.
  if (e->unlock_Type != ch_element::UNLOCKTYPE::RETENTION) GameEvents::Publish(VehicleUnlocked{ch_Index});
  StoreGrid::PlayUnlocked();
}

void Character_cls_New::ApplyCharacter() {
  // Saves ScurrentSelected, which Select_Click has just set, before the vehicle is switched.
  Write_Achievement_Data();
  current_Ch_Item = At(ScurrentSelected);
  if (Vehicle_Manager* vehicles = Vehicle_Manager::instance) vehicles->Select_Click(ScurrentSelected);
  RefreshCharacters_UI();
}

void Character_cls_New::TestUnlockAll() {
  for (int32_t& s : ScS) s = 1;
  Write_Achievement_Data();
}

void Character_cls_New::MergeStoredUnlocks(std::vector<int32_t>& states) {
  // The higher value wins, so an unlock on either side survives: {1, 0, 0} in memory with {0, 1,
  // 0} stored gives {1, 1, 0}. It follows that clearing a state in memory alone does not lock an
  // entry again.
  for (size_t k = 0; k < states.size(); ++k) states[k] = std::max(states[k], kScS.At(static_cast<int64_t>(k)).Get());
}

void Character_cls_New::Read_Achievement_Data() {
  MergeStoredUnlocks(ScS);
  // With nothing stored, the selection falls back to the default character and
  // lastUnlockedDistance keeps its present value.
  ScurrentSelected = kScurrentSelected.GetOr(DEFAULT_CHAR_INDEX);
  c_notificationStatus = kNotificationStatus.Get();
  lastUnlockedDistance = kLastUnlockedDistance.GetOr(lastUnlockedDistance);
}

void Character_cls_New::Write_Achievement_Data() {
  // Merging first keeps a 0 held here from overwriting an unlock that was stored elsewhere since
  // the last read.
  MergeStoredUnlocks(ScS);
  StoreGrid::WriteStates(kScS, ScS);
  kScurrentSelected.Set(ScurrentSelected);
  kNotificationStatus.Set(c_notificationStatus);
  kLastUnlockedDistance.Set(lastUnlockedDistance);
}

void Character_cls_New::ExposeFields() {
  EXPOSE(ScurrentSelected);
  EXPOSE(c_notificationStatus);
  EXPOSE_READONLY(character_Count);
}

void Character_cls_New::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  FieldValue::List states;
  for (int32_t s : ScS) states.push_back(FieldValue(static_cast<int64_t>(s)));
  out["Character_cls_New.ScS"] = FieldValue(std::move(states));
  out["Character_cls_New.DEFAULT_CHAR_INDEX"] = FieldValue(static_cast<int64_t>(DEFAULT_CHAR_INDEX));
  out["Character_cls_New.TEST_CHAR_INDEX"] = FieldValue(static_cast<int64_t>(TEST_CHAR_INDEX));
  out["Character_cls_New.lastUnlockedDistance"] = FieldValue(static_cast<double>(lastUnlockedDistance));
  out["Character_cls_New.c_lastUnlockedDistance"] = FieldValue(static_cast<double>(c_lastUnlockedDistance));
  out["Character_cls_New.earnCharIndex"] = FieldValue(static_cast<int64_t>(earnCharIndex));
  out["Character_cls_New.delayUnlockIndex"] = FieldValue(static_cast<int64_t>(delayUnlockIndex));
  // Reports the entry's own Index, not its list position; -1 means no current entry.
  out["Character_cls_New.current_Ch_Item"] =
      FieldValue(static_cast<int64_t>(current_Ch_Item ? current_Ch_Item->Index : -1));
}
