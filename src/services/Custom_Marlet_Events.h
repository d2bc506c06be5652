#pragma once
// The publisher's milestones: how often the game was launched, how long it has been played in
// all, and on which days after installation the player came back. Counters and once-only flags
// live in stored settings; three seconds after every launch one pass sends at most one
// launch-count, one play-time and one retention milestone to the attribution and the
// app-analytics adapters. Flags only go from 0 to 1, so a milestone is sent once across runs.
//
// A stored install moment that is not a number is replaced by now; one that lies ahead of the
// clock (the device time was put back) reads as now and is kept. Each logs one line.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/Sequence.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"
#include "platform/storage/SettingKey.h"
#include "services/GameServicesState.h"

class Custom_Marlet_Events : public SceneSingleton<Custom_Marlet_Events> {
 public:
  // One row of a milestone table: its flag, the bound that makes it due and its event names.
  struct Milestone {
    int32_t GameServicesState::*member;  // the flag
    SettingKey<int32_t> stored;          // under the flag's name
    double from;                         // count, minutes or hours
    double to;                           // hours; negative: no upper bound
    const char* attributionEvent;
    const char* appEvent;
    int32_t& flag() const { return GameServicesState::Get().*member; }
  };

  static constexpr StateField<&GameServicesState::marlet_Session_Count> marlet_Session_Count{};
  static constexpr StateField<&GameServicesState::marlet_Game_Time> marlet_Game_Time{};
  static constexpr StateField<&GameServicesState::marlet_Retention_Hours> marlet_Retention_Hours{};
  static constexpr StateField<&GameServicesState::day_1_retained> day_1_retained{};
  static constexpr StateField<&GameServicesState::day_3_retained> day_3_retained{};
  static constexpr StateField<&GameServicesState::day_7_retained> day_7_retained{};
  static constexpr StateField<&GameServicesState::day_14_retained> day_14_retained{};
  static constexpr StateField<&GameServicesState::day_30_retained> day_30_retained{};
  static constexpr StateField<&GameServicesState::day_60_retained> day_60_retained{};
  static constexpr StateField<&GameServicesState::day_90_retained> day_90_retained{};
  static constexpr StateField<&GameServicesState::day_120_retained> day_120_retained{};
  static constexpr StateField<&GameServicesState::play_9_minute> play_9_minute{};
  static constexpr StateField<&GameServicesState::play_30_minute> play_30_minute{};
  static constexpr StateField<&GameServicesState::play_60_minute> play_60_minute{};
  static constexpr StateField<&GameServicesState::play_80_minute> play_80_minute{};
  static constexpr StateField<&GameServicesState::play_120_minute> play_120_minute{};
  static constexpr StateField<&GameServicesState::play_300_minute> play_300_minute{};
  static constexpr StateField<&GameServicesState::play_600_minute> play_600_minute{};
  static constexpr StateField<&GameServicesState::play_900_minute> play_900_minute{};
  static constexpr StateField<&GameServicesState::play_1200_minute> play_1200_minute{};
  static constexpr StateField<&GameServicesState::session_1> session_1{};
  static constexpr StateField<&GameServicesState::session_10> session_10{};
  static constexpr StateField<&GameServicesState::session_20> session_20{};
  static constexpr StateField<&GameServicesState::session_50> session_50{};
  static constexpr StateField<&GameServicesState::session_100> session_100{};
  static constexpr StateField<&GameServicesState::temp_start_marlet_Game_Time> temp_start_marlet_Game_Time{};

  static inline const SettingKey<int32_t> kSessionCount{"marlet_Session_Count", SettingStore::Plain, 0};
  static inline const SettingKey<float> kGameTime{"marlet_Game_Time", SettingStore::Plain, 0};
  static inline const SettingKey<int32_t> kRetentionHours{"marlet_Retention_Hours", SettingStore::Plain, 0};
  static inline const SettingKey<std::string> kInstallTime{"marlet_InstallTime", SettingStore::Plain, ""};

  static constexpr float kPassDelay = 3;

  void Awake() override;
  void Start() override;

  void ReadData();
  void WriteData();
  void Get_Retention_Hours();
  void UpdateData();

  // The launch-count, play-time and retention tables, in the order the pass walks them.
  static const std::vector<Milestone>& SessionTable();
  static const std::vector<Milestone>& PlayTimeTable();
  static const std::vector<Milestone>& RetentionTable();

 private:
  static std::vector<const std::vector<Milestone>*> Tables();
  // Sends the first row whose flag is 0 and whose bound holds `value`; at most one.
  static void SendFirstDue(const std::vector<Milestone>& table, double value);
};
