/*
 * Drives the character carousel and the store grid through clicks, drags and completed videos,
 * then checks what is shown, unlocked, paid and stored. The strip position decides which item is
 * centred, and that item decides which model turns and which buttons appear. Both screens keep
 * their own copy of the unlock states and video counts but share the stored ones, so several tests
 * change one screen and check the other. A test builds the scene first, except where stored values
 * must already exist at start, and lets frames pass before reading what the strip shows.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "config/XML_CONSTANTS.h"
#include "economy/Inventory_Manager.h"
#include "monetisation/Custom_Advertisment.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/RecordingAdNetwork.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "presentation/prviewobjectRotate.h"
#include "scene/GameScene.h"
#include "store/Character_Item.h"
#include "store/Character_cls_New.h"
#include "store/Characters_cls.h"
#include "store/StoreFixture.h"
#include "store/Vehicle_Manager.h"
#include "store/ch_element.h"

using REWARD_TYPE = Custom_Advertisment::REWARD_TYPE;
using UNLOCKTYPE = Character_Item::UNLOCKTYPE;

namespace {

// Helpers for reading the carousel by item position. Item positions and the Index of an item are
// used interchangeably here.
class CarouselTest : public StoreFixture {
 protected:
  // The instance is looked up on each call, so no test holds on to a screen from before a restart.
  Characters_cls& carousel() { return *Characters_cls::instance; }
  Character_cls_New& store() { return *Character_cls_New::instance; }
  // Opens the window and puts the item at `position` on the centre line.
  void ShowItem(int position) {
    carousel().Character_Window_Click(false);
    carousel().CentreOn(position);
    Frames(2);
  }
  // Also false when the object itself is on but a parent is hidden.
  bool Shown(GameObject* o) { return o->activeInHierarchy(); }
  // The items whose model turns, and those whose model is on the stage at all.
  std::vector<int> Spinning() {
    // An item may lack a turning component and is then skipped. Its zoomTransform is used without
    // a check in OnStage, so an item needs that one.
    std::vector<int> on;
    for (const Character_Item* item : carousel().ch_Items)
      if (item->preRotObj && item->preRotObj->isActiveAndEnabled()) on.push_back(item->Index);
    return on;
  }
  std::vector<int> OnStage() {
    std::vector<int> on;
    for (const Character_Item* item : carousel().ch_Items)
      if (item->zoomTransform->gameObject().activeInHierarchy()) on.push_back(item->Index);
    return on;
  }
  float BrightnessOf(int position) {
    // Models outside the visible strip are inactive, so the search asks for inactive children too.
    const auto* r = carousel().At(position)->zoomTransform->gameObject().GetComponentInChildren<MeshRenderer>(true);
    return r->sharedMaterial->GetFloat("_OverallBrightNess");
  }
};

TEST_F(CarouselTest, TheItemOnTheCentreLineGrowsSpinsAndDrivesTheButtons) {
  // The zoom falls by 1.5 per unit of distance on either side and stops at 0.4: at 0.1 it is 1 -
  // 0.15 = 0.85, at -0.3 it is 1 - 0.45 = 0.55, and from a distance of 0.4 on it stays at 0.4.
  EXPECT_FLOAT_EQ(Character_Item::ZoomAt(0), 1);
  EXPECT_FLOAT_EQ(Character_Item::ZoomAt(0.1f), 0.85f);
  EXPECT_FLOAT_EQ(Character_Item::ZoomAt(-0.3f), 0.55f);
  EXPECT_FLOAT_EQ(Character_Item::ZoomAt(2), 0.4f);
  Build();
  Advance(1.5);
  ShowItem(kCoins500);
  EXPECT_EQ(Characters_cls::currentSelected, kCoins500);
  const Character_Item& centred = *carousel().At(kCoins500);
  EXPECT_TRUE(centred.isMiddle);
  EXPECT_FLOAT_EQ(centred.zoomTransform->localScale().x, 1);
  EXPECT_FALSE(carousel().At(kCoins500 + 1)->isMiddle);
  // The neighbour stands one whole item away, well past the point where the zoom reaches its lower
  // limit.
  EXPECT_FLOAT_EQ(carousel().At(kCoins500 + 1)->zoomTransform->localScale().x, 0.4f);
  // A locked coin character: its price, no select button.
  EXPECT_TRUE(Shown(carousel().req_Coin_Btn));
  EXPECT_FALSE(Shown(carousel().select_Btn));
  EXPECT_EQ(carousel().req_Coin_lbl->text, "<sprite=0>500");

  ShowItem(kVideos3);
  EXPECT_EQ(Characters_cls::currentSelected, kVideos3);
  EXPECT_FALSE(carousel().At(kCoins500)->isMiddle);
  EXPECT_TRUE(Shown(carousel().req_Video_Btn));
  EXPECT_FALSE(Shown(carousel().req_Coin_Btn));
  EXPECT_EQ(carousel().req_Video_lbl->text, "3 LEFT");

  ShowItem(0);  // free: select switches the scooper
  EXPECT_TRUE(Shown(carousel().select_Btn));
  carousel().Select_Click();
  // Selecting takes effect in two places: the vehicle in use changes at once and the choice is
  // stored for later launches.
  EXPECT_EQ(Vehicle_Manager::currentVehicleIndex, 0);
  EXPECT_EQ(Character_cls_New::kScurrentSelected.Get(), 0);
}

TEST_F(CarouselTest, OnlyTheCentredModelTurnsByItsAmountEachFrameAndDraggingHandsTheTurnOn) {
  Build();
  ShowItem(kCoins500);
  EXPECT_EQ(Spinning(), std::vector<int>{kCoins500});
  prviewobjectRotate& spin = *carousel().At(kCoins500)->preRotObj;
  spin.rotationAmount = {0, 4, 0};
  const Quaternion before = spin.transform().localRotation();
  Frames(3);
  // Multiplying on the right applies the 12 degrees in the model's own axes. The angle between the
  // rotations is compared, because two quaternions with opposite signs can describe the same
  // rotation.
  EXPECT_LT(Quaternion::Angle(spin.transform().localRotation(), before * Quaternion::Euler(0, 12, 0)), 0.01f)
      << "three frames of 4 degrees about the model's own up axis";

  // A drag of one item to the left centres the next model; the first stops where it was.
  const UiRect strip = carousel().carouselView->ScreenRect();
  // The spacing is in interface units but the pointer moves in pixels, so one item's width has to
  // be converted.
  const float step = carousel().itemSpacing * carousel().carouselView->UnitsToPixels().x;
  const Vector2 from = strip.center();
  Press(from.x, from.y);
  // The finger covers one item's width in six equal moves with a frame before each, so the strip
  // sees a drag and not a jump.
  for (int i = 1; i <= 6; ++i) {
    Frames(1);
    Drag(from.x - step * static_cast<float>(i) / 6, from.y);
  }
  Frames(20);  // held still: the strip does not glide on
  Release(from.x - step, from.y);
  Advance(1.5);
  EXPECT_EQ(Characters_cls::currentSelected, kCoins500 + 1);
  EXPECT_EQ(Spinning(), std::vector<int>{kCoins500 + 1});
  // Read after the strip has settled; three more frames must leave the former model exactly as it
  // stands.
  const Quaternion stopped = spin.transform().localRotation();
  Frames(3);
  EXPECT_LT(Quaternion::Angle(spin.transform().localRotation(), stopped), 0.01f);
}

TEST_F(CarouselTest, TheStripSettlesOnTheNearestShownItemPastAHiddenGift) {
  Build();
  ShowItem(kGift);  // not yet given: hidden, its place empty
  // With the gift visible the strip could rest on it and the rest of the test would prove nothing.
  ASSERT_FALSE(carousel().At(kGift)->gameObject().activeSelf());
  Advance(1);
  const int centred = Characters_cls::currentSelected;
  // Both neighbours are equally far from the empty place, so either is accepted. What matters is
  // that the chosen one is also marked as the middle and is the only one turning.
  EXPECT_TRUE(centred == kGift - 1 || centred == kGift + 1) << centred;
  EXPECT_TRUE(carousel().At(centred)->isMiddle);
  EXPECT_EQ(Spinning(), std::vector<int>{centred});
}

TEST_F(CarouselTest, AModelsZoomFollowsItsWorldDistanceFromTheCentreLine) {
  Build();
  ShowItem(kCoins500);
  RectTransform& content = *carousel().carouselView->gameObject().GetComponent<ScrollView>()->content();
  const Vector2 centre = carousel().carouselView->ScreenRect().center();
  Press(centre.x, centre.y);  // a held finger keeps the strip from settling
  Frames(1);
  const struct {
    float offset;  // of the strip, in items
    float zoom;
  } cases[] = {{0, 1}, {0.2f, 0.7f}, {-0.3f, 0.55f}, {0.6f, 0.4f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    // The position is computed from the item number each time, so the cases do not add up. Moving
    // the strip on by 0.2 items puts the model at x = -0.2, where its zoom is 1 - 1.5 * 0.2 = 0.7.
    content.SetAnchoredPosition({-carousel().itemSpacing * (kCoins500 + c.offset), content.anchoredPosition().y});
    Frames(1);
    const Transform& zoom = *carousel().At(kCoins500)->zoomTransform;
    EXPECT_NEAR(zoom.position().x, -c.offset, 1e-3f);
    EXPECT_NEAR(zoom.localScale().x, c.zoom, 1e-3f);
  }
  // Ends the press that began before the loop.
  Release(centre.x, centre.y);
}

TEST_F(CarouselTest, OnlyTheModelsInTheStripAreOnTheStageAndOnlyWhileTheWindowIsOpen) {
  Build();
  ShowItem(kCoins500);
  // The strip has room for the centred model and one on each side; the others are switched off.
  EXPECT_EQ(OnStage(), (std::vector<int>{kCoins500 - 1, kCoins500, kCoins500 + 1}));
  EXPECT_TRUE(carousel().modelCamera->isActiveAndEnabled());
  // Equality, not a bit test: this camera draws the model layer and nothing else.
  EXPECT_EQ(carousel().modelCamera->cullingMask, 1 << carousel().modelLayer);
  EXPECT_EQ(Camera::main()->cullingMask & (1 << carousel().modelLayer), 0) << "the game's camera leaves them out";
  ASSERT_NE(carousel().modelCamera->targetTexture, nullptr);
  // The picture is found by name, and it must be the very texture the model camera draws into, or
  // the strip would show something else.
  EXPECT_EQ(RenderTexture::Find(Characters_cls::kModelPicture), carousel().modelCamera->targetTexture);
  carousel().Close_Click();
  Advance(0.5);
  EXPECT_TRUE(OnStage().empty());
  EXPECT_FALSE(carousel().modelCamera->isActiveAndEnabled());
}

TEST_F(CarouselTest, LockedModelsAreDarkenedUntilTheyUnlock) {
  Build();
  ShowItem(kCoins500);
  EXPECT_FLOAT_EQ(BrightnessOf(0), 0) << "free";
  // A brightness of 0 belongs to an unlocked model and -0.65 to a locked one.
  EXPECT_FLOAT_EQ(BrightnessOf(kCoins500), -0.65f);
  carousel().UnlockCharacter(kCoins500);
  carousel().Refresh_Character_Stats();
  EXPECT_FLOAT_EQ(BrightnessOf(kCoins500), 0);
}

TEST_F(CarouselTest, TheTuningRecordSetsTheUnlockKindsAndCostsAsFarAsBothListsGo) {
  Build();
  XML_CONSTANTS& xml = *XML_CONSTANTS::instance;
  // One list is shorter than the 48 characters and one is longer. The short one must come first:
  // after the long one every item would hold 7, and the check that later items keep their scene
  // values would fail.
  const size_t sizes[] = {3, 60};
  for (size_t size : sizes) {
    SCOPED_TRACE(size);
    auto& list = xml.VARIABLE.characters;
    list.assign(size, {});
    for (auto& c : list) {
      c.TYPE = UNLOCKTYPE::VIDEOS;
      c.VIDEO_R = 7;
      c.COIN_R = 99;
    }
    // Filling the record changes no item yet; the event is raised by hand to have it applied.
    XML_CONSTANTS::on_XML_Loaded->Invoke();
    // With 3 records items 0 to 2 change; with 60 the limit is 48 and the surplus records are
    // ignored.
    const size_t reached = std::min<size_t>(size, 48);
    for (size_t i = 0; i < carousel().ch_Items.size(); ++i) {
      const Character_Item& item = *carousel().ch_Items[i];
      if (i < reached) {
        EXPECT_EQ(item.unlock_Type, UNLOCKTYPE::VIDEOS) << i;
        EXPECT_EQ(item.REQUIRED_VIDEO_AMOUNT, 7) << i;
      } else {
        EXPECT_NE(item.REQUIRED_VIDEO_AMOUNT, 7) << "item " << i << " keeps its scene values";
      }
    }
  }
}

TEST_F(CarouselTest, ACharacterWithItsVideosWatchedUnlocksAtTheFirstRefreshWithoutAVideo) {
  // Stored before Build, so the first refresh already finds 3 of 3 videos watched.
  ch_element::kWatchedVideo.At(kVideos3).Set(3);
  Build();
  EXPECT_EQ(carousel().ScS[kVideos3], 1);
  EXPECT_EQ(Character_cls_New::kScS.At(kVideos3).Get(), 1);
  EXPECT_EQ(sdk->Count("ShowRewardedAd"), 0u);
}

TEST_F(CarouselTest, OnlyTheScreenThatAskedForACharacterVideoCountsIt) {
  Build();
  // A rewarded video must be ready before either screen can ask for one.
  sdk->rewardedReady = true;
  ShowItem(kVideos3);
  carousel().VideoEarn_Click();
  // Both screens use the same reward type, so the type alone cannot tell whose video it was; the
  // screen has to remember that it asked.
  CompleteVideo(REWARD_TYPE::CHARACTER_EARN);
  EXPECT_EQ(carousel().At(kVideos3)->watchedVideoAmount, 1);
  EXPECT_EQ(store().At(kVideos3)->watchedVideoAmount, 0) << "the store grid asked for nothing";

  store().Video_Click(kVideos3);
  CompleteVideo(REWARD_TYPE::CHARACTER_EARN);
  // Its own count was still 0. Ending at 2 means it took the stored 1 and added this video.
  EXPECT_EQ(store().At(kVideos3)->watchedVideoAmount, 2) << "it counts on from the carousel's video";
  EXPECT_EQ(carousel().At(kVideos3)->watchedVideoAmount, 1);
  CompleteVideo(REWARD_TYPE::THEME_EARN);  // another kind of video changes nothing
  carousel().VideoEarn_Click();
  CompleteVideo(REWARD_TYPE::CHARACTER_EARN);
  // The carousel still showed 1, but counting from the stored 2 gives 3, which unlocks the
  // character. Counting from its own copy would have stopped at 2.
  EXPECT_EQ(carousel().ScS[kVideos3], 1);
  EXPECT_EQ(ch_element::kWatchedVideo.At(kVideos3).Get(), 3);
}

TEST_F(CarouselTest, AnUnlockOnOneScreenSurvivesTheOtherScreensWrites) {
  Build();
  // Exactly the price, so the purchase goes through.
  Inventory_Manager::coinCount = 500;
  store().Coin_Click(kCoins500);
  Advance(0.3);
  ASSERT_EQ(store().ScS[kCoins500], 1);
  carousel().Close_Click();  // writes its own, older state
  EXPECT_EQ(Character_cls_New::kScS.At(kCoins500).Get(), 1);
  // The same check in the other direction: the carousel unlocks, then the grid writes a state that
  // has not seen it.
  carousel().UnlockCharacter(kVideos3);
  store().Write_Achievement_Data();
  EXPECT_EQ(Character_cls_New::kScS.At(kVideos3).Get(), 1);
  // After the restart the states come from storage, so both unlocks must have been saved there.
  Restart();
  EXPECT_EQ(store().ScS[kCoins500], 1);
  EXPECT_EQ(store().ScS[kVideos3], 1);
}

TEST_F(CarouselTest, TheThirdUnlockOfARunThatIsNoGiftAsksForTheRatingPrompt) {
  // Three free characters are unlocked at start, so the prompt would never come: start with two.
  Build();
  ASSERT_EQ(Characters_cls::totalUnlockedCar, 3);
  Characters_cls::totalUnlockedCar = 2;
  Log::Clear();
  // From 2, the gift leaves the count alone, the next unlock makes it 3 and prompts, and the one
  // after makes it 4 and stays silent. The prompt belongs to the third unlock only, not to every
  // later one.
  carousel().UnlockCharacter(kGift);  // the retention gift: not counted
  EXPECT_EQ(Characters_cls::totalUnlockedCar, 2);
  EXPECT_FALSE(Log::Contains("Social_Links.Show_Native_Rating"));
  EXPECT_FALSE(carousel().At(kGift)->gameObject().activeSelf()) << "a gift not yet given stays hidden";
  carousel().UnlockCharacter(kCoins500);
  EXPECT_EQ(Log::Count("Social_Links.Show_Native_Rating"), 1u);
  carousel().UnlockCharacter(kVideos3);
  EXPECT_EQ(Log::Count("Social_Links.Show_Native_Rating"), 1u);
  EXPECT_EQ(store().At(kGift)->Index, kGift);
  // The gift is stored as unlocked although it was not counted and its item is still hidden.
  EXPECT_EQ(Character_cls_New::kScS.At(kGift).Get(), 1);
}

TEST_F(CarouselTest, TheCoinButtonBuysTheCentredCharacterOnceAndOnlyWhenTheBalanceCoversIt) {
  Build();
  ShowItem(kCoins500);
  const struct {
    float balance;
    int unlocked;
    float left;
  } cases[] = {{499, 0, 499}, {500, 1, 0}};
  for (const auto& c : cases) {
    Inventory_Manager::coinCount = c.balance;
    carousel().Coin_Click();
    carousel().Coin_Click();
    EXPECT_EQ(carousel().ScS[kCoins500], c.unlocked) << c.balance;
    EXPECT_FLOAT_EQ(Inventory_Manager::coinCount, c.left) << c.balance;
  }
  // Once bought, the centred item offers selection, without the strip having moved.
  EXPECT_TRUE(Shown(carousel().select_Btn));
}

// A price below 0 would pay the buyer: the wallet refuses it and nothing is bought.
TEST_F(CarouselTest, APriceBelowZeroIsRefusedAndBuysNothing) {
  Build();
  ShowItem(kCoins500);
  // NaN needs its own case: every ordered comparison with it is false, so a plain test for a price
  // below 0 would let it through.
  for (float price : {-1'000'000.0f, std::numeric_limits<float>::quiet_NaN()}) {
    carousel().ch_Items[kCoins500]->REQUIRED_COIN_AMOUNT = price;
    Inventory_Manager::coinCount = 5;
    carousel().Coin_Click();
    EXPECT_EQ(carousel().ScS[kCoins500], 0) << price;
    // The balance must be untouched, not merely close: a negative price subtracted from it would
    // have added a million coins.
    EXPECT_EQ(Inventory_Manager::coinCount, 5) << price;
  }
  // One message for each refused click, so neither price is turned down silently.
  EXPECT_EQ(Log::Count("coins is refused; nothing is bought"), 2u);
}
}  // namespace
