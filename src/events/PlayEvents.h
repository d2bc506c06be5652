#pragma once
// What happens in play, as the game's event hub (GameEvents) carries it. Each event is a
// plain value that its publisher fills in once.
#include "platform/math/Vector3.h"

// Where a rewarded video was offered.
enum class RewardPlacement { LevelSkip, Booster, OfflineDouble, Continue, DoubleCoins, Character };
// An ad's kind and what became of it, as the ad network reports it.
enum class AdFormat { Banner, Interstitial, RewardVideo };
enum class AdAction { Clicked, Displayed };

// The scooper took a coin on the board, at `at` in the world.
struct CoinPicked {
  Vector3 at{};
};
// The completion show of a level begins; `skipped` when a video skipped the level.
struct LevelWon {
  bool skipped = false;
};
// A level was cleared, after its show: what the reports hear.
struct LevelCleared {
  int level = 0;
};
// A rewarded video was asked for at `placement`.
struct RewardVideoShown {
  RewardPlacement placement = RewardPlacement::LevelSkip;
};
// The pacing rule showed an interstitial.
struct InterstitialShown {};
// The ad network reported an ad clicked or displayed.
struct AdReported {
  AdFormat format = AdFormat::Banner;
  AdAction action = AdAction::Displayed;
};
// A vehicle was unlocked in the store (retention gifts excepted).
struct VehicleUnlocked {
  int vehicle = 0;
};
