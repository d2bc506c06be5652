#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "config/XML_CONSTANTS.h"
#include "control/GameData.h"
#include "control/WiperController.h"
#include "economy/Inventory_Manager.h"
#include "flow/FillProgress.h"
#include "level/Stats.h"
#include "monetisation/Custom_Advertisment.h"
#include "scene/GameScene.h"
#include "services/Custom_Android_Rating.h"
#include "session/Game_Manager.h"
#include "support/HeadlessFixture.h"

namespace {
// One of the game's class-wide values: how a played engine leaves it, and whether it reads as
// a new engine's.
struct GameValue {
  const char* name;
  std::function<void()> change;
  std::function<bool()> isFresh;
};

const std::vector<GameValue>& Values() {
  static const std::vector<GameValue> values = {
      {"Custom_Advertisment.RewardWaitDuration", [] { Custom_Advertisment::RewardWaitDuration = 3; },
       [] { return Custom_Advertisment::RewardWaitDuration == 20.0f; }},
      {"Custom_Advertisment.ad_counter", [] { Custom_Advertisment::ad_counter = 5; },
       [] { return Custom_Advertisment::ad_counter == 0; }},
      {"Inventory_Manager.coinCount", [] { Inventory_Manager::coinCount = 250; },
       [] { return Inventory_Manager::coinCount == 0.0f; }},
      {"GameData.isStarted", [] { GameData::isStarted = true; }, [] { return !GameData::isStarted; }},
      {"FillProgress.isDirectNewLevel", [] { FillProgress::isDirectNewLevel = true; },
       [] { return !FillProgress::isDirectNewLevel; }},
      {"Game_Manager.HighScore", [] { Game_Manager::HighScore = 41; }, [] { return Game_Manager::HighScore == 0; }},
      {"Stats.LevelLockStatus",
       [] {
         Stats::LevelLockStatus = {1, 1, 0};
       },
       [] { return Stats::LevelLockStatus->empty(); }},
      {"Custom_Android_Rating.ratingCounter", [] { Custom_Android_Rating::ratingCounter = 4; },
       [] { return Custom_Android_Rating::ratingCounter == 0; }},
      {"WiperController.targetPosition",
       [] {
         WiperController::targetPosition = Vector3{1, 2, 3};
       },
       [] { return WiperController::targetPosition == Vector3{}; }},
      {"XML_CONSTANTS.on_XML_Loaded", [] { XML_CONSTANTS::on_XML_Loaded->Add([] {}); },
       [] { return XML_CONSTANTS::on_XML_Loaded->listenerCount() == 0; }},
  };
  return values;
}

class GameState : public HeadlessFixture {};
}  // namespace

// The game's class-wide values belong to the engine that runs it: after a played scene, the
// next engine finds each at its one written default, though no manager and no test reset it.
TEST_F(GameState, ANewEngineStartsFromTheDefaultsAfterAPlayedScene) {
  RecordAds();
  GameScene::Build(scene());
  Advance(1);
  for (const GameValue& v : Values()) v.change();
  for (const GameValue& v : Values()) EXPECT_FALSE(v.isFresh()) << v.name << " did not change";
  StartEngine();
  for (const GameValue& v : Values()) EXPECT_TRUE(v.isFresh()) << v.name << " outlived its engine";
}
