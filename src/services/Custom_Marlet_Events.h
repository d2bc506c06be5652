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
#include "platform/storage/SettingKey.h"

class Custom_Marlet_Events : public SceneSingleton<Custom_Marlet_Events> {
 public:
  // One row of a milestone table: its flag, the bound that makes it due and its event names.
  struct Milestone {
    int32_t* flag;
    SettingKey<int32_t> stored;  // under the flag's name
    double from;                 // count, minutes or hours
    double to;                   // hours; negative: no upper bound
    const char* attributionEvent;
    const char* appEvent;
  };

  static inline int32_t marlet_Session_Count = 0;
  static inline float marlet_Game_Time = 0;
  static inline int32_t marlet_Retention_Hours = 0;
  static inline int32_t day_1_retained = 0, day_3_retained = 0, day_7_retained = 0, day_14_retained = 0,
                        day_30_retained = 0, day_60_retained = 0, day_90_retained = 0, day_120_retained = 0;
  static inline int32_t play_9_minute = 0, play_30_minute = 0, play_60_minute = 0, play_80_minute = 0,
                        play_120_minute = 0, play_300_minute = 0, play_600_minute = 0, play_900_minute = 0,
                        play_1200_minute = 0;
  static inline int32_t session_1 = 0, session_10 = 0, session_20 = 0, session_50 = 0, session_100 = 0;
  static inline float temp_start_marlet_Game_Time = 0;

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
