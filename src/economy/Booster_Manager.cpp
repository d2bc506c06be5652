/*
 * Runs the boosters that enlarge the scooper, from offer to expiry. CheckBooster clicks the offer
 * button or hands the turn back to the start-up queue; Booster_Click asks for a video and
 * remembers the index, and the video-complete event leads through Sucessfull_video to
 * ApplyBooster. Update then counts down and calls Booster_Finished at zero. Time left and a
 * timestamp are stored together on leaving, and OnAppEnter deducts the time away before it resumes
 * a booster. Only boosters with isTicking set are counted down.
 */
#include "economy/Booster_Manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "config/XML_CONSTANTS.h"
#include "control/WiperController.h"
#include "economy/Initial_Popup_Manager.h"
#include "economy/RewardVideoRequest.h"
#include "economy/StoredTimestamp.h"
#include "events/GameEvents.h"
#include "localisation/LocalText.h"
#include "monetisation/Custom_Advertisment.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "session/Game_Manager.h"
#include "ui/KelGlobal.h"

namespace {
using REWARD_TYPE = Custom_Advertisment::REWARD_TYPE;

GameObject* BoosterObject(const BOOSTER& b, size_t i) {
  return i < b.otherObjects.size() ? b.otherObjects[i] : nullptr;
}
}  // namespace

void Booster_Manager::Awake() {
  if (instance != this) return;
  ReadData();
  // Until this runs, remainingDuration is the stored value with the time away still in it, and a
  // restored booster does not tick.
  InvokeAfter(*this, kEnterDelay, [this] { OnAppEnter(); });
  videoComplete = Custom_Advertisment::a_onRewardVideoComplete->Subscribe([this] { Sucessfull_video(); });
  videoInComplete = Custom_Advertisment::a_onRewardVideoInComplete->Subscribe([this] { UnSuccessfull_video(); });
  for (size_t i = 0; i < boosters.size(); ++i) ResetText(static_cast<int>(i));
  ExposeFields();
}

void Booster_Manager::ExposeFields() {
  FieldRegistry::Add(
      "Booster_Manager.boosters", serial(),
      [this] {
        FieldValue::List out;
        for (const BOOSTER& b : boosters)
          out.push_back(FieldValue::List{b.isTicking, double(b.DURATION), double(b.remainingDuration)});
        return FieldValue(std::move(out));
      },
      nullptr);
  EXPOSE_READONLY(timeDifference);
  EXPOSE_READONLY(rewardBooster_Index);
  EXPOSE_READONLY(isInQueue);
}

BOOSTER* Booster_Manager::At(int index) {
  if (index < 0 || static_cast<size_t>(index) >= boosters.size()) return nullptr;
  return &boosters[static_cast<size_t>(index)];
}

// --- stored state ---------------------------------------------------------------------------

void Booster_Manager::ReadData() {
  for (size_t i = 0; i < boosters.size(); ++i) {
    const float stored = kRemainingDuration.At(static_cast<int64_t>(i)).Get();
    // A damaged value (not a number) is a booster with no time left.
    boosters[i].remainingDuration = std::isfinite(stored) ? stored : 0;
  }
}

void Booster_Manager::WriteData() {
  for (size_t i = 0; i < boosters.size(); ++i)
    kRemainingDuration.At(static_cast<int64_t>(i)).Set(boosters[i].remainingDuration);
}

double Booster_Manager::Get_Second_Difference_Booster() {
  // Read before the stamp is renewed, or the difference would be about zero. Renewing it keeps the
  // same absence from being deducted twice.
  const double seconds = StoredTimestamp::SecondsSince(kBoosterCurrentTime);
  StoredTimestamp::SaveNow(kBoosterCurrentTime);
  return seconds;
}

void Booster_Manager::OnAppEnter() {
  if (!kBoosterCurrentTime.Exists()) StoredTimestamp::SaveNow(kBoosterCurrentTime);
  timeDifference = Get_Second_Difference_Booster();
  for (BOOSTER& b : boosters) {
    // With 200 seconds stored and 50 away, 150 remain; an absence longer than the rest, or the
    // default of -1, ends at 0.
    b.remainingDuration = std::max(b.remainingDuration - static_cast<float>(timeDifference), 0.0f);
    // One second or less does not restart a booster. One that was already ticking before a pause
    // keeps its flag, and Update finishes it.
    if (b.remainingDuration <= 1) continue;
    ShowRunning(b, true);
    SetTimerOpacity(b, 1);
    b.isTicking = true;
    SetScooperBoosted(true);
  }
}

void Booster_Manager::OnApplicationPause(bool paused) {
  if (instance != this) return;
  if (paused)
    StoreForLeave();
  else
    OnAppEnter();
}

void Booster_Manager::OnApplicationQuit() {
  if (instance == this) StoreForLeave();
}

void Booster_Manager::StoreForLeave() {
  // The time left is only right together with its moment: 200 saved beside a stamp 60 seconds old
  // would lose 60 seconds already played.
  WriteData();
  StoredTimestamp::SaveNow(kBoosterCurrentTime);
}

// --- the offer --------------------------------------------------------------------------------

void Booster_Manager::CustomStart() {
  InvokeAfter(*this, kCheckDelay, [this] { CheckBooster(); });
}

void Booster_Manager::CheckBooster() {
  BOOSTER* first = At(0);
  const auto* tuning = XML_CONSTANTS::instance;
  const bool enabled = tuning && tuning->VARIABLE.BOOST_POPUP_ENABLED == 1;
  // A running booster, a session count of zero or a switched-off popup gives up the place in the
  // queue. isInQueue is cleared before ReCheckPopup is called, so the queue can see the change.
  if (!first || first->isTicking || Game_Manager::seassionCount <= 0 || !enabled) {
    isInQueue = false;
    if (auto* queue = Initial_Popup_Manager::instance) queue->ReCheckPopup();
  } else {
    ClickButtonOf(BoosterObject(*first, 1));
  }
  if (first && first->isTicking) ShowRunning(*first, true);
}

void Booster_Manager::Booster_Click(int index) {
  // Stored before the request because both the retry after a wait and the reward handler read the
  // index from here.
  rewardBooster_Index = index;
  if (!RewardVideoRequest::ShowOrWait(*this, videoWait, REWARD_TYPE::BOOSTERS, false, [] {
        if (auto* self = instance) self->Booster_Click(self->rewardBooster_Index);
      }))
    return;
  GameEvents::Publish(RewardVideoShown{RewardPlacement::Booster});
}

void Booster_Manager::Sucessfull_video() {
  auto* ads = Custom_Advertisment::instance;
  // The completion event is not specific to boosters, so the reward type decides whether this
  // video was one.
  if (!ads || ads->rewardType != REWARD_TYPE::BOOSTERS) return;
  ApplyBooster(rewardBooster_Index);
}

// --- running and finishing -------------------------------------------------------------------

void Booster_Manager::ApplyBooster(int index) {
  BOOSTER* b = At(index);
  if (!b) return;
  // Adds to what is left, so videos stack: 120 + 300 + 1 gives 421. The extra second makes the
  // truncated countdown of a fresh 300-second booster open at 05:00 instead of 04:59.
  b->remainingDuration += b->DURATION + 1;
  b->isTicking = true;
  SetTimerOpacity(*b, 1);
  ShowRunning(*b, true);
  ClickButtonOf(BoosterObject(*b, 3));
  SetScooperBoosted(true);
  // The video is watched: the time it bought is saved now, not only when the game is left.
  StoreForLeave();
}

void Booster_Manager::Update() {
  if (instance != this || Custom_Advertisment::isAdPlaying) return;
  // Real seconds: a booster runs down with the clock, whatever the game's time scale.
  const float dt = Time::unscaledDeltaTime;
  for (size_t i = 0; i < boosters.size(); ++i) {
    BOOSTER& b = boosters[i];
    if (!b.isTicking) continue;
    b.remainingDuration -= dt;
    SetTimerText(b, CountdownText(b.remainingDuration));
    // The countdown text is written first, as Booster_Finished replaces that of booster 0 with its
    // length in minutes.
    if (b.remainingDuration <= 0) Booster_Finished(static_cast<int>(i));
  }
}

void Booster_Manager::Booster_Finished(int index) {
  BOOSTER* b = At(index);
  if (!b) return;
  ShowRunning(*b, false);
  SetTimerOpacity(*b, 0.5f);
  b->isTicking = false;
  ResetText(index);
  SetScooperBoosted(false);
}

void Booster_Manager::ResetText(int index) {
  // Only booster 0 has these texts reset; others keep their last countdown.
  if (index != 0) return;
  BOOSTER* b = At(index);
  if (!b) return;
  const std::string minutes = std::to_string(static_cast<int64_t>(b->DURATION / 60));
  SetTimerText(*b, LocalText::Format("{0}mins", minutes));
  if (b->popupMessage) b->popupMessage->SetText(LocalText::Format(kOfferText, minutes));
}

std::string Booster_Manager::CountdownText(float seconds) {
  const int64_t s = std::max<int64_t>(static_cast<int64_t>(seconds), 0);
  // 3725.9 seconds are cut to 3725, which gives 1, 2 and 5, shown as 01:02:05; 299.4 shows as
  // 04:59.
  const int64_t hours = s / 3600 % 24, minutes = s / 60 % 60, rest = s % 60;
  char text[16];
  if (hours == 0)
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(minutes), static_cast<long long>(rest));
  else
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(rest));
  return text;
}

// --- helpers ----------------------------------------------------------------------------------

void Booster_Manager::ShowRunning(BOOSTER& b, bool on) {
  KelGlobal::CustomActive(b.shineSystem, on);
  KelGlobal::CustomActive(b.shineSystem_2, on);
  KelGlobal::CustomActive(BoosterObject(b, 2), on);
  KelGlobal::CustomActive(BoosterObject(b, 4), on);
}

void Booster_Manager::SetTimerText(BOOSTER& b, const std::string& text) {
  if (b.timer_LBL) b.timer_LBL->SetText(text);
  if (b.timer_LBL_2) b.timer_LBL_2->SetText(text);
}

void Booster_Manager::SetTimerOpacity(BOOSTER& b, float alpha) {
  if (b.timer_LBL) b.timer_LBL->color.a = alpha;
  if (b.timer_LBL_2) b.timer_LBL_2->color.a = alpha;
}

void Booster_Manager::ClickButtonOf(GameObject* obj) {
  if (!obj) return;
  // Raises the click in code, so the button's own handlers do the opening or closing.
  if (auto* button = obj->GetComponent<Button>()) button->RaiseClick();
}

void Booster_Manager::SetScooperBoosted(bool on) {
  auto* scooper = WiperController::instance;
  if (!scooper) return;
  // Set before UpdateSize, so that the new size can depend on it.
  scooper->isBoosterActive = on;
  scooper->UpdateSize();
}
