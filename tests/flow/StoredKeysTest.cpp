/*
 * Compares the setting keys the program has registered with a fixed table of names, stores, value
 * types and fallbacks. The registry is walked once: each entry adds to a tally for its name and,
 * when the table knows that name, is compared field by field. Two passes over the results follow,
 * one for names declared more than once and one for table rows that nothing declared. The test
 * starts no engine and builds no scene, so the registry has to list the keys without either.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/storage/SettingKey.h"
#include "scene/GameScene.h"

namespace {
// What one key must look like. Type and fallback are held as text because the registry describes
// keys of different value types in one list.
struct Expected {
  SettingStore store;
  std::string type;
  // Compared character by character, not as a number: a float falling back to zero must read
  // "0.000000", and "0" or "0.0" would fail.
  std::string fallback;
};

// The stored keys of the game as players' saves hold them: a renamed key or one moved to the
// other store loses what was saved under it.
TEST(StoredKeys, EveryKeyOfTheGameIsDeclaredOnceInItsStore) {
  // Names are matched literally, braces included, so a row with {} checks the pattern itself and
  // not the keys made from it. The map holds one row per name, so a repeated row would vanish
  // silently instead of failing. A deliberate change to a key's store, type or fallback needs its
  // row changed too.
  const std::map<std::string, Expected> expected = {
      {"HighScore", {SettingStore::Plain, "int", "0"}},
      {"seassionCount", {SettingStore::Plain, "int", "0"}},
      {"modeSelect", {SettingStore::Plain, "int", "0"}},
      {"global_gameover_Counter", {SettingStore::Plain, "int", "0"}},
      {"CurrentLevel", {SettingStore::Encrypted, "int", "1"}},
      {"levelPlayCounter", {SettingStore::Encrypted, "int", "0"}},
      {"TestLevelApplied", {SettingStore::Encrypted, "int", "0"}},
      {"{}_CurrentLevel", {SettingStore::Encrypted, "int", "1"}},
      {"LevelLockStatus{}", {SettingStore::Encrypted, "int", "0"}},
      {"LastUnlockedLevel", {SettingStore::Encrypted, "int", "0"}},
      {"isDay", {SettingStore::Plain, "int", "0"}},
      {"isMusic", {SettingStore::Plain, "int", "1"}},
      {"isSound", {SettingStore::Plain, "int", "0"}},
      {"isHaptic", {SettingStore::Plain, "int", "1"}},
      {"lastCheckedVerion", {SettingStore::Plain, "int", "1"}},
      {"GDPR_FLAG", {SettingStore::Plain, "int", "2"}},
      {"isAnalytics_Flag", {SettingStore::Plain, "int", "1"}},
      {"isAdvertisment_Flag", {SettingStore::Plain, "int", "1"}},
      {"coinCount", {SettingStore::Encrypted, "float", "0.000000"}},
      {"pendingCoins", {SettingStore::Encrypted, "float", "0.000000"}},
      {"interstitial_delay", {SettingStore::Encrypted, "float", "0.000000"}},
      {"min_level_to_show_ad", {SettingStore::Encrypted, "int", "0"}},
      {"moveSensitivity", {SettingStore::Encrypted, "float", "0.000000"}},
      {"turnSpeed", {SettingStore::Encrypted, "float", "0.000000"}},
      {"force", {SettingStore::Encrypted, "float", "0.000000"}},
      {"forceLimit", {SettingStore::Encrypted, "float", "0.000000"}},
      {"friction", {SettingStore::Encrypted, "float", "0.000000"}},
      {"frictionNoTouch", {SettingStore::Encrypted, "float", "0.000000"}},
      {"minDragRequired", {SettingStore::Encrypted, "float", "0.000000"}},
      {"boostMultiplierScale", {SettingStore::Encrypted, "float", "0.000000"}},
      {"current_moveSensitivity", {SettingStore::Plain, "float", "-1.000000"}},
      {"current_turnSpeed", {SettingStore::Plain, "float", "-1.000000"}},
      {"current_forceAmount", {SettingStore::Plain, "float", "-1.000000"}},
      {"current_forceLimit", {SettingStore::Plain, "float", "-1.000000"}},
      {"current_friction", {SettingStore::Plain, "float", "-1.000000"}},
      {"current_frictionNoTouch", {SettingStore::Plain, "float", "-1.000000"}},
      {"current_minDragRequired", {SettingStore::Plain, "float", "-1.000000"}},
      {"TotalEarnCounter", {SettingStore::Plain, "int", "0"}},
      {"remainingDuration_{}", {SettingStore::Plain, "float", "-1.000000"}},
      {"boosterCurrentTime", {SettingStore::Plain, "string", ""}},
      {"offlineCurrentTime", {SettingStore::Plain, "string", ""}},
      {"TotalContinueCounter", {SettingStore::Plain, "int", "0"}},
      {"appInstallTime", {SettingStore::Plain, "string", ""}},
      {"lastGiftTime", {SettingStore::Plain, "string", ""}},
      {"takenstatus{}", {SettingStore::Plain, "int", "0"}},
      {"isTutorialDone", {SettingStore::Plain, "int", "0"}},
      {"ScS{}", {SettingStore::Encrypted, "int", "0"}},
      {"ScurrentSelected", {SettingStore::Encrypted, "int", "47"}},
      {"c_notificationStatus", {SettingStore::Encrypted, "int", "0"}},
      {"lastUnlockedDistance", {SettingStore::Encrypted, "float", "0.000000"}},
      {"req_v_{}", {SettingStore::Encrypted, "int", "0"}},
      {"watched_v_{}", {SettingStore::Encrypted, "int", "0"}},
      {"StS{}", {SettingStore::Encrypted, "int", "0"}},
      {"ScurrentThemeSelected", {SettingStore::Encrypted, "int", "0"}},
      {"t_notificationStatus", {SettingStore::Encrypted, "int", "0"}},
      {"t_req_v_{}", {SettingStore::Encrypted, "int", "0"}},
      {"t_watched_v_{}", {SettingStore::Encrypted, "int", "0"}},
      {"marlet_Session_Count", {SettingStore::Plain, "int", "0"}},
      {"marlet_Game_Time", {SettingStore::Plain, "float", "0.000000"}},
      {"marlet_Retention_Hours", {SettingStore::Plain, "int", "0"}},
      {"marlet_InstallTime", {SettingStore::Plain, "string", ""}},
      {"day_1_retained", {SettingStore::Plain, "int", "0"}},
      {"day_3_retained", {SettingStore::Plain, "int", "0"}},
      {"day_7_retained", {SettingStore::Plain, "int", "0"}},
      {"day_14_retained", {SettingStore::Plain, "int", "0"}},
      {"day_30_retained", {SettingStore::Plain, "int", "0"}},
      {"day_60_retained", {SettingStore::Plain, "int", "0"}},
      {"day_90_retained", {SettingStore::Plain, "int", "0"}},
      {"day_120_retained", {SettingStore::Plain, "int", "0"}},
      {"play_9_minute", {SettingStore::Plain, "int", "0"}},
      {"play_30_minute", {SettingStore::Plain, "int", "0"}},
      {"play_60_minute", {SettingStore::Plain, "int", "0"}},
      {"play_80_minute", {SettingStore::Plain, "int", "0"}},
      {"play_120_minute", {SettingStore::Plain, "int", "0"}},
      {"play_300_minute", {SettingStore::Plain, "int", "0"}},
      {"play_600_minute", {SettingStore::Plain, "int", "0"}},
      {"play_900_minute", {SettingStore::Plain, "int", "0"}},
      {"play_1200_minute", {SettingStore::Plain, "int", "0"}},
      {"session_1", {SettingStore::Plain, "int", "0"}},
      {"session_10", {SettingStore::Plain, "int", "0"}},
      {"session_20", {SettingStore::Plain, "int", "0"}},
      {"session_50", {SettingStore::Plain, "int", "0"}},
      {"session_100", {SettingStore::Plain, "int", "0"}},
      {"androidLoginStatus", {SettingStore::Plain, "int", "0"}},
      {"ratingCounter", {SettingStore::Plain, "int", "0"}},
      {"global_Session_Count", {SettingStore::Plain, "int", "0"}},
      {"global_gameplay_Count", {SettingStore::Plain, "int", "0"}},
  };
  // Counts are kept per name and not as a plain set, because a set would hide a second declaration
  // of the same key.
  std::map<std::string, int> declared;
  for (const SettingKeyInfo& info : SettingKeys::All()) {
    // Indexing creates a missing entry at 0, so the first sighting gives 1 and a second gives 2.
    // This comes before the table lookup so that names without a row are tallied too.
    ++declared[info.pattern];
    const auto it = expected.find(info.pattern);
    // A name without a row has nothing to be compared with, so it skips the three checks below and
    // is still held to the one-declaration rule.
    if (it == expected.end()) continue;
    // These checks do not stop the test, so one run reports every mismatch, each with its key. If
    // "isDay" moved to the encrypted store, this line would fail while its type and fallback still
    // passed.
    EXPECT_EQ(info.store, it->second.store) << info.pattern;
    EXPECT_EQ(info.type, it->second.type) << info.pattern;
    EXPECT_EQ(info.fallback, it->second.fallback) << info.pattern;
  }
  // Two declarations that agree in every field pass the comparisons above and are caught only
  // here, with a count of 2.
  for (const auto& [pattern, count] : declared) EXPECT_EQ(count, 1) << pattern;
  // The opposite direction: the walk above sees only what is declared, so a lost key shows up
  // here. If "coinCount" were renamed, the new name would pass the tally with 1, while the old one
  // would be found 0 times and fail.
  for (const auto& [pattern, want] : expected) EXPECT_EQ(declared.count(pattern), 1u) << pattern;
  // The scene is what links every owner in; naming it keeps this program holding them all.
  EXPECT_NE(&GameScene::Build, nullptr);
}
}  // namespace
