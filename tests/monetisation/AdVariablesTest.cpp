#include <gtest/gtest.h>

#include <filesystem>

#include "config/XML_CONSTANTS.h"
#include "control/WiperController.h"
#include "monetisation/Custom_AdNetwork.h"
#include "monetisation/Custom_Ad_AB_Test.h"
#include "platform/core/BuildConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/HttpClient.h"
#include "platform/services/RecordingAdNetwork.h"
#include "platform/services/TuningServer.h"
#include "platform/storage/SecureSettings.h"
#include "support/HeadlessFixture.h"
#include "support/TextFiles.h"

using Mode = Custom_Ad_AB_Test::DISABLE_MODE;

namespace {
// The tuning manager, the scooper, the ad adapter and the variables component over a recording
// network whose variables a test sets; each launch is a fresh engine on the same data folder.
class AdVariablesTest : public HeadlessFixture {
 protected:
  void Launch(std::map<std::string, std::string> variables, Mode mode = Mode::NONE) {
    Load(std::move(variables), mode);
    InitialiseSdk();
  }
  // The scene with the network not yet initialised; `download` fetches the tuning file.
  void Load(std::map<std::string, std::string> variables, Mode mode = Mode::NONE, bool download = false) {
    StartEngine();
    sdk = &RecordAds();
    sdk->variables = std::move(variables);
    scene().BeginLoad();
    auto& tuning = scene().CreateObject("XML_CONSTANTS").AddComponent<XML_CONSTANTS>();
    tuning.projectname = "Test";
    tuning.isServerEnabled = download;
    tuning.VARIABLE.FREQUENCY_DURATION = 30;
    tuning.VARIABLE.MIN_LEVEL_FOR_AD = 3;
    scooper = &scene().CreateObject("Wiper").AddComponent<WiperController>();
    scooper->normalSet.force = 91;
    scene().CreateObject("Advertisement").AddComponent<Custom_AdNetwork>();
    test = &scene().CreateObject("Custom_Ad_AB_Test").AddComponent<Custom_Ad_AB_Test>();
    test->_DISABLE_MODE = mode;
    scene().EndLoad();
    Frames(1);
    loaded = 0;
    keep = XML_CONSTANTS::on_XML_Loaded->Subscribe([this] { ++loaded; });
  }
  void InitialiseSdk() {
    AdNetwork::events().onSdkInitialized.Invoke(2);
    Frames(1);
  }
  CONSTATNS& record() { return XML_CONSTANTS::instance->VARIABLE; }

  RecordingAdNetwork* sdk = nullptr;
  WiperController* scooper = nullptr;
  Custom_Ad_AB_Test* test = nullptr;
  int loaded = 0;
  Event<>::Subscription keep;
};
}  // namespace

TEST_F(AdVariablesTest, ServerValuesApplyAndAreCachedForLaterLaunches) {
  Launch({{"interstitial_delay", "45"}, {"min_level_to_show_ad", "7"}, {"force", "80.5"}});
  EXPECT_EQ(record().FREQUENCY_DURATION, 45);
  EXPECT_EQ(record().MIN_LEVEL_FOR_AD, 7);
  EXPECT_FLOAT_EQ(scooper->normalSet.force, 80.5f);
  EXPECT_EQ(sdk->Count("LoadVariables"), 1u);
  EXPECT_EQ(loaded, 1);  // subscribers re-read the record
  EXPECT_NE(test->log_.find("\nfromServer :  interstitial_delay : 45"), std::string::npos);
  EXPECT_NE(test->log_.find("\nfromCache :  turnSpeed : "), std::string::npos);
  EXPECT_TRUE(Log::Contains("Ad-network variables applied: interstitial delay 45"));
  EXPECT_FLOAT_EQ(SecureSettings::GetFloat("interstitial_delay", 0), 45);

  // Next launch the network has nothing: the cached values come back; uncached ones stay.
  StopEngine();
  Launch({});
  EXPECT_EQ(record().FREQUENCY_DURATION, 45);
  EXPECT_EQ(record().MIN_LEVEL_FOR_AD, 7);
  EXPECT_FLOAT_EQ(scooper->normalSet.force, 80.5f);
  EXPECT_FLOAT_EQ(scooper->normalSet.turnSpeed, MOVEMENTSET{}.turnSpeed);
  EXPECT_NE(test->log_.find("\nfromCache :  interstitial_delay : 45"), std::string::npos);
}

TEST_F(AdVariablesTest, TextThatIsNotANumberKeepsTheCachedValue) {
  Launch({{"min_level_to_show_ad", "5"}, {"force", "60"}});
  StopEngine();
  Launch({{"min_level_to_show_ad", "five"}, {"force", "nan"}, {"interstitial_delay", " 12 "}});
  EXPECT_EQ(record().MIN_LEVEL_FOR_AD, 5);
  EXPECT_FLOAT_EQ(scooper->normalSet.force, 60);
  EXPECT_EQ(record().FREQUENCY_DURATION, 12);  // spaces around a number are fine
  EXPECT_TRUE(Log::Contains("Ad-network variable min_level_to_show_ad is not a number"));
  EXPECT_EQ(SecureSettings::GetInt("min_level_to_show_ad", 0), 5);
}

TEST_F(AdVariablesTest, WithoutServerValueOrCacheTheSceneValueStands) {
  Launch({{"min_level_to_show_ad", "4.5"}});
  EXPECT_EQ(record().MIN_LEVEL_FOR_AD, 3);
  EXPECT_EQ(record().FREQUENCY_DURATION, 30);
  EXPECT_FLOAT_EQ(scooper->normalSet.force, 91);
}

TEST_F(AdVariablesTest, OnlyGlobalSwitchesThePassOff) {
  // GLOBAL first: the others cache the value, which GLOBAL must not read either.
  for (const Mode mode : {Mode::GLOBAL, Mode::NONE, Mode::EDITOR, Mode::MOBILE}) {
    Launch({{"interstitial_delay", "45"}}, mode);
    const bool applies = mode != Mode::GLOBAL;
    EXPECT_EQ(record().FREQUENCY_DURATION, applies ? 45 : 30) << static_cast<int>(mode);
    EXPECT_EQ(sdk->Count("LoadVariables"), applies ? 1u : 0u) << static_cast<int>(mode);
    StopEngine();
  }
}

TEST_F(AdVariablesTest, TheNetworksPacingOutranksTheTuningFileWhicheverArrivesFirst) {
  // The served file sets both pacing values and a field the network leaves alone.
  TempDir serverDir;
  const auto file = serverDir.path() / "Test_XML_CONSTANTS_Android.xml";
  WriteAll(file,
           "<CONSTATNS><FREQUENCY_DURATION>90</FREQUENCY_DURATION><MIN_LEVEL_FOR_AD>8</MIN_LEVEL_FOR_AD>"
           "<FREQUENCY_NUMBER>4</FREQUENCY_NUMBER></CONSTATNS>");
  for (const bool downloadFirst : {true, false}) {
    SCOPED_TRACE(downloadFirst ? "download first" : "variables first");
    TuningServer server(file.string());
    server.Bind(0);  // the download waits until Serve
    BuildConfig::Override("services.tuningServer", server.baseAddress());
    Load({{"interstitial_delay", "45"}}, Mode::NONE, true);
    const auto download = [&] {
      server.Serve();
      ASSERT_TRUE(HttpClient::WaitIdle());
      Frames(1);
      ASSERT_TRUE(Log::Contains("Loaded From Server "));
    };
    if (downloadFirst) download();
    InitialiseSdk();
    if (!downloadFirst) download();
    EXPECT_EQ(record().FREQUENCY_DURATION, 45);
    EXPECT_EQ(record().MIN_LEVEL_FOR_AD, 8);  // no server value and nothing cached: the file's
    EXPECT_EQ(record().FREQUENCY_NUMBER, 4);
    StopEngine();
    std::filesystem::remove(dataDir.path() / file.filename());  // each order starts without a cache
  }
}
