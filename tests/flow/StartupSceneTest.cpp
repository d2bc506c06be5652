#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/AutomationDriver.h"
#include "config/CONSTATNS.h"
#include "config/XML_CONSTANTS.h"
#include "platform/core/BuildConfig.h"
#include "platform/core/Log.h"
#include "platform/services/HttpClient.h"
#include "platform/services/TuningServer.h"
#include "scene/GameScene.h"
#include "session/Game_Manager.h"
#include "support/HeadlessFixture.h"

using nlohmann::json;

// The shipped scene data, pointed at a local tuning server: the served values become live and
// the QA driver reads every field of the record.
TEST_F(HeadlessFixture, StartupSceneUsesTheServedTuningFile) {
  TempDir serverDir;
  const auto served = serverDir.path() / "Brimfold3D_XML_CONSTANTS_Android.xml";
  std::ofstream(served) << "<CONSTATNS><MIN_LEVEL_FOR_AD>3</MIN_LEVEL_FOR_AD><FREQUENCY_DURATION>42.5"
                           "</FREQUENCY_DURATION></CONSTATNS>";
  TuningServer server(served.string());
  server.Start(0);
  BuildConfig::Override("services.tuningServer", server.baseAddress());
  GameScene::Build(scene());
  ASSERT_TRUE(HttpClient::WaitIdle());
  Advance(1);
  EXPECT_TRUE(Log::Contains("Loaded From Server "));

  json names = json::array({"Game_Manager.seassionCount"});
  for (const auto& field : CONSTATNS::Schema().fields()) names.push_back("XML_CONSTANTS.VARIABLE." + field.name);
  AutomationDriver driver(*engine);
  const json answer = json::parse(driver.Execute(json{{"cmd", "get"}, {"names", names}}.dump()));
  ASSERT_TRUE(answer["ok"]) << answer.dump();
  const json& values = answer["values"];
  EXPECT_EQ(values.size(), 50u);
  EXPECT_EQ(values["Game_Manager.seassionCount"], 1);
  EXPECT_EQ(values["XML_CONSTANTS.VARIABLE.MIN_LEVEL_FOR_AD"], 3);
  EXPECT_DOUBLE_EQ(values["XML_CONSTANTS.VARIABLE.FREQUENCY_DURATION"].get<double>(), 42.5);
  EXPECT_EQ(values["XML_CONSTANTS.VARIABLE.COIN_BEIZER_ENABLED"], true);
  EXPECT_EQ(values["XML_CONSTANTS.VARIABLE.upgrades"], json::array());
}

// The scene's listeners of the tuning record's event, and none left behind by one that goes.
TEST_F(HeadlessFixture, TuningEventReachesEveryListenerAndNoneIsLeftBehind) {
  GameScene::Build(scene());
  EXPECT_EQ(XML_CONSTANTS::on_XML_Loaded->listenerCount(), 8u);
  // The level builder, the developer switches, the scooper, the swipe detector, the flow, the
  // character store and the carousel (one object), the developer panel.
  for (const char* listener :
       {"LevelManagers", "Test_Manager", "Scooper", "JoyStick", "PlayerController", "StoreManagers", "TestSuite"})
    scene().Destroy(*scene().Find(listener));
  Frames(1);
  EXPECT_EQ(XML_CONSTANTS::on_XML_Loaded->listenerCount(), 0u);
  XML_CONSTANTS::instance->OnRemoteConfigUpdate();
}
