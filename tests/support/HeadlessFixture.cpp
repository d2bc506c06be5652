/*
 * Gives each test its own engine over a temporary data folder, after putting the class-wide log,
 * wall clock and build configuration into a known state. The configuration is loaded first, the
 * store keys are read from it, and the engine starts with them; teardown runs in the opposite
 * order. Within a test the engine can be stopped, restarted or killed while the folder lives on.
 * Recording services are handed to their registries, and the test keeps only a reference.
 */
#include "support/HeadlessFixture.h"

#include <filesystem>

#include "app/StoreKeys.h"
#include "platform/core/BuildConfig.h"
#include "platform/core/DateTime.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "platform/services/RecordingAdNetwork.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/ui/NativePopups.h"
#include "platform/ui/UiEventSystem.h"

std::string HeadlessFixture::TestConfigText() {
  // The web hosts end in .invalid, a reserved domain that never resolves, so following one of
  // these links reaches nobody.
  return R"({"storeKeys":["Test1234","Test5678","AbCd0123","ZyXw9876","Keys0000"],
             "services":{"tuningServer":"http://127.0.0.1:1","remoteConfig":"","analyticsCollector":""},
             "supportMail":"qa@brimfold.invalid","adUnits":{"android":[{"description":"QA","sdkKey":"qa sdk key","banner":"qa-banner",
                                     "interstitial":"qa-interstitial","rewarded":"qa-rewarded"}]},"houseAds":{},
             "accounts":{"attribution":{"devKey":" QA dev key 01 ","iosAppId":"id0000000001",
                                        "androidAppId":"com.brimfold. qa"},
                         "socialAnalytics":{"appName":"Brimfold QA","appId":"000000000000001"}},
             "identifiers":{"packageName":"com.brimfold.qa","levelLeaderboard":"CgkIqaqaqaqaqaEAIQ"},
             "links":{"socialPageApp":"social://page/qa","socialPageWeb":"https://social.qa.invalid/qa",
                      "twitterApp":"twitter://user?screen_name=qa","twitterWeb":"https://twitter.qa.invalid/qa",
                      "instagramApp":"instagram://user?username=qa","instagramWeb":"https://instagram.qa.invalid/qa",
                      "webSite":"https://qa.invalid","storeDetails":"https://store.qa.invalid/details?id="}})";
}

void HeadlessFixture::SetUp() {
  Log::SetEcho(false);
  Log::Clear();
  WallClock::SetOffsetSeconds(0);
  BuildConfig::LoadText(TestConfigText(), "test-build.json");
  storeKeys = StoreKeys::FromBuildConfig();
  StartEngine();
}

void HeadlessFixture::TearDown() {
  StopEngine();
  BuildConfig::Unload();
  Log::SetEcho(true);
}

void HeadlessFixture::StartEngine(EngineOptions options) {
  // The old engine must be gone before the new one is constructed. Assigning over the pointer
  // alone would build the second while the first still lived, and the first would then quit on top
  // of the new one's state and files.
  StopEngine();
  // Headless mode and the data folder are forced, whatever the caller's options say.
  options.headless = true;
  options.dataDir = dataDir.str();
  if (!options.storeKeys) options.storeKeys = storeKeys;
  engine = std::make_unique<Engine>(options);
  // Seeded at every start, so an engine restarted within a test draws the same random sequence
  // again.
  Random::InitState(1);  // as the program seeds each run
}

void HeadlessFixture::StopEngine() { engine.reset(); }

void HeadlessFixture::KillEngine() {
  // The files as they are between two frames are what a kill leaves behind; the engine then
  // quits in its own way, and the folder is put back to those files.
  namespace fs = std::filesystem;
  TempDir leftBehind;
  // Copied before the engine stops, because quitting may still write to the data folder.
  fs::copy(dataDir.path(), leftBehind.path(), fs::copy_options::recursive);
  StopEngine();
  // Emptied first: files created by the quit would otherwise survive, and fs::copy without an
  // overwrite option fails on a file that already exists.
  EmptyDataFolder();
  fs::copy(leftBehind.path(), dataDir.path(), fs::copy_options::recursive);
}

void HeadlessFixture::EmptyDataFolder() {
  for (const auto& entry : std::filesystem::directory_iterator(dataDir.path()))
    std::filesystem::remove_all(entry.path());
}

void HeadlessFixture::Press(float x, float y) { Input::QueuePointer(Input::Phase::Down, x, y); }
void HeadlessFixture::Drag(float x, float y) { Input::QueuePointer(Input::Phase::Move, x, y); }
void HeadlessFixture::Release(float x, float y) { Input::QueuePointer(Input::Phase::Up, x, y); }
std::string HeadlessFixture::Click(const std::string& path) { return UiEventSystem::ClickPath(scene(), path); }

RecordingAnalytics& HeadlessFixture::RecordAnalytics() {
  auto service = std::make_unique<RecordingAnalytics>();
  // Taken before the pointer is moved away. The object itself stays where it is on the heap, so
  // the reference holds for as long as the registry keeps the service.
  RecordingAnalytics& recording = *service;
  Analytics::Install(std::move(service));
  return recording;
}

RecordingAdNetwork& HeadlessFixture::RecordAds() {
  auto service = std::make_unique<RecordingAdNetwork>();
  RecordingAdNetwork& recording = *service;
  AdNetwork::Install(std::move(service));
  return recording;
}

void HeadlessFixture::DismissNoVideoMessage() {
  EXPECT_FALSE(NativePopups::isBusyShown());
  // Guards the reads of the top message box below. A failed ASSERT leaves only this helper, and
  // the calling test goes on.
  ASSERT_TRUE(NativePopups::isMessageBoxShown());
  EXPECT_EQ(NativePopups::topMessageBox()->title, "Sorry, video not available right now");
  EXPECT_EQ(NativePopups::topMessageBox()->message, "");
  ASSERT_EQ(NativePopups::topMessageBox()->buttons.size(), 1u);
  EXPECT_EQ(NativePopups::topMessageBox()->buttons[0].label, "OK");
  EXPECT_TRUE(NativePopups::PressButton(0));
}
