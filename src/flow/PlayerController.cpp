#include "flow/PlayerController.h"

#include <string>

#include "config/XML_CONSTANTS.h"
#include "control/GameData.h"
#include "control/NewJoyStick.h"
#include "control/SwipeControl.h"
#include "control/WiperController.h"
#include "economy/Coin_Earn_Manager.h"
#include "level/Level_Creator.h"
#include "localisation/LocalText.h"
#include "monetisation/Custom_Advertisment.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "presentation/ThemeManager.h"
#include "services/Custom_Android_Rating.h"
#include "services/Custom_Marlet_CrossPromo.h"
#include "services/Custom_PushNotification.h"
#include "services/Social_Links.h"
#include "session/Game_Manager.h"
#include "store/Character_cls_New.h"
#include "store/Theme_cls_new.h"
#include "store/Level_UI_Manager.h"
#include "tutorial/Tutorial_Manager.h"
#include "ui/KelGlobal.h"
#include "ui/Kel_Events.h"
#include "ui/UI_Screen_Manager.h"

namespace {
constexpr float kFadeDuration = 0.45f;

// Leaves through the panel's own CustomDisable, whereas Activate switches the game object
// directly. Both skip a null panel, so scene references may stay unset.
void Close(Kel_Events* panel) {
  if (panel) panel->CustomDisable();
}

void Activate(Kel_Events* panel, bool on) {
  if (panel) panel->gameObject().SetActive(on);
}

void Fire(Button* trigger) {
  if (trigger) trigger->onClick.Invoke();
}
}  // namespace

PlayerController::~PlayerController() {
  if (instance != this) return;
  if (FillProgress* fill = FillProgress::instance) fill->links = {};
}

void PlayerController::Awake() {
  xmlLoaded = XML_CONSTANTS::on_XML_Loaded->Subscribe([this] { on_XML_Update(); });
  rewardComplete = Custom_Advertisment::a_onRewardVideoComplete->Subscribe([this] { Sucessfull_video(); });
  touchDetect = UI_Screen_Manager::onTouchDetectPressed->Subscribe([this](bool state) { TouchDetectPressed(state); });
  interstitialClosed = Custom_Advertisment::a_onVideoInterstitialClosed->Subscribe([this] { VideoClosed(); });
  ExposeFields();
}

void PlayerController::Start() {
  // Linking gives up silently when FillProgress::instance is null and is not tried again, so that
  // instance must exist by the time Start runs.
  LinkFillProgress();
  KelGlobal::CustomActive(progressBar, false);
  ResetVariables();
  UpdateGUI();
  KelGlobal::CustomActive(reloadBtn, false);
  Close(kel_TopButtonsGameplay);
  InvokeAfter(*this, 0.6f, [this] { ApplyTutorial_Gesture(); });
}

void PlayerController::Update() {
  if (gameState != GAMESTATE::MAINMENU || !UI_Screen_Manager::isTouchDetectPressed) return;
  gameState = GAMESTATE::GAMEPLAY;
  Custom_Advertisment::isGamePlaying = true;
  HideMenu_UI();
  // A finger that went down under the reset fade and is still down now the menu is back: the
  // press was held back then, so it starts the board the menu is leaving for.
  if (isReadyToStart && !isReseting) StartPlay();
}

void PlayerController::on_XML_Update() {
  if (XML_CONSTANTS::instance)
    KelGlobal::CustomActive(reloadParent, XML_CONSTANTS::instance->VARIABLE.RELOAD_BUTTON_STATUS != 0);
}

// --- starting play ------------------------------------------------------------------

void PlayerController::TouchDetectPressed(bool State) {
  if (!State) return;
  // The new board is ready before the reset has brought the menu back: a press under the
  // fade waits for the menu (the frame update starts play when it is back and the finger
  // still down) rather than starting a level the menu then covers.
  if (isReadyToStart && !isReseting) StartPlay();
  if (FillProgress* fill = FillProgress::instance; fill && !fill->BreakTap()) fill->CelebrationTap();
}

void PlayerController::StartPlay() {
  // The overlay also closes where the level select took the player off level 1 with it shown.
  const Tutorial_Manager* tutorial = Tutorial_Manager::instance;
  if (Tutorial_Manager::IsTutorialLevel() || (tutorial && tutorial->isShown()))
    InvokeAfter(*this, 1.0f, [] {
      if (Tutorial_Manager* tutorial = Tutorial_Manager::instance) Close(tutorial->kel_Tutorial);
    });
  StartGame();
}

void PlayerController::StartGame() {
  if (GameData::isStarted) return;
  isReadyToStart = false;
  Custom_Advertisment::isGamePlaying = true;
  GameData::isStarted = true;
  KelGlobal::CustomActive(progressBar, true);
  // The coin counter stays at the top right through play: coins taken fly into it.
  Close(kel_TopButtons);
  Close(kel_TopRightButtons);
  InvokeAfter(*this, 1.0f, [this] {
    Activate(kel_TopButtonsGameplay, true);
    KelGlobal::CustomActive(reloadBtn, true);
  });
  InvokeAfter(*this, 0.3f, [] { NewJoyStick::isJoyStickEnabled = true; });
}

void PlayerController::HideMenu_UI() {
  Close(kel_TopButtons);
  if (UI_Screen_Manager* screens = UI_Screen_Manager::instance) Fire(screens->startGameTrigger);
}

void PlayerController::ApplyTutorial_Gesture() {
  Tutorial_Manager* tutorial = Tutorial_Manager::instance;
  // A completed tutorial stays closed, also when level 1 is played again.
  if (tutorial && Tutorial_Manager::IsTutorialLevel() && tutorial->isOffered()) Activate(tutorial->kel_Tutorial, true);
}

void PlayerController::RaiseHighScore() {
  const Level_Creator* lc = Level_Creator::instance;
  if (!lc || lc->progress.CurrentLevel <= Game_Manager::HighScore) return;
  Game_Manager::HighScore = lc->progress.CurrentLevel;
  Game_Manager::kHighScore.Set(Game_Manager::HighScore);
}

void PlayerController::FinishTutorial() {
  Tutorial_Manager* tutorial = Tutorial_Manager::instance;
  if (tutorial && Tutorial_Manager::IsTutorialLevel() && !tutorial->isTutorialDone) tutorial->finish_Tutorial();
}

// --- between levels -------------------------------------------------------------------

void PlayerController::NextLevel_Click() {
  if (isReseting) return;
  // Timed to the end of the fade to white: CheckAds is due 0.45 s after the click, when
  // ResetGame's first wait also ends.
  InvokeAfter(*this, kFadeDuration, [this] { CheckAds(); });
  // Set before the sequence starts and cleared in its last step, so clicks in between are dropped
  // and two resets cannot overlap.
  isReseting = true;
  StartSequence(*this, ResetGame());
}

void PlayerController::ReloadGame() {
  const FillProgress* fill = FillProgress::instance;
  // From the finishing effect to the reward window the level's end is still running and
  // counts the level: a board rebuilt under it would get its reward and its level advance.
  if (fill && (fill->isBreakMode || (fill->isLevelFinished && !fill->isBreakFinished))) return;
  // The completion sequence already counted the level: step back so the same one is built.
  if (fill && fill->isBreakFinished)
    if (Level_Creator* lc = Level_Creator::instance) lc->IncrementLevel(-1);
  Close(kel_BreakWindow);
  NextLevel_Click();
}

// The waits add up to 0.45 + 0.12 + 0.05 + 0.45 = 1.07 s, plus 0.02 s when the play count reaches
// 3. The board is replaced after the fade to white and before the fade back, which hides the
// change.
Sequence PlayerController::ResetGame() {
  if (Coin_Earn_Manager* coins = Coin_Earn_Manager::instance) coins->Reset();
  if (Custom_Marlet_CrossPromo* promo = Custom_Marlet_CrossPromo::instance) promo->HideCrossPromo_Visual();
  if (UI_Screen_Manager* screens = UI_Screen_Manager::instance) screens->DoFadeForward(Color::white(), kFadeDuration);
  co_await Wait(kFadeDuration);

  Activate(kel_TopRightButtons, true);
  Activate(kel_TopButtonsGameplay, false);
  co_await Wait(0.12f);

  KelGlobal::CustomActive(reloadBtn, true);
  if (WiperController* wiper = WiperController::instance) wiper->Reset();
  if (SwipeControl* swipe = SwipeControl::instance) swipe->StartGame();
  if (clearedText) clearedText->gameObject().SetActive(false);
  if (win_Fireworks) win_Fireworks->gameObject().SetActive(false);
  Activate(kel_NextLevel, false);
  // Goes before CreateLevel, so the new board does not inherit the old one's fill count or break
  // flags.
  ResetVariables();
  // A level left by a reload was never finished: it ends here, so the next touch starts the
  // new board (its HUD, its joystick delay) instead of finding one still running.
  GameData::isStarted = false;
  KelGlobal::CustomActive(progressBar, false);
  if (Custom_Advertisment* ads = Custom_Advertisment::instance) ads->isIntersitialAllowed = true;
  // The -1 asks for the level the counter stands at, which is why ReloadGame steps the counter
  // back before this sequence starts.
  if (Level_Creator* lc = Level_Creator::instance) lc->CreateLevel(-1);
  isReadyToStart = true;
  NewJoyStick::isJoyStickEnabled = true;
  co_await Wait(0.05f);

  // Needs the new board: the label and the filled share would otherwise be refreshed from the old
  // level.
  UpdateGUI();
  KelGlobal::CustomActive(skipBtn, true);
  Activate(kel_TopButtons, true);
  // Memory is freed as it goes out of use here; there is no collector to run under the fade.
  if (UI_Screen_Manager* screens = UI_Screen_Manager::instance)
    screens->DoFadeBackward(Color::white(), kFadeDuration * 1.2f);
  // The fade back lasts 0.45 × 1.2 = 0.54 s, so the steps below run during its last 0.09 s.
  co_await Wait(kFadeDuration);

  // Counts each reset that gets this far, reloads included, and the write below saves it.
  ++LevelProgress::levelPlayCounter;
  if (Level_Creator* lc = Level_Creator::instance) lc->WriteData();
  if (LevelProgress::levelPlayCounter == 3) co_await Wait(0.02f);

  if (Level_UI_Manager* levels = Level_UI_Manager::instance) levels->RefreshLevel_UI();
  if (UI_Screen_Manager* screens = UI_Screen_Manager::instance) Fire(screens->gameOverTrigger);
  // MAINMENU re-arms Update, and clearing isReseting re-arms TouchDetectPressed and
  // NextLevel_Click. They come last so that no touch is accepted while the menu is still being
  // rebuilt.
  gameState = GAMESTATE::MAINMENU;
  isReseting = false;
}

void PlayerController::ResetVariables() {
  // Belongs to SwipeControl rather than the fill half, so it is cleared even when there is no
  // FillProgress.
  SwipeControl::SwipeCount = 0;
  // The counters, the flags and the highlight's material go back with the fill half.
  if (FillProgress* fill = FillProgress::instance) fill->ResetVariables();
}

// --- labels, progress and completion ----------------------------------------------------

void PlayerController::UpdateGUI() {
  if (FillProgress* fill = FillProgress::instance) fill->UpdateGUI();
}

void PlayerController::LevelFinished(bool isSkip) {
  if (FillProgress* fill = FillProgress::instance) fill->LevelFinished(isSkip);
}

void PlayerController::LinkFillProgress() {
  FillProgress* fill = FillProgress::instance;
  if (!fill) return;
  FillProgress::Links& links = fill->links;
  links.DirectNewLevel = [this] { StartSequence(*this, DirectNewLevel()); };
  links.StopSteering = [] {
    if (NewJoyStick* stick = NewJoyStick::instance) stick->Reset();
    NewJoyStick::isJoyStickEnabled = false;
  };
  links.CrossPromoReady = [] {
    if (Custom_Marlet_CrossPromo* promo = Custom_Marlet_CrossPromo::instance) promo->isCrossPromoReady = true;
  };
  links.GameplayEnded = [] { Custom_Advertisment::isGamePlaying = false; };
  links.ReportCleared = [](int level) {
    ReportLevelCleared(level);
    FinishTutorial();
  };
  links.ShowReward = [](int level) {
    Coin_Earn_Manager* reward = Coin_Earn_Manager::instance;
    if (!reward) return;
    if (Label* header = reward->levelSucessfull ? reward->levelSucessfull->GetComponent<Label>() : nullptr)
      header->SetText(LocalText::Format("LEVEL {0}\nCompleted", level));
    reward->ShowWindow();
  };
  links.CheckForUnlock = [] {
    RaiseHighScore();
    if (Character_cls_New* store = Character_cls_New::instance) {
      store->CheckForUnlock();
      store->RefreshNofication();
    }
    if (Theme_cls_new* themes = Theme_cls_new::instance) themes->CheckForUnlock();
  };
  links.NextLevel_Click = [this] { NextLevel_Click(); };
  links.RegisterForNotif = [] {
    if (auto* notifications = Custom_PushNotification::instance) notifications->RegisterForNotif();
  };
  links.CheckForRating = [](bool offer) {
    if (offer)
      if (auto* links = Social_Links::instance) links->CheckForRating();
    if (auto* rating = Custom_Android_Rating::instace) rating->CheckForRating(offer);
  };
}

Sequence PlayerController::DirectNewLevel() {
  if (Level_Creator* lc = Level_Creator::instance) KelGlobal::CustomActive(lc->destoryPlate, true);
  isMagnetism = false;
  if (FillProgress* fill = FillProgress::instance) fill->isBreakMode = false;
  co_await Wait(1.0f);
  Camera* camera = links.CaptureCamera ? links.CaptureCamera() : nullptr;
  if (!camera) co_return;
  Camera& cam = *camera;
  bool firstLoop = true;
  Tween::To(
      cam, [&cam] { return cam.fieldOfView; }, [&cam](float v) { cam.fieldOfView = v; }, 0.02f, 0.25f)
      .SetLoops(2, LoopType::Yoyo)
      .SetEase(Ease::InOutSine)
      .OnStepComplete([firstLoop]() mutable {
        if (!firstLoop) return;
        firstLoop = false;
        // The tween goes with the camera, which may outlive this controller.
        if (PlayerController* flow = instance) flow->NextCapturedLevel();
      });
}

void PlayerController::NextCapturedLevel() {
  Level_Creator* lc = Level_Creator::instance;
  if (lc) KelGlobal::CustomActive(lc->destoryPlate, false);
  ResetVariables();
  if (links.NextCapturePicture) links.NextCapturePicture();
  if (lc) lc->IncrementLevel(1);
  UpdateGUI();
  // The builder builds level 1 again; what the capture films next is the picture of the
  // advanced RecordLevelNumber, which the capture build builds instead of the level's own.
  if (lc) lc->CreateLevel(1);
}

// --- QA names -----------------------------------------------------------------------------

void PlayerController::ExposeFields() {
  // The fill counters and flags are exposed by FillProgress under this class's names.
  EXPOSE_ENUM(gameState, GameStateNames());
  EXPOSE(isReadyToStart);
  EXPOSE(isReseting);
}
