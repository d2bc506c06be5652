/*
 * Turns filled holes into a count, a share on the progress bar and a rate-limited haptic, and
 * drives the end of the level from that count. UpdatePaintedCounter is the way in: near the full
 * count it starts the highlight through DoMagnetism, and at the full count it raises isBreakMode
 * and starts CompletionSequence. The sequence then waits on state that other calls change:
 * BreakModeFinished ends the break, CelebrationTap cuts the banner's hold. ResetVariables has to
 * run before the next board, because fills are refused while isLevelFinished is set.
 */
#include "flow/FillProgress.h"

#include <string>

#include "config/XML_CONSTANTS.h"
#include "control/GameData.h"
#include "events/GameEvents.h"
#include "level/Cell.h"
#include "level/LevelProgress.h"
#include "level/Level_Creator.h"
#include "localisation/LocalText.h"
#include "platform/core/FieldRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialTween.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "presentation/AudioManager.h"
#include "presentation/CustomHaptic.h"
#include "presentation/ThemeManager.h"
#include "ui/KelGlobal.h"
#include "ui/Kel_Events.h"
#include "ui/UI_Screen_Manager.h"

namespace {
constexpr float kSlowStep = 0.3f, kFastStep = 0.09f, kFastFrom = 0.85f;
constexpr float kCubeGlowTime = 0.3f, kCubeGlowDelay = 0.15f;
constexpr float kHoleFlashTime = 0.22f, kHoleFlashDelay = 0.1f;
constexpr Color kCubeGlowEnd{0.5f, 0.5f, 0.5f, 1};
constexpr float kBreakWindowDelay = 0.8f, kBreakTapDelay = 1.0f;
constexpr float kStopSteeringWait = 0.02f, kSkipWait = 0.01f, kPatternWait = 1.2f;
constexpr float kPromptDelay = 0.45f;
constexpr int kHintLastLevel = 5;
constexpr int kNotifLevel = 3;
constexpr int kRatingLevels[] = {15, 35, 60};

// Calling an empty std::function throws, so links go through this check and an unwired one is
// passed over.
void Call(const std::function<void()>& f) {
  if (f) f();
}
template <class A>
void Call(const std::function<void(A)>& f, A a) {
  if (f) f(a);
}
}  // namespace

void FillProgress::Awake() { ExposeFields(); }

void FillProgress::ExposeFields() {
  ExposeAs("PlayerController.PaintedCounter", &PaintedCounter);
  ExposeAs("PlayerController.levelPercentage", &levelPercentage);
  ExposeAs("PlayerController.display_levelPercentage", &display_levelPercentage);
  ExposeAs("PlayerController.hapicTimerWindow", &hapicTimerWindow);
  ExposeAs("PlayerController.lastHapticTime", &lastHapticTime);
  ExposeAs("PlayerController.isLevelFinished", &isLevelFinished);
  ExposeAs("PlayerController.isBreakMode", &isBreakMode);
  ExposeAs("PlayerController.isBreakTapReady", &isBreakTapReady);
  ExposeAs("PlayerController.isBreakFinished", &isBreakFinished);
  ExposeAs("PlayerController.flashColor", &flashColor);
  ExposeAs("PlayerController.completions", &completions);
  ExposeAs("PlayerController.celebrationHold", &celebrationHold);
  ExposeAs("PlayerController.celebrationReadTime", &celebrationReadTime);
  FieldRegistry::Expose("PlayerController.isMagnetism", 0, &isMagnetism);
  FieldRegistry::Expose("PlayerController.isDirectNewLevel", 0, &isDirectNewLevel);
}

// The highlight loops are killed before the cube material is restored; a loop still running would
// go on writing its colour over the restored one. The completions count is left alone, as it spans
// boards.
void FillProgress::ResetVariables() {
  PaintedCounter = 0;
  levelPercentage = display_levelPercentage = 0;
  isLevelFinished = isBreakMode = isBreakTapReady = isBreakFinished = false;
  isMagnetism = false;
  celebrationFrom = -1;
  celebrationCut = false;
  KelGlobal::Kel_KillTween(dt_movingCube);
  KelGlobal::Kel_KillTween(dt_emptyCubeFlash);
  // The highlight re-dressed the shared loose-cube material; the next pile starts plain.
  if (const ThemeManager* themes = ThemeManager::instance)
    if (themes->movingcube_Mat_Instance && themes->backupMovingCube) {
      themes->movingcube_Mat_Instance->SetShader(themes->backupMovingCube->shader());
      themes->movingcube_Mat_Instance->CopyPropertiesFromMaterial(*themes->backupMovingCube);
    }
}

// Both thresholds are tested for equality, so they rely on the count rising by 1 and never
// stepping over them. With 40 holes and MIN_CUBE_MAGNETISM at 5, the 35th fill starts the
// highlight and the 40th finishes the level.
void FillProgress::UpdatePaintedCounter(int amount) {
  if (isLevelFinished || isBreakMode) return;
  TriggerFillHaptic();
  if (AudioManager* audio = AudioManager::instance) audio->PlayFillTick();
  PaintedCounter += amount;
  UpdateGUI();
  const Level_Creator* lc = Level_Creator::instance;
  if (!lc) return;
  const int32_t magnetismAt = XML_CONSTANTS::instance ? XML_CONSTANTS::instance->VARIABLE.MIN_CUBE_MAGNETISM : 0;
  if (PaintedCounter == lc->board.requireCounter) {
    // Raised before the sequence starts: it turns away further fills at the guard above, and the
    // sequence later waits for it to drop.
    isBreakMode = true;
    LevelFinished(false);
  }
  if (PaintedCounter == lc->board.requireCounter - magnetismAt) DoMagnetism();
}

void FillProgress::TriggerFillHaptic() {
  const auto now = static_cast<float>(Time::realtimeSinceStartup);
  // With the default window of 0.02 s, a fill 0.01 s after the last haptic stays silent and one
  // 0.03 s after it fires. A silent fill does not move lastHapticTime, so a steady stream of fills
  // still pulses.
  if (now - lastHapticTime <= hapicTimerWindow) return;
  lastHapticTime = now;
  CustomHaptic* haptic = CustomHaptic::instance;
  if (!haptic) return;
  // Without the configuration the light haptic is used; a value outside 0 to 3 turns the feedback
  // off.
  switch (XML_CONSTANTS::instance ? XML_CONSTANTS::instance->VARIABLE.HIT_FEEDBACK : 0) {
    case 0:
      haptic->Trigger_Light();
      break;
    case 1:
      haptic->Trigger_SelectionChange();
      break;
    case 2:
      haptic->Trigger_Success();
      break;
    case 3:
      haptic->Trigger_Error();
      break;
    default:
      break;
  }
}

void FillProgress::UpdateGUI() {
  const Level_Creator* lc = Level_Creator::instance;
  const int32_t holes = lc ? lc->board.requireCounter : 0;
  // A board without holes reads as full rather than as a division by zero.
  levelPercentage = holes > 0 ? static_cast<float>(PaintedCounter) / static_cast<float>(holes) : 1.0f;
  if (UI_Screen_Manager* screens = UI_Screen_Manager::instance; screens && lc) {
    if (Label* from = screens->mainMenu.lbl_currentLevel) from->SetText(std::to_string(lc->worldCurrentLevel));
    if (Label* to = screens->mainMenu.lbl_destLevel) to->SetText(std::to_string(lc->worldCurrentLevel + 1));
  }
  ProgressUpdate();
}

void FillProgress::ShowLevelLabel() {
  const Level_Creator* lc = Level_Creator::instance;
  if (auto* label = scene().Get<Label>(lbl_Level); label && lc)
    label->SetText(LocalText::Format("LEVEL {0}", std::to_string(lc->worldCurrentLevel)));
}

// Eases from the value on show to the new share, with the length chosen by the target: 30 of 40
// holes is 0.75 and takes 0.3 s, 36 of 40 is 0.9 and takes 0.09 s.
void FillProgress::ProgressUpdate() {
  Tween::Value(*this, display_levelPercentage, levelPercentage, levelPercentage < kFastFrom ? kSlowStep : kFastStep,
               [this](float v) {
                 display_levelPercentage = v;
                 if (UI_Screen_Manager* screens = UI_Screen_Manager::instance)
                   if (Image* bar = screens->mainMenu.progress_level) bar->SetFillAmount(v);
               });
}

void FillProgress::CloseBreakWindow() {
  GameObject* window = scene().Get(kel_BreakWindow);
  if (!window) return;
  if (auto* panel = window->GetComponent<Kel_Events>())
    panel->CustomDisable();
  else
    window->SetActive(false);
}

// isMagnetism lets this run once until ResetVariables or the completion sequence clears it. It is
// set before the theme and board are looked up, so a call that finds either missing uses up the
// run as well.
void FillProgress::DoMagnetism() {
  if (isMagnetism) return;
  KelGlobal::Kel_KillTween(dt_movingCube);
  KelGlobal::Kel_KillTween(dt_emptyCubeFlash);
  isMagnetism = true;
  ThemeManager* themes = ThemeManager::instance;
  const Level_Creator* lc = Level_Creator::instance;
  if (!themes || !lc) return;

  for (Cell* hole : lc->board.emptyCubeList) {
    // An enabled collider marks a hole as still open; the others keep their look.
    if (!hole || !hole->bc || !hole->bc->enabled() || !hole->mr) continue;
    // The holes share this one material, so the single colour loop below flashes them in step.
    hole->mr->sharedMaterial = themes->emptyCubeFlash_Mat;
    hole->mr->SetEnabled(true);
  }
  if (const auto& cubes = themes->movingcube_Mat_Instance; cubes && themes->movingCubeOutline_Mat) {
    const Color was = cubes->color();
    cubes->SetShader(themes->movingCubeOutline_Mat->shader());
    themes->movingCubeOutline_Mat->SetColor(was);
    cubes->CopyPropertiesFromMaterial(*themes->movingCubeOutline_Mat);
    // The white set here is where the loop starts, so the cubes swing between white and half grey.
    cubes->SetColor(Color::white());
    dt_movingCube = MaterialTween::ColorTo(*this, cubes, "_Color", kCubeGlowEnd, kCubeGlowTime)
                        .SetLoops(-1, LoopType::Yoyo)
                        .SetDelay(kCubeGlowDelay);
  }
  if (const auto& flash = themes->emptyCubeFlash_Mat) {
    flash->SetColor(Color::black());
    dt_emptyCubeFlash = MaterialTween::ColorTo(*this, flash, "_Color", flashColor, kHoleFlashTime)
                            .SetLoops(-1, LoopType::Yoyo)
                            .SetDelay(kHoleFlashDelay);
  }
}

void FillProgress::LevelFinished(bool isSkip) { StartSequence(*this, CompletionSequence(isSkip)); }

// A press counts as used even when there is no Level_Creator to break anything. The touch handler
// tries this first and offers the press to CelebrationTap only when it returns false.
bool FillProgress::BreakTap() {
  if (!isBreakMode || !isBreakTapReady) return false;
  if (Level_Creator* lc = Level_Creator::instance) lc->DoBreakEffect();
  return true;
}

bool FillProgress::CelebrationTap() {
  // With the default read time, a banner that came up at 20 s refuses a tap at 21 s and takes one
  // at 21.2 s.
  if (!isCelebrating() || Time::time - celebrationFrom < celebrationReadTime) return false;
  celebrationCut = true;
  return true;
}

// Holds until a tap sets celebrationCut or celebrationHold has passed. Going back to -1 at the end
// makes isCelebrating false, so later presses are not taken for the banner.
Sequence FillProgress::Celebration() {
  celebrationFrom = Time::time;
  celebrationCut = false;
  co_await Until([this] { return celebrationCut || Time::time - celebrationFrom >= celebrationHold; });
  celebrationFrom = -1;
}

Sequence FillProgress::CompletionSequence(bool isSkip) {
  // isStarted doubles as the latch: it is cleared below, so a second call for the same board ends
  // here without counting or rewarding it again.
  if (!GameData::isStarted) co_return;
  // The capture build leaves before any flag changes, so isStarted stays set and play carries on
  // into the next picture.
  if (isDirectNewLevel) {
    Call(links.DirectNewLevel);
    co_return;
  }
  ++completions;
  isBreakTapReady = false;
  isMagnetism = false;
  KelGlobal::Kel_KillTween(dt_movingCube);
  GameData::isStarted = false;
  isLevelFinished = true;
  Call(links.CrossPromoReady);

  Scene& sc = scene();
  if (!isSkip) {
    Level_Creator* lc = Level_Creator::instance;
    const bool hint = lc && lc->worldCurrentLevel <= kHintLastLevel &&
                      lc->currentWorld().worldName == Level_Creator::_WORLDTYPE::NORMAL;
    KelGlobal::CustomActive(sc.Get(breakTapAnimation), hint);
    // Both timers run beside the sequence. The window opens at 0.8 s and taps count from 1.0 s,
    // while the pattern wait below lasts until about 1.22 s, so a break can already be under way,
    // or over, when the sequence comes to wait for it.
    InvokeAfter(*this, kBreakWindowDelay, [this] { KelGlobal::CustomActive(scene().Get(kel_BreakWindow), true); });
    InvokeAfter(*this, kBreakTapDelay, [this] { isBreakTapReady = true; });
  }
  Call(links.StopSteering);
  co_await Wait(kStopSteeringWait);

  if (isSkip) {
    co_await Wait(kSkipWait);
  } else {
    if (Level_Creator* lc = Level_Creator::instance) lc->DoPatternEffect();
    co_await Wait(kPatternWait);
  }

  KelGlobal::CustomActive(scene().Get(skipBtn), false);
  Call(links.GameplayEnded);
  // A skip never sets the break mode, so it passes at once.
  co_await Until([this] { return !isBreakMode; });
  co_await EndOfFrame();

  const Level_Creator* lc = Level_Creator::instance;
  // Read before IncrementLevel below, so the banner, the report and the reward all name the level
  // just cleared.
  const int level = lc ? lc->worldCurrentLevel : 0;
  const std::string n = std::to_string(level);
  Scene& now = scene();
  KelGlobal::CustomActive(now.Get(progressBar), false);
  if (!isSkip) {
    auto* cleared = now.Get<Label>(clearedText);
    if (cleared) KelGlobal::CustomActive(&cleared->gameObject(), false);
    if (GameObject* fireworks = now.Get(win_Fireworks)) {
      fireworks->SetActive(true);
      if (auto* particles = fireworks->GetComponent<ParticleSystem>()) particles->Play();
    }
    if (cleared) cleared->SetText(LocalText::Format("LEVEL {0}\n CLEARED!", n));
  }
  // Delivery is immediate, so the listeners have reacted before the hold begins.
  GameEvents::Publish(LevelWon{isSkip});
  co_await EndOfFrame();
  // The banner and its fireworks are the level's payoff: they hold before the reward window
  // covers them.
  if (!isSkip) co_await Celebration();

  Call(links.ReportCleared, level);
  ShowLevelLabel();
  if (!isSkip) {
    // A skipped level gets no reward window and no coin display.
    Call(links.ShowReward, level);
    KelGlobal::CustomActive(scene().Get(kel_DispCoin), true);
  }
  bool recording = false;
  if (Level_Creator* builder = Level_Creator::instance) {
    // The advance comes before WriteData, so the save holds the new level, and before
    // CheckForUnlock, whose handler compares the current level with the high score.
    builder->IncrementLevel(1);
    builder->WriteData();
    recording = builder->isVideoRecordMode;
  }
  Call(links.CheckForUnlock);

  if (!recording)
    InvokeAfter(*this, kPromptDelay, [this] {
      // The counter is read when the timer fires. After a skip the reset is already running by
      // then, but it raises the counter only at its end, about 1 s in, so the prompts still see
      // this level's count. At 15 the rating link is called with true and then with false; at 4
      // only with false.
      const int32_t played = LevelProgress::levelPlayCounter;
      if (played == kNotifLevel) Call(links.RegisterForNotif);
      for (int at : kRatingLevels)
        if (played == at) Call(links.CheckForRating, true);
      Call(links.CheckForRating, false);
    });

  // Set only after the level has advanced: ReloadGame refuses to act until then, and afterwards
  // takes this flag as its cue to step back one level.
  isBreakFinished = true;
  // A skip has no reward window to move on from, so it asks for the next board itself.
  if (isSkip) Call(links.NextLevel_Click);
  co_await NextFrame();
}
