/*
 * Loads the stored application values, counts this start, saves them again and sets up two delayed
 * calls. The values live in SessionState, shared by the whole engine, while the sequence handles
 * belong to this object. Reading has to come before counting and writing, or the defaults would
 * replace what was stored.
 */
#include "session/Game_Manager.h"

#include "config/Test_Manager.h"
#include "config/XML_CONSTANTS.h"
#include "control/GameData.h"
#include "monetisation/Custom_Advertisment.h"
#include "platform/core/Time.h"
#include "services/Custom_Marlet_CrossPromo.h"

namespace {
constexpr int kFrameRate = 60;
constexpr float kBannerDelay = 8.0f;
constexpr float kCrossPromoDelay = 3.0f;
}  // namespace

void Game_Manager::Awake() {
  // The scene's mode goes into modeSelect first because ReadData falls back on it when no mode is
  // stored.
  modeSelect = mode_game == _GAMEMODE::MULTI_PLAYER ? 1 : 0;
  ReadData();
  mode_game = static_cast<_GAMEMODE>(modeSelect.value());
  Time::targetFrameRate = kFrameRate;
  // Counted after the read: a stored 2 becomes 3 on the third start, and WriteData below saves it.
  seassionCount += 1;
  // Any banner test mode other than NONE keeps the banner from being scheduled.
  const bool bannerOff =
      Test_Manager::instance && Test_Manager::instance->_BOTTOM_BANNER != Test_Manager::TESTMODE::NONE;
  if (!bannerOff) BannerLoadDealyed();
  crossPromoCall = InvokeAfter(*this, kCrossPromoDelay, [] {
    if (auto* crossPromo = Custom_Marlet_CrossPromo::instance) crossPromo->ShowCrossPromo();
  });
  WriteData();

  EXPOSE_ENUM(mode_game, GameModeNames());
  EXPOSE(modeSelect);
  EXPOSE(seassionCount);
  EXPOSE(HighScore);
  EXPOSE(global_gameover_Counter);
  ExposeAs("GameData.isStarted", &GameData::isStarted);
}

void Game_Manager::ReadData() {
  HighScore = kHighScore.Get();
  seassionCount = kSeassionCount.Get();
  modeSelect = kModeSelect.GetOr(modeSelect);
  global_gameover_Counter = kGlobalGameoverCounter.GetOr(global_gameover_Counter);
}

void Game_Manager::WriteData() {
  kHighScore.Set(HighScore);
  kSeassionCount.Set(seassionCount);
  kModeSelect.Set(modeSelect);
  kGlobalGameoverCounter.Set(global_gameover_Counter);
}

void Game_Manager::OnApplicationPause(bool) { WriteData(); }

void Game_Manager::BannerLoadDealyed() {
  // Dropping the earlier wait leaves a single banner request pending.
  StopSequence(bannerSequence);
  bannerSequence = StartSequence(*this, LoadBannerAfterDelay());
}

Sequence Game_Manager::LoadBannerAfterDelay() {
  co_await Wait(kBannerDelay);
  // Read after the wait, so tuning that arrives within those 8 seconds still counts; without a
  // tuning record no banner is loaded.
  const XML_CONSTANTS* tuning = XML_CONSTANTS::instance;
  if (tuning && tuning->VARIABLE.BANNER_ENABLED != 0) LoadBottomBanner();
}

void Game_Manager::LoadBottomBanner() {
  if (auto* ads = Custom_Advertisment::instance) ads->Load_Banner(Custom_Advertisment::BANNER_POSITION::BOTTOM);
}
