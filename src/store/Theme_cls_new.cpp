/*
 * Runs the theme store: it loads the saved unlock states and selection, opens themes that are
 * free, bought, earned by video or reached by high score, and puts the selected one on the board.
 * StS runs in step with ch_Elements, 1 meaning unlocked. Awake must size and load it before Start
 * opens the free themes and checks the selection. Coin and video unlocks end in a later callback,
 * so the pressed position waits in delayUnlockIndex or earnCharIndex until then.
 */
#include "store/Theme_cls_new.h"

#include "platform/core/FieldRegistry.h"
#include "platform/core/Log.h"
#include "presentation/CustomHaptic.h"
#include "presentation/DayNight_Manager.h"
#include "presentation/ThemeManager.h"
#include "session/Game_Manager.h"
#include "store/StoreGrid.h"
#include "store/ch_element.h"
#include "ui/Kel_Events.h"

namespace {
using REWARD_TYPE = Custom_Advertisment::REWARD_TYPE;
const StoreGrid::Texts kThemeTexts{"<sprite=0>", "{0}m"};
}  // namespace

void Theme_cls_new::Awake() {
  rewardComplete = Custom_Advertisment::a_onRewardVideoComplete->Subscribe([this] { Sucessfull_video(); });
  ch_Elements = StoreGrid::Collect(characterScrollView, true);
  character_Count = static_cast<int32_t>(ch_Elements.size());
  // Sized before Read_Achievement_Data, which reads only as many states as StS has places.
  StS.assign(ch_Elements.size(), 0);
  for (ch_element* e : ch_Elements) e->CustomAwake();
  Read_Achievement_Data();
  ExposeFields();
}

void Theme_cls_new::Start() {
  for (size_t k = 0; k < ch_Elements.size(); ++k) {
    // Free themes are opened before the selection is checked; otherwise a selected free theme with
    // no saved unlock would be rejected as locked.
    if (ch_Elements[k]->unlock_Type == ch_element::UNLOCKTYPE::FREE) StS[k] = 1;
    ch_Elements[k]->Unlock_Status = StS[k] == 1;
  }
  // Corrected before CheckForUnlock, which already saves and draws the selection.
  ScurrentThemeSelected = StoreGrid::CheckedSelection("Theme_cls_new", ScurrentThemeSelected, StS, DEFAULT_CHAR_INDEX);
  CheckForUnlock();
  RefreshCharacters_UI();
  Write_Achievement_Data();
  ApplyCharacter();
}

ch_element* Theme_cls_new::At(int position) const { return StoreGrid::At(ch_Elements, position); }

void Theme_cls_new::Select_Click(int index) {
  ScurrentThemeSelected = index;
  // Also saves the new selection, as its first step.
  ApplyCharacter();
  RefreshCharacters_UI();
  if (new_character_Kel && new_character_Kel->gameObject().activeSelf()) new_character_Kel->CustomDisable();
}

void Theme_cls_new::Video_Click(int index) {
  earnCharIndex = index;
  // The retry reads earnCharIndex when it runs, so after a wait the video counts for the theme
  // pressed last.
  StoreGrid::RequestVideo(*this, videoWait, true, REWARD_TYPE::THEME_EARN, [this] { Video_Click(earnCharIndex); });
}

void Theme_cls_new::Coin_Click(int index) {
  const ch_element* e = At(index);
  if (!e) return;
  delayUnlockIndex = index;
  StoreGrid::PressCoin(*this, coinUnlock, *e, [this] { DelayedCoinUnlock(); });
}

void Theme_cls_new::DelayedCoinUnlock() {
  ch_element* e = At(delayUnlockIndex);
  // The order matters: At proves the position valid before StS is read, and Pay comes last because
  // it takes the coins, so a theme opened during the delay is not charged for.
  if (!e || StS[delayUnlockIndex] == 1 || !StoreGrid::Pay(e->REQUIRED_COIN_AMOUNT)) return;
  UnlockCharacter(delayUnlockIndex);
  e->Write_Data();
  RefreshCharacters_UI();
}

// A distance theme can't be opened by a press; CheckForUnlock opens it once the high score reaches
// its requirement.
void Theme_cls_new::Distance_Click(int /*index*/) { StoreGrid::PlayRefused(); }

void Theme_cls_new::Sucessfull_video() {
  // The completion event covers rewarded videos of other types too, so those are filtered out
  // here.
  if (!StoreGrid::RewardIs(REWARD_TYPE::THEME_EARN)) return;
  ch_element* e = At(earnCharIndex);
  if (!e) return;
  if (StoreGrid::CountVideo(*e, StS[earnCharIndex])) UnlockCharacter(earnCharIndex);
  // Saved after counting even when more videos are needed, so that progress towards the unlock is
  // kept.
  e->Write_Data();
  RefreshCharacters_UI();
  Log::Info("sucessful vido" + std::to_string(earnCharIndex));
}

void Theme_cls_new::UnlockCharacter(int ch_Index) {
  if (!At(ch_Index)) return;
  // Saves at once but doesn't redraw; the callers refresh the grid afterwards.
  StS[ch_Index] = 1;
  Write_Achievement_Data();
  StoreGrid::PlayUnlocked();
}

void Theme_cls_new::ApplyCharacter() {
  Write_Achievement_Data();
  // Daylight and Night are the day and night looks of the level's own themes; any other
  // theme puts its palette on every board.
  if (ThemeManager* themes = ThemeManager::instance)
    themes->ChooseTheme(ScurrentThemeSelected >= 2 ? ScurrentThemeSelected : -1);
  // Theme 0 sets day and 1 sets night. From 2 up the current mode stays as it was.
  if (ScurrentThemeSelected != 0 && ScurrentThemeSelected != 1) return;
  if (DayNight_Manager* dayNight = DayNight_Manager::instance) {
    dayNight->isDay = ScurrentThemeSelected != 1;
    dayNight->UpdateMode();
  }
}

void Theme_cls_new::CheckForUnlock() {
  const float highScore = static_cast<float>(Game_Manager::HighScore);
  // The status is only raised here: a check that opens nothing leaves an earlier 1 in place.
  if (StoreGrid::UnlockReached(ch_Elements, StS, highScore, t_lastUnlockedDistance)) t_notificationStatus = 1;
  Write_Achievement_Data();
  RefreshCharacters_UI();
}

void Theme_cls_new::RefreshCharacters_UI() { StoreGrid::ShowAll(ch_Elements, StS, ScurrentThemeSelected, kThemeTexts); }

void Theme_cls_new::TestUnlockAll() {
  for (int32_t& s : StS) s = 1;
  Write_Achievement_Data();
}

void Theme_cls_new::Read_Achievement_Data() {
  StoreGrid::ReadStates(kStS, StS);
  // Taken as stored, even if out of range or locked; Start checks it later.
  ScurrentThemeSelected = kScurrentThemeSelected.GetOr(DEFAULT_CHAR_INDEX);
  t_notificationStatus = kNotificationStatus.Get();
}

void Theme_cls_new::Write_Achievement_Data() {
  StoreGrid::WriteStates(kStS, StS);
  kScurrentThemeSelected.Set(ScurrentThemeSelected);
  kNotificationStatus.Set(t_notificationStatus);
}

void Theme_cls_new::ExposeFields() {
  EXPOSE(ScurrentThemeSelected);
  EXPOSE(t_notificationStatus);
  EXPOSE_READONLY(character_Count);
}

// Adds what ExposeFields leaves out, with the unlock states as a list in grid order.
void Theme_cls_new::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  FieldValue::List states;
  for (int32_t s : StS) states.push_back(FieldValue(static_cast<int64_t>(s)));
  out["Theme_cls_new.StS"] = FieldValue(std::move(states));
  out["Theme_cls_new.DEFAULT_CHAR_INDEX"] = FieldValue(static_cast<int64_t>(DEFAULT_CHAR_INDEX));
  out["Theme_cls_new.t_lastUnlockedDistance"] = FieldValue(static_cast<double>(t_lastUnlockedDistance));
  out["Theme_cls_new.earnCharIndex"] = FieldValue(static_cast<int64_t>(earnCharIndex));
}
