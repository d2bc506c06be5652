/*
 * Builds the application objects in code, with a recorder standing in for the ad network, and
 * checks what the game manager does at start, on pause and after timed waits. A test sets up
 * stored values first, then builds the scene, advances simulated time and reads the manager's
 * static fields, the stored settings or the recorded calls. Stored settings outlive a restart
 * while the scene does not, so a restart followed by a new build plays the next launch of the same
 * installation.
 */
#include <gtest/gtest.h>

#include "config/Test_Manager.h"
#include "config/XML_CONSTANTS.h"
#include "flow/clearPlayerPref.h"
#include "monetisation/Custom_AdNetwork.h"
#include "monetisation/Custom_Advertisment.h"
#include "platform/core/FieldRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/CrossPromo.h"
#include "platform/services/RecordingAdNetwork.h"
#include "platform/services/RecordingCrossPromo.h"
#include "platform/storage/SecureSettings.h"
#include "platform/storage/StoredSettings.h"
#include "services/Custom_Marlet_CrossPromo.h"
#include "session/Game_Manager.h"
#include "support/HeadlessFixture.h"

using GameMode = Game_Manager::_GAMEMODE;
using TestMode = Test_Manager::TESTMODE;

namespace {
// Make loads one scene into the current engine. A test that wants a second launch calls Restart
// before calling it again.
class GameManagerTest : public HeadlessFixture {
 protected:
  // The application objects as the scene holds them; the tuning server stays off.
  Game_Manager& Make(GameMode mode = GameMode::SINGLE_PLAYER, int32_t bannerEnabled = 0,
                     TestMode bottomBanner = TestMode::NONE) {
    // Mode, banner and test settings are assigned between BeginLoad and EndLoad, so they are in
    // place before the loaded scene runs.
    scene().BeginLoad();
    scene().CreateObject("Test_Manager").AddComponent<Test_Manager>()._BOTTOM_BANNER = bottomBanner;
    auto& tuning = scene().CreateObject("XML_CONSTANTS").AddComponent<XML_CONSTANTS>();
    tuning.projectname = "Test";
    tuning.VARIABLE.BANNER_ENABLED = bannerEnabled;
    GameObject& go = scene().CreateObject("GameManager");
    auto& manager = go.AddComponent<Game_Manager>();
    manager.mode_game = mode;
    go.AddComponent<clearPlayerPref>();
    scene().CreateObject("Advertisement").AddComponent<Custom_AdNetwork>()._ID_CONTAINER_ANDROID = {
        {"", "key", "banner", "interstitial", "rewarded", ""}};
    scene().Find("Advertisement")->AddComponent<Custom_Advertisment>();
    ads = &RecordAds();
    Custom_Advertisment::AD_GDPR_FLAG = 1;  // the player has decided
    if (addCrossPromo) scene().CreateObject("crossPromo").AddComponent<Custom_Marlet_CrossPromo>();
    scene().EndLoad();
    return manager;
  }
  // Bottom banners asked of the ad network.
  size_t Banners() const { return ads->Count("CreateBanner banner bottom"); }
  // Only the engine is new: stored settings stay, so a case that needs an empty store must delete
  // them itself.
  void Restart() {
    StartEngine();
    Log::Clear();
  }

  // Set by Make and replaced on each call, so Banners() counts only the calls made since the
  // latest Make.
  RecordingAdNetwork* ads = nullptr;
  // Read inside Make, so it has to be set before that call.
  bool addCrossPromo = false;
};
}  // namespace

TEST_F(GameManagerTest, EachStartIsCountedAndStoredAtOnce) {
  Make();
  EXPECT_EQ(Game_Manager::seassionCount, 1);
  // No frame has been advanced since Make, so the start itself must have stored the count.
  EXPECT_EQ(StoredSettings::GetInt("seassionCount"), 1);
  EXPECT_EQ(Time::targetFrameRate, 60);
  EXPECT_EQ(*FieldRegistry::Get("Game_Manager.seassionCount").asInt(), 1);
  Restart();
  Make();
  EXPECT_EQ(Game_Manager::seassionCount, 2);
  EXPECT_EQ(StoredSettings::GetInt("seassionCount"), 2);
}

// The stored number is the enum value: 1 turns a single-player scene into MULTI_PLAYER, and 0
// turns a multi-player scene into SINGLE_PLAYER.
TEST_F(GameManagerTest, StoredModeWinsOverTheScene) {
  struct Case {
    int stored;  // -1: nothing stored
    GameMode scene;
    GameMode expected;
  };
  const Case cases[] = {{-1, GameMode::SINGLE_PLAYER, GameMode::SINGLE_PLAYER},
                        {-1, GameMode::MULTI_PLAYER, GameMode::MULTI_PLAYER},
                        {1, GameMode::SINGLE_PLAYER, GameMode::MULTI_PLAYER},
                        {0, GameMode::MULTI_PLAYER, GameMode::SINGLE_PLAYER}};
  for (const Case& c : cases) {
    Restart();
    // Each case leaves its mode in the store. Without the deletion the second case would find the
    // 0 of the first and start in single player.
    StoredSettings::DeleteAll();
    if (c.stored >= 0) StoredSettings::SetInt("modeSelect", c.stored);
    Game_Manager& m = Make(c.scene);
    EXPECT_EQ(m.mode_game, c.expected) << c.stored;
    // The mode in effect is written back even when nothing was stored; the default of -1 makes a
    // missing key fail here.
    EXPECT_EQ(StoredSettings::GetInt("modeSelect", -1), static_cast<int>(c.expected)) << c.stored;
  }
}

TEST_F(GameManagerTest, BottomBannerIsAskedForEightSecondsAfterStartWhenEnabled) {
  struct Case {
    int32_t bannerEnabled;
    TestMode bottomBanner;
    bool requested;
  };
  // Both 1 and 2 enable the banner, while a test mode of MOBILE or EDITOR suppresses it even when
  // it is enabled.
  const Case cases[] = {{0, TestMode::NONE, false},
                        {1, TestMode::NONE, true},
                        {2, TestMode::NONE, true},
                        {1, TestMode::MOBILE, false},
                        {1, TestMode::EDITOR, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bannerEnabled << "/" << static_cast<int>(c.bottomBanner));
    Restart();
    Make(GameMode::SINGLE_PLAYER, c.bannerEnabled, c.bottomBanner);
    // The two steps bracket the eight seconds: nothing at 7.95, the request by 8.05. Ten more
    // seconds would reveal a repeating timer.
    Advance(7.95);
    EXPECT_EQ(Banners(), 0u);
    Advance(0.1);
    EXPECT_EQ(Banners(), c.requested ? 1u : 0u);
    Advance(10);
    EXPECT_EQ(Banners(), c.requested ? 1u : 0u);
  }
}

TEST_F(GameManagerTest, CrossPromotionIsCalledThreeSecondsAfterStartAndAsksTheUnitForNothing) {
  for (const bool withCrossPromo : {true, false}) {
    SCOPED_TRACE(withCrossPromo ? "with the cross-promotion" : "without it");
    Restart();
    auto recording = std::make_unique<RecordingCrossPromo>();
    // Install takes ownership of the recorder, so the raw pointer is taken before the move.
    RecordingCrossPromo* unit = recording.get();
    CrossPromo::Install(std::move(recording));
    addCrossPromo = withCrossPromo;
    Game_Manager& manager = Make();
    // Calls made while starting up belong in the snapshot; only what the delayed call adds would
    // then show as a difference.
    Frames(1);
    const std::vector<std::string> before = unit->calls;
    Advance(2.9);
    EXPECT_TRUE(manager.isCrossPromoPending());
    Advance(0.2);
    // The wait also ends when the scene has no cross-promotion object, so a missing one must not
    // leave the call pending.
    EXPECT_FALSE(manager.isCrossPromoPending());
    EXPECT_EQ(unit->calls, before);
  }
}

TEST_F(GameManagerTest, BannerLoadDealyedRestartsTheWait) {
  Game_Manager& m = Make(GameMode::SINGLE_PLAYER, 1);
  Advance(5);
  // The first wait would end at 8 s. Restarted at 5 s, it ends at 13 s: no banner at 12.9 s and
  // exactly one at 13.1 s, so the old wait is dropped as well.
  m.BannerLoadDealyed();
  Advance(7.9);
  EXPECT_EQ(Banners(), 0u);
  Advance(0.2);
  EXPECT_EQ(Banners(), 1u);
}

TEST_F(GameManagerTest, PauseAndResumeSaveTheValues) {
  Make();
  for (bool paused : {true, false}) {
    // The score differs between pause and resume, so the second check cannot pass on the value
    // saved by the first.
    Game_Manager::HighScore = paused ? 40 : 41;
    Game_Manager::global_gameover_Counter = 3;
    engine->Pause(paused);
    EXPECT_EQ(StoredSettings::GetInt("HighScore"), paused ? 40 : 41);
    EXPECT_EQ(StoredSettings::GetInt("global_gameover_Counter"), 3);
  }
  Restart();
  Make();
  EXPECT_EQ(Game_Manager::HighScore, 41);
  EXPECT_EQ(Game_Manager::global_gameover_Counter, 3);
}

TEST_F(GameManagerTest, ClearProgressErasesPlainAndEncryptedSettings) {
  Make();
  SecureSettings::SetFloat("coinCount", 120);
  StoredSettings::SetInt("isTutorialDone", 1);
  scene().Find("GameManager")->GetComponent<clearPlayerPref>()->ClearProgress();
  EXPECT_FALSE(StoredSettings::HasKey("seassionCount"));
  EXPECT_FALSE(StoredSettings::HasKey("isTutorialDone"));
  EXPECT_FALSE(SecureSettings::HasKey("coinCount"));
  EXPECT_EQ(Game_Manager::seassionCount, 1);  // the running game keeps its values
  Restart();
  Make();
  // Had the stored count survived, this launch would be number 2.
  EXPECT_EQ(Game_Manager::seassionCount, 1);
}
