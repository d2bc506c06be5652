/*
 * Checks that the end of a level reaches the outside services, through the callbacks that the
 * built game scene hangs on FillProgress. The tests call those links directly, without playing a
 * level, and read the effects from the recording game services, the rating counter and the rating
 * window. Setup signs the player in first, because a signed-out player's scores are not sent.
 */
#include <gtest/gtest.h>

#include <memory>

#include "flow/FillProgress.h"
#include "level/Level_Creator.h"
#include "platform/core/Scene.h"
#include "platform/services/GameServices.h"
#include "platform/services/NetworkStatus.h"
#include "platform/services/RecordingGameServices.h"
#include "scene/GameScene.h"
#include "services/Custom_Android_Rating.h"
#include "services/Custom_LeaderBoard.h"
#include "services/Social_Links.h"
#include "support/HeadlessFixture.h"

namespace {
using Reported = std::vector<std::pair<std::string, int64_t>>;

// The game's scene, signed in and online, with the level end's calls into the services.
class LevelEndServicesTest : public HeadlessFixture {
 protected:
  // The recorder and the network state go in before the scene is built, so its components start
  // with them in place.
  void SetUp() override {
    HeadlessFixture::SetUp();
    auto service = std::make_unique<RecordingGameServices>();
    services = service.get();
    GameServices::Install(std::move(service));
    NetworkStatus::Pin(true);
    GameScene::Build(scene());
    Frames(1);
    Custom_LeaderBoard::_instance->ShowLeaderBoard();  // signs in
  }

  // Not owned; GameServices keeps the recorder alive.
  RecordingGameServices* services = nullptr;
};
}  // namespace

TEST_F(LevelEndServicesTest, AFinishedLevelPostsTheReachedLevelExceptForTestLevelsAndOtherWorlds) {
  Level_Creator& lc = *Level_Creator::instance;
  const auto& cleared = FillProgress::instance->links.ReportCleared;
  lc.progress.CurrentLevel = 7;
  cleared(7);
  EXPECT_EQ(services->reported, (Reported{{"CgkIqaqaqaqaqaEAIQ", 7}}));

  services->reported.clear();
  lc.progress.TestLevelApplied = 1;
  cleared(7);
  // Put back before the world changes, so that the second refusal is due to the world alone.
  lc.progress.TestLevelApplied = 0;
  lc.worldtype = LevelCatalogue::_WORLDTYPE::CHRISTMAS;
  cleared(3);
  EXPECT_TRUE(services->reported.empty());
}

TEST_F(LevelEndServicesTest, TheOfferingPlayCountsAskBothRatingPromptsTheDirectOneFirst) {
  const FillProgress::Links& links = FillProgress::instance->links;
  ASSERT_TRUE(links.CheckForRating);
  ASSERT_TRUE(links.RegisterForNotif);
  links.RegisterForNotif();  // nothing to ask for on this platform
  // Traced from 4: the direct check opens the window and leaves 4, the ordinary check then counts
  // to 5.
  Custom_Android_Rating::ratingCounter = 4;
  links.CheckForRating(true);
  EXPECT_TRUE(Social_Links::instance->isSesssionDone);
  EXPECT_EQ(Social_Links::kGameplayCount.Get(), -2);
  EXPECT_TRUE(scene().Find("Canvas/Rating")->activeSelf());
  EXPECT_EQ(Custom_Android_Rating::ratingCounter, 4) << "the direct prompt does not count";
  links.CheckForRating(false);
  EXPECT_EQ(Custom_Android_Rating::ratingCounter, 5);
}
