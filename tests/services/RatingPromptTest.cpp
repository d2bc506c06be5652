/*
 * Tests the rating prompt in the full game scene: when the window and the menu's rate button
 * appear, how the stars light up, and where a submitted rating leads. One counter drives most of
 * it. Checks raise it, the button and the prompt wait for their thresholds, and an answer stores a
 * new value: far below zero after a submit, zero after a close. Stores and mails are read from the
 * recording URL service.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/services/NetworkStatus.h"
#include "platform/services/RecordingUrlService.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "scene/GameScene.h"
#include "services/Custom_Android_Rating.h"
#include "support/HeadlessFixture.h"

namespace {
using R = Custom_Android_Rating;

// The game's scene with its rating window, online unless a test says otherwise.
class RatingPromptTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    Build();
  }
  // The counter is stored before the scene is built, because the component reads it at start.
  // Calling this again replaces the scene and renews the rating pointer.
  void Build(int32_t storedCounter = 0) {
    StartEngine();
    R::kRatingCounter.Set(storedCounter);
    NetworkStatus::Pin(true);
    GameScene::Build(scene());
    Advance(0.5);
    rating = R::instace;
    ASSERT_NE(rating, nullptr);
  }
  bool WindowShown() { return scene().Find("Canvas/Rating")->activeSelf(); }
  bool RateButtonShown() { return scene().Find("Canvas/MainMenu/MenuButtons/Rate")->activeSelf(); }
  std::vector<std::string>& Opened() { return static_cast<RecordingUrlService*>(UrlOpener::service())->opened; }

  R* rating = nullptr;
};
}  // namespace

TEST_F(RatingPromptTest, TheCounterDecidesWhenThePromptAndTheMenuButtonShow) {
  struct Case {
    const char* what;
    int32_t counter;
    bool isDirect;
    bool online;
    int32_t after;
    bool window;
    bool button;
  };
  // The rows do not depend on each other, as the loop resets the counter, the network and both
  // objects. The last two differ only in the network: both count 19 up to 20 and show the button,
  // but offline the window stays away.
  const std::vector<Case> cases = {
      {"a direct check shows the window without counting", 3, true, true, 3, true, false},
      {"after a rating a direct check only counts", -1000, true, true, -999, false, false},
      {"the button shows from 6", 5, false, true, 6, false, true},
      {"below 6 it hides", 4, false, true, 5, false, false},
      {"the prompt comes at 20", 19, false, true, 20, true, true},
      {"but not without network", 19, false, false, 20, false, true},
  };
  for (const Case& c : cases) {
    R::ratingCounter = c.counter;
    NetworkStatus::Pin(c.online);
    scene().Find("Canvas/Rating")->SetActive(false);
    scene().Find("Canvas/MainMenu/MenuButtons/Rate")->SetActive(false);
    rating->CheckForRating(c.isDirect);
    EXPECT_EQ(R::ratingCounter, c.after) << c.what;
    EXPECT_EQ(WindowShown(), c.window) << c.what;
    EXPECT_EQ(RateButtonShown(), c.button) << c.what;
    // The stored copy is compared only for ordinary checks; a direct one may leave it behind the
    // counter in memory.
    if (!c.isDirect) {
      EXPECT_EQ(R::kRatingCounter.Get(), c.after) << c.what << ": stored";
    }
  }
}

TEST_F(RatingPromptTest, TheMenuButtonShowsAtStartFromTenOnly) {
  EXPECT_FALSE(RateButtonShown());
  // 9 and 10 stand on either side of the start-up threshold, which is higher than the 6 that an
  // ordinary check uses.
  Build(9);
  EXPECT_FALSE(RateButtonShown());
  Build(10);
  EXPECT_TRUE(RateButtonShown());
}

TEST_F(RatingPromptTest, StarsLightUpToTheChosenOne) {
  rating->ShowWindow();
  EXPECT_EQ(rating->submitLbl->color, rating->deActiveStarColor);
  ASSERT_EQ(rating->stars.size(), 5u);
  ASSERT_TRUE(Click("Canvas/Rating/Panel/Stars/Star3").empty());
  EXPECT_EQ(R::ActiveRating, 3);
  // The chosen rating counts from 1 and the list from 0, so three stars light the entries 0 to 2.
  for (size_t i = 0; i < 5; ++i)
    EXPECT_EQ(rating->stars[i]->color, i < 3 ? rating->activeStarColor : rating->deActiveStarColor) << i;
  EXPECT_EQ(rating->submitLbl->color, rating->activeStarColor);
  // Going back to one star must also darken the ones lit before; entry 1 is the second star.
  rating->StarClick(1);
  EXPECT_EQ(rating->stars[1]->color, rating->deActiveStarColor);
}

TEST_F(RatingPromptTest, SubmittingSendsHappyPlayersToTheStoreAndOthersToTheMail) {
  rating->ShowWindow();
  // Without a star this does nothing: the window stays open and no address is opened.
  rating->Submit_Click();  // no star chosen
  EXPECT_TRUE(WindowShown());
  EXPECT_TRUE(Opened().empty());

  // Two stars are the lowest rating that goes to the store; the single star further down goes to
  // the mail.
  rating->StarClick(2);
  rating->Submit_Click();
  EXPECT_EQ(Opened(), std::vector<std::string>{"https://store.qa.invalid/details?id=com.brimfold.qa"});
  EXPECT_EQ(R::kRatingCounter.Get(), -1000);
  Advance(1);
  EXPECT_FALSE(WindowShown());
  EXPECT_FALSE(RateButtonShown());

  Opened().clear();
  rating->ShowWindow();
  rating->StarClick(1);
  rating->Submit_Click();
  EXPECT_EQ(Opened(),
            std::vector<std::string>{"mailto:qa@brimfold.invalid?subject=Brimfold%203D%20Issues&body=Tell%20us%"
                                     "20what%20you%20didn%27t%20like%20%20"});
  // The mail answer stores -100, so the prompt can return sooner than after the store's -1000.
  EXPECT_EQ(R::kRatingCounter.Get(), -100);
}

TEST_F(RatingPromptTest, NotNowStartsTheCountAgain) {
  R::ratingCounter = 12;
  rating->ShowWindow();
  ASSERT_TRUE(Click("Canvas/Rating/Panel/Close").empty());
  Advance(1);
  EXPECT_EQ(R::kRatingCounter.Get(), 0);
  EXPECT_FALSE(WindowShown());
  // Closing stored 0, so the counter equals i after each check and the button first shows at the
  // sixth.
  for (int i = 1; i <= 6; ++i) {
    rating->CheckForRating(false);
    EXPECT_EQ(RateButtonShown(), i >= 6) << i;
  }
}
