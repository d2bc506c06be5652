/*
 * Counts launches, play time and hours since installation, and sends a milestone event when one of
 * them reaches a table row. Awake loads the stored values and measures the hours, Start counts the
 * launch, and a delayed UpdateData sends what is due and saves everything. The numbers and flags
 * live in GameServicesState, and each row ties a flag there to its stored key. Loading has to come
 * before counting, since the pass writes the values in memory over the stored ones.
 */
#include "services/Custom_Marlet_Events.h"

#include <cmath>

#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "services/Custom_AppAnalytics.h"
#include "services/Custom_Attribution.h"

namespace {
using M = Custom_Marlet_Events;

// The default of 0 means "not sent yet", so a fresh install starts with every milestone open.
SettingKey<int32_t> MilestoneFlag(const char* name) { return {name, SettingStore::Plain, 0}; }

// The install moment as stored, or now (with one log line) when it cannot be used.
DateTime InstallMoment(const DateTime& now) {
  const std::string text = M::kInstallTime.Get();
  const auto stored = DateTime::ParseBinaryText(text);
  if (!stored) {
    Log::Warning("Stored marlet_InstallTime '" + text + "' is not a time; counting from now");
    M::kInstallTime.Set(now.ToBinaryText());
    return now;
  }
  // The stored moment is left as it is, so the true hours come back once the clock is right again.
  // Returning now makes the difference 0 rather than negative.
  if (now < *stored) {
    Log::Warning("Stored marlet_InstallTime lies ahead of the clock; counting from now");
    return now;
  }
  return *stored;
}
}  // namespace

// The static table is built at the first call, which lets the start-up listing below use it
// whatever the initialisation order. Rows must stay in rising order, because SendFirstDue takes
// the first match. The -1 leaves a row open upwards, so a count past the mark still earns it.
const std::vector<M::Milestone>& M::SessionTable() {
  static const std::vector<Milestone> table = {
      {&GameServicesState::session_1, MilestoneFlag("session_1"), 1, -1, "af_sessions_1", "fb_sessions_1"},
      {&GameServicesState::session_10, MilestoneFlag("session_10"), 10, -1, "af_sessions_10", "fb_sessions_10"},
      {&GameServicesState::session_20, MilestoneFlag("session_20"), 20, -1, "af_sessions_20", "fb_sessions_20"},
      {&GameServicesState::session_50, MilestoneFlag("session_50"), 50, -1, "af_sessions_50", "fb_sessions_50"},
      {&GameServicesState::session_100, MilestoneFlag("session_100"), 100, -1, "af_sessions_100", "fb_sessions_100"},
  };
  return table;
}

const std::vector<M::Milestone>& M::PlayTimeTable() {
  // The first row is due at 9 minutes under the name of the 10-minute mark.
  static const std::vector<Milestone> table = {
      {&GameServicesState::play_9_minute, MilestoneFlag("play_9_minute"), 9, -1, "playtime_10", "playtime_10"},
      {&GameServicesState::play_30_minute, MilestoneFlag("play_30_minute"), 30, -1, "playtime_30", "playtime_30"},
      {&GameServicesState::play_60_minute, MilestoneFlag("play_60_minute"), 60, -1, "playtime_60", "playtime_60"},
      {&GameServicesState::play_80_minute, MilestoneFlag("play_80_minute"), 80, -1, "playtime_80", "playtime_80"},
      {&GameServicesState::play_120_minute, MilestoneFlag("play_120_minute"), 120, -1, "playtime_120", "playtime_120"},
      {&GameServicesState::play_300_minute, MilestoneFlag("play_300_minute"), 300, -1, "playtime_300", "playtime_300"},
      {&GameServicesState::play_600_minute, MilestoneFlag("play_600_minute"), 600, -1, "playtime_600", "playtime_600"},
      {&GameServicesState::play_900_minute, MilestoneFlag("play_900_minute"), 900, -1, "playtime_900", "playtime_900"},
      {&GameServicesState::play_1200_minute, MilestoneFlag("play_1200_minute"), 1200, -1, "playtime_1200",
       "playtime_1200"},
  };
  return table;
}

// Each window is 24 hours wide with both ends included, and the windows do not touch: 60 hours
// lies between day_1 (24 to 48) and day_3 (72 to 96) and sends nothing. A day on which the game is
// not opened is not made up for later.
const std::vector<M::Milestone>& M::RetentionTable() {
  static const std::vector<Milestone> table = {
      {&GameServicesState::day_1_retained, MilestoneFlag("day_1_retained"), 24, 48, "day_1", "day_1"},
      {&GameServicesState::day_3_retained, MilestoneFlag("day_3_retained"), 72, 96, "day_3", "day_3"},
      {&GameServicesState::day_7_retained, MilestoneFlag("day_7_retained"), 168, 192, "day_7", "day_7"},
      {&GameServicesState::day_14_retained, MilestoneFlag("day_14_retained"), 336, 360, "day_14", "day_14"},
      {&GameServicesState::day_30_retained, MilestoneFlag("day_30_retained"), 720, 744, "day_30", "day_30"},
      {&GameServicesState::day_60_retained, MilestoneFlag("day_60_retained"), 1440, 1464, "day_60", "day_60"},
      {&GameServicesState::day_90_retained, MilestoneFlag("day_90_retained"), 2160, 2184, "day_90", "day_90"},
      {&GameServicesState::day_120_retained, MilestoneFlag("day_120_retained"), 2880, 2904, "day_120", "day_120"},
  };
  return table;
}

// Exposing, loading and saving all walk this list. A new table added here gets those three, but it
// is sent only if UpdateData also names it.
std::vector<const std::vector<M::Milestone>*> M::Tables() {
  return {&SessionTable(), &PlayTimeTable(), &RetentionTable()};
}

// The tables are built at start-up so that their keys are listed with every other stored key.
[[maybe_unused]] const bool kTablesListed = (M::SessionTable(), M::PlayTimeTable(), M::RetentionTable(), true);

void M::Awake() {
  EXPOSE(marlet_Session_Count);
  EXPOSE(marlet_Game_Time);
  EXPOSE(marlet_Retention_Hours);
  EXPOSE(temp_start_marlet_Game_Time);
  for (const auto* table : Tables())
    for (const Milestone& row : *table) Expose(ExposedName<M>(row.stored.key()), &row.flag());

  // The order matters: the play time must be loaded before it is copied as this run's base, and
  // the install moment must exist before the hours are measured. On a first run that moment has
  // just been stored, so the hours come out as 0. The measured hours replace the stored ones just
  // read.
  ReadData();
  temp_start_marlet_Game_Time = marlet_Game_Time;
  if (!kInstallTime.Exists()) kInstallTime.Set(WallClock::Now().ToBinaryText());
  Get_Retention_Hours();
}

void M::Start() {
  // Raised in memory only; it reaches storage with the WriteData that ends the pass, so the count
  // depends on the run lasting that long.
  ++marlet_Session_Count;
  InvokeAfter(*this, kPassDelay, [this] { UpdateData(); });
}

void M::ReadData() {
  marlet_Session_Count = kSessionCount.Get();
  marlet_Game_Time = kGameTime.Get();
  marlet_Retention_Hours = kRetentionHours.Get();
  for (const auto* table : Tables())
    for (const Milestone& row : *table) row.flag() = row.stored.Get();
}

void M::WriteData() {
  kSessionCount.Set(marlet_Session_Count);
  kGameTime.Set(marlet_Game_Time);
  kRetentionHours.Set(marlet_Retention_Hours);
  for (const auto* table : Tables())
    for (const Milestone& row : *table) row.stored.Set(row.flag());
}

// Rounding moves the retention windows by up to half an hour: 23.5 hours becomes 24 and already
// meets day_1, and 48.5 becomes 48 and still does.
void M::Get_Retention_Hours() {
  const DateTime now = WallClock::Now();
  // Whole hours, halves to the even neighbour (the default rounding mode).
  marlet_Retention_Hours = static_cast<int32_t>(std::nearbyint((now - InstallMoment(now)).TotalHours()));
}

// Later rows wait for another pass even when they are due too. At 20 launches with no flag set,
// this pass sends the event for 1 launch, and the pass of launch 21 sends the one for 10. The flag
// is raised whether or not the adapters exist.
void M::SendFirstDue(const std::vector<Milestone>& table, double value) {
  for (const Milestone& row : table) {
    if (row.flag() != 0 || value < row.from || (row.to >= 0 && value > row.to)) continue;
    row.flag() = 1;
    if (auto* attribution = Custom_Attribution::instance) attribution->Log_Event(row.attributionEvent, "");
    if (auto* app = Custom_AppAnalytics::instance) app->Log_Event(row.appEvent);
    return;
  }
}

void M::UpdateData() {
  // Computed from the base taken in Awake, not added to the running total, so calling this again
  // does not count the same seconds twice. A base of 537 s plus 3 s gives 540 s, which is 9
  // minutes and meets the first play-time row.
  marlet_Game_Time = temp_start_marlet_Game_Time + static_cast<float>(Time::realtimeSinceStartup.value());
  SendFirstDue(SessionTable(), marlet_Session_Count);
  SendFirstDue(PlayTimeTable(), marlet_Game_Time / 60.0f);
  SendFirstDue(RetentionTable(), marlet_Retention_Hours);
  // Comes last, so that the flags just raised are saved and their events are not repeated in the
  // next run.
  WriteData();
}
