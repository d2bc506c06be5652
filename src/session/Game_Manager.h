#pragma once
// The application-level manager: when created it fixes the frame rate, counts the start,
// loads and saves the application-wide values, schedules the bottom banner 8 s later and the
// cross-promotion's ShowCrossPromo 3 s later; it saves again whenever the application is
// paused or resumed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/Sequence.h"
#include "platform/core/EnumNames.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"
#include "platform/storage/SettingKey.h"
#include "session/SessionState.h"

class Game_Manager : public SceneSingleton<Game_Manager> {
 public:
#define GAME_MANAGER_GAMEMODE_MEMBERS(X) X(SINGLE_PLAYER) X(MULTI_PLAYER)
  BRIMFOLD_CLASS_ENUM(_GAMEMODE, int32_t, GAME_MANAGER_GAMEMODE_MEMBERS, GameModeNames)

  static inline const SettingKey<int32_t> kHighScore{"HighScore", SettingStore::Plain, 0};
  static inline const SettingKey<int32_t> kSeassionCount{"seassionCount", SettingStore::Plain, 0};
  // A stored mode outside the enumeration reads as the nearest one.
  static inline const SettingKey<int32_t> kModeSelect{"modeSelect", SettingStore::Plain, 0, SettingBounds{0, 1}};
  static inline const SettingKey<int32_t> kGlobalGameoverCounter{"global_gameover_Counter", SettingStore::Plain, 0};

  _GAMEMODE mode_game = _GAMEMODE::SINGLE_PLAYER;  // replaced by the stored mode when there is one
  static constexpr StateField<&SessionState::modeSelect> modeSelect{};
  static constexpr StateField<&SessionState::seassionCount> seassionCount{};
  static constexpr StateField<&SessionState::HighScore> HighScore{};
  static constexpr StateField<&SessionState::global_gameover_Counter> global_gameover_Counter{};
  void Awake() override;
  void OnApplicationPause(bool paused) override;

  void ReadData();
  void WriteData();
  // Restarts the 8 s wait before the bottom banner is asked for.
  void BannerLoadDealyed();

  // The cross-promotion call of the start is still to come.
  bool isCrossPromoPending() const { return IsSequenceRunning(crossPromoCall); }

 private:
  Sequence LoadBannerAfterDelay();
  static void LoadBottomBanner();

  SequenceHandle bannerSequence;
  SequenceHandle crossPromoCall;
};
