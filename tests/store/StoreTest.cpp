/*
 * Runs the store of the fully built game headless and checks how characters and themes are
 * unlocked, paid for, selected, saved and shown. Most tests prepare saved values, build the scene,
 * press buttons by path or call the screens' click methods, let simulated time pass, and then
 * compare the live arrays, the stored values and the visible objects. Restart makes a new launch
 * over the same saved data, which is how persistence is tested. Rewarded videos end only when
 * CompleteVideo is called, and ads, analytics and haptics are read from recorders. The last two
 * tests leave the game out and build small scenes of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/XML_CONSTANTS.h"
#include "economy/Inventory_Manager.h"
#include "events/AnalyticsNames.h"
#include "flow/FillProgress.h"
#include "level/LevelProgress.h"
#include "level/Level_Creator.h"
#include "monetisation/Custom_Advertisment.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "platform/services/Haptics.h"
#include "platform/services/RecordingAdNetwork.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NativePopups.h"
#include "platform/ui/RectTransform.h"
#include "presentation/DayNight_Manager.h"
#include "presentation/ThemeManager.h"
#include "platform/core/DataNode.h"
#include "scene/ThemeTable.h"
#include "scene/GameScene.h"
#include "session/Game_Manager.h"
#include "store/Character_cls_New.h"
#include "store/StoreFixture.h"
#include "store/ThemeThumbnail.h"
#include "store/Theme_cls_new.h"
#include "store/Vehicle_Manager.h"
#include "store/ch_button.h"
#include "store/ch_element.h"
#include "store/ch_parent_arrange.h"
#include "ui/Kel_Events.h"

namespace names = analytics_names;

using REWARD_TYPE = Custom_Advertisment::REWARD_TYPE;

namespace {
// An entry's number and then a button name are appended to a grid path, as in kCharacters + "2" +
// "/UIB - btn_ch_Coins". The trailing slash is part of the prefix, so a lookup of the grid itself
// has to cut it off.
const std::string kCharacters = "Canvas/Store/Panel/Characters/Content/";
const std::string kThemes = "Canvas/Store/Panel/Themes/Content/";
const std::string kBadge = "Canvas/MainMenu/MenuButtons/Store/Badge";

class StoreTest : public StoreFixture {
 protected:
  // The screens are looked up on each call because Restart builds the scene again, and a reference
  // kept across it would belong to the former scene.
  Character_cls_New& store() { return *Character_cls_New::instance; }
  Theme_cls_new& themes() { return *Theme_cls_new::instance; }
  // One window holds both tabs, so the theme tests check this object too.
  GameObject& window() { return store().new_character_Kel->gameObject(); }
  bool BadgeShown() { return scene().Find(kBadge)->activeSelf(); }
  void Open() {
    // The ASSERT macros return from the enclosing function, so this helper has to be void and its
    // checks cannot move into one that returns a value.
    ASSERT_EQ(Click("Canvas/MainMenu/MenuButtons/Store"), "");
    Advance(0.4);
    ASSERT_TRUE(window().activeSelf());
  }
  // Passes on the result of Click, where an empty string means that the press went through.
  std::string Press(const std::string& grid, int entry, const char* button) {
    return Click(grid + std::to_string(entry) + "/" + button);
  }
  std::string VideoLabel(int entry) { return store().At(entry)->lbl_require_video->text; }
  // Hands out the recorder's own list, so a test can clear it just before a press and then see
  // only what that press caused. The recording service has to be installed, or the cast gives
  // null.
  std::vector<HapticKind>& Felt() { return dynamic_cast<RecordingHaptics*>(Haptics::service())->played; }
  // Counts exact name matches in the recorder that InstallServices set last; after a Restart that
  // is the one of the new launch.
  size_t Events(const std::string& name) {
    return std::count_if(recorded->events.begin(), recorded->events.end(),
                         [&](const auto& e) { return e.name == name; });
  }
};

TEST_F(StoreTest, AFreshInstallUnlocksTheFreeEntriesAndSelectsTheClassicScooperWithNoBadge) {
  Build();
  Advance(1);
  ASSERT_EQ(store().ch_Elements.size(), 48u);
  for (size_t k = 0; k < store().ch_Elements.size(); ++k) {
    const ch_element& e = *store().ch_Elements[k];
    EXPECT_EQ(e.Index, static_cast<int>(k));
    // A 1 in ScS means unlocked. The select button, the coloured picture and the missing lock
    // badge all have to agree with it, entry by entry.
    EXPECT_EQ(store().ScS[k] == 1, e.unlock_Type == ch_element::UNLOCKTYPE::FREE) << "character " << k;
    EXPECT_EQ(e.select_btn->activeSelf(), store().ScS[k] == 1) << "character " << k;
    EXPECT_EQ(e.ch_Image->material == nullptr, store().ScS[k] == 1) << "character " << k;
    EXPECT_EQ(e.lock_badge->activeSelf(), store().ScS[k] != 1) << "character " << k;
  }
  EXPECT_EQ(Character_cls_New::ScurrentSelected, 47);
  EXPECT_EQ(Character_cls_New::kScurrentSelected.Get(), 47);
  // Exists tells a value that was really written from a fallback that Get may return.
  EXPECT_TRUE(Character_cls_New::kScurrentSelected.Exists());
  EXPECT_EQ(Vehicle_Manager::currentVehicleIndex, 47);
  EXPECT_TRUE(store().At(47)->selected_mark->activeSelf());
  EXPECT_FALSE(store().At(0)->selected_mark->activeSelf());
  EXPECT_FALSE(BadgeShown());
  // Themes: the day look, stored.
  EXPECT_EQ(Theme_cls_new::ScurrentThemeSelected, 0);
  EXPECT_TRUE(Theme_cls_new::kScurrentThemeSelected.Exists());
  EXPECT_TRUE(DayNight_Manager::instance->isDay);
  EXPECT_EQ(themes().StS[0], 1);
  EXPECT_EQ(themes().StS[kThemeHighScore10], 0) << "a high score of 0 reaches no requirement above 0";
}

TEST_F(StoreTest, TheButtonsShowThePriceTheVideosLeftAndTheLevelToReach) {
  Build();
  // Entry 5 covers the shortened form, 1k. Character prices have a space after the sprite tag and
  // theme prices have none, so the two texts differ on purpose in this table.
  const struct {
    const std::string& grid;
    int entry;
    const char* label;
    std::string text;
  } cases[] = {
      {kCharacters, kCoins500, "UIB - btn_ch_Coins/LBL_Coin_Amount", "<sprite=0> 500"},
      {kCharacters, 5, "UIB - btn_ch_Coins/LBL_Coin_Amount", "<sprite=0> 1k"},
      {kCharacters, kVideos3, "UIB - btn_ch_Video/LBL_Video_Amount", "3 LEFT"},
      {kCharacters, kLevel10, "UIB - btn_ch_Distance/LBL_Distance_Amount", "10 LEVELS"},
      {kThemes, kThemeCoins500, "UIB - btn_ch_Coins/LBL_Coin_Amount", "<sprite=0>500"},
      {kThemes, kThemeHighScore10, "UIB - btn_ch_Distance/LBL_Distance_Amount", "10m"},
  };
  for (const auto& c : cases) {
    GameObject* label = scene().Find(c.grid + std::to_string(c.entry) + "/" + c.label);
    ASSERT_NE(label, nullptr) << c.label;
    EXPECT_EQ(label->GetComponent<Label>()->text, c.text);
    // The label's parent is the button. Its state is checked too, because a correct text on a
    // hidden button would be of no use to the player.
    EXPECT_TRUE(label->transform().parent()->gameObject().activeSelf()) << c.label;
  }
  // Retention characters have no button on this screen.
  for (GameObject* b :
       {store().At(11)->video_btn, store().At(11)->coin_btn, store().At(11)->select_btn, store().At(11)->distance_btn})
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(StoreTest, ALevelCharacterUnlocksAfterTheWonLevelThatReachesItAndLightsTheBadgeUntilTheStoreOpens) {
  LevelProgress::kCurrentLevel.Set(9);
  // A reached level of 9 also satisfies this entry. Were it still locked, it could be the one that
  // unlocks and lights the badge, and the checks for 0 and for a dark badge would no longer be
  // about the level-10 character.
  Character_cls_New::kScS.At(6).Set(1);  // the level-5 character was unlocked long ago
  Build();
  EXPECT_EQ(Character_cls_New::c_notificationStatus, 0);
  EXPECT_EQ(store().ScS[kLevel10], 0);
  FillProgress::Links& links = FillProgress::instance->links;
  // The handler is called directly in place of playing and winning a level.
  links.CheckForUnlock();  // a won level that stays below 10
  EXPECT_EQ(store().ScS[kLevel10], 0);
  EXPECT_FALSE(BadgeShown());

  // Only the live progress is raised, the stored level stays 9. Reaching exactly 10 is enough, as
  // the requirement is met at equality.
  Level_Creator::instance->progress.CurrentLevel = 10;
  links.CheckForUnlock();
  EXPECT_EQ(store().ScS[kLevel10], 1);
  EXPECT_EQ(Character_cls_New::kScS.At(kLevel10).Get(), 1);
  EXPECT_EQ(Character_cls_New::c_notificationStatus, 1);
  EXPECT_FLOAT_EQ(store().c_lastUnlockedDistance, 10);
  EXPECT_TRUE(BadgeShown());
  EXPECT_TRUE(store().At(kLevel10)->select_btn->activeSelf());
  EXPECT_FALSE(store().At(kLevel10)->distance_btn->activeSelf());

  // The window opens on the character tab even when the theme tab was the last one shown.
  store().kel_characterParent->SetActive(false);
  store().kel_themeParent->SetActive(true);
  Open();
  EXPECT_TRUE(store().kel_characterParent->activeSelf());
  EXPECT_FALSE(store().kel_themeParent->activeSelf());
  EXPECT_EQ(Character_cls_New::c_notificationStatus, 0);
  // The status is 0 as soon as the window is open, while the badge object is given another half
  // second to go dark.
  Advance(0.5);
  EXPECT_FALSE(BadgeShown());
}

TEST_F(StoreTest, ALevelCharacterPressedBeforeItsLevelOnlyRefuses) {
  Build();
  Open();
  // Cleared after the window has opened, so that the exact comparison below covers the press
  // alone: one Error and nothing else.
  Felt().clear();
  ASSERT_EQ(Press(kCharacters, kLevel10, "UIB - btn_ch_Distance"), "");
  EXPECT_EQ(Felt(), std::vector<HapticKind>{HapticKind::Error});
  EXPECT_EQ(store().ScS[kLevel10], 0);
}

TEST_F(StoreTest, ACoinCharacterUnlocksAFifthOfASecondAfterThePressWhenTheBalanceCoversItsPrice) {
  // The price is 500, so the two balances lie on either side of the limit and an equal balance has
  // to be enough. The refused case must stay first: it leaves the entry locked, while a purchase
  // would be saved and survive the next Restart.
  const struct {
    float balance;
    bool unlocks;
  } cases[] = {{499, false}, {500, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.balance);
    Restart();
    // Set after Restart, so that start-up cannot replace the balance.
    Inventory_Manager::coinCount = c.balance;
    Open();
    Felt().clear();
    ASSERT_EQ(Press(kCharacters, kCoins500, "UIB - btn_ch_Coins"), "");
    Advance(0.1);
    // At 0.1 s the entry is locked in both cases; 0.3 s after the press the delay of a fifth of a
    // second is over and the outcome can be read.
    EXPECT_EQ(store().ScS[kCoins500], 0);
    Advance(0.2);
    EXPECT_EQ(store().ScS[kCoins500], c.unlocks ? 1 : 0);
    EXPECT_FLOAT_EQ(Inventory_Manager::coinCount, c.unlocks ? 0 : c.balance);
    // The first haptic is the direct answer to the press; any later ones are left unchecked.
    EXPECT_EQ(Felt().front(), c.unlocks ? HapticKind::MediumImpact : HapticKind::Error);
    EXPECT_EQ(Events(names::kVehicleUnlock) > 0, c.unlocks);
    EXPECT_EQ(store().At(kCoins500)->select_btn->activeSelf(), c.unlocks);
  }
}

TEST_F(StoreTest, PressesWithinAFifthOfASecondUnlockOnlyTheLastAndNeverPayTwice) {
  Build();
  // Enough for both entries together (250 + 500 = 750), so a low balance can't be the reason why
  // the first press unlocks nothing.
  Inventory_Manager::coinCount = 2000;
  Open();
  ASSERT_EQ(Press(kCharacters, kCoins250, "UIB - btn_ch_Coins"), "");
  Advance(0.1);
  ASSERT_EQ(Press(kCharacters, kCoins500, "UIB - btn_ch_Coins"), "");
  Advance(0.3);
  EXPECT_EQ(store().ScS[kCoins250], 0);
  EXPECT_EQ(store().ScS[kCoins500], 1);
  // Only the second entry was paid for: 2000 - 500 = 1500. The 250 entry bought next leaves 1250,
  // however often it is pressed.
  EXPECT_FLOAT_EQ(Inventory_Manager::coinCount, 1500);

  // A double press on one entry pays once.
  ASSERT_EQ(Press(kCharacters, kCoins250, "UIB - btn_ch_Coins"), "");
  // The second press of the pair is a direct call with no time in between, so it falls inside the
  // first one's delay.
  store().Coin_Click(kCoins250);
  Advance(0.3);
  store().Coin_Click(kCoins250);  // already bought: nothing more is taken
  Advance(0.3);
  EXPECT_EQ(store().ScS[kCoins250], 1);
  EXPECT_FLOAT_EQ(Inventory_Manager::coinCount, 1250);
}

TEST_F(StoreTest, AVideoCharacterCountsDownAcrossARestartAndUnlocksWithItsLastVideo) {
  Build();
  // Has to be set before the press, otherwise the store would wait for a video instead of showing
  // one at once.
  sdk->rewardedReady = true;
  Open();
  EXPECT_EQ(VideoLabel(kVideos3), "3 LEFT");
  ASSERT_EQ(Press(kCharacters, kVideos3, "UIB - btn_ch_Video"), "");
  EXPECT_EQ(sdk->Count("ShowRewardedAd"), 1u);
  EXPECT_EQ(Events(names::RewardVideo(RewardPlacement::Character).attribution), 2u) << "attribution and app analytics";
  CompleteVideo(REWARD_TYPE::CHARACTER_EARN);
  EXPECT_EQ(VideoLabel(kVideos3), "2 LEFT");
  EXPECT_TRUE(Log::Contains("sucessful vido" + std::to_string(kVideos3)));
  // Another screen's video changes nothing here.
  CompleteVideo(REWARD_TYPE::COINEARN);
  CompleteVideo(REWARD_TYPE::THEME_EARN);
  EXPECT_EQ(VideoLabel(kVideos3), "2 LEFT");

  Restart();
  EXPECT_EQ(VideoLabel(kVideos3), "2 LEFT");
  // Restart installs a new ad recorder and points sdk at it, so the readiness set earlier is gone.
  sdk->rewardedReady = true;
  // One of the three videos was watched before the restart; these two take the count from 2 to 0,
  // and the last one unlocks the entry.
  for (int i = 0; i < 2; ++i) {
    store().Video_Click(kVideos3);
    CompleteVideo(REWARD_TYPE::CHARACTER_EARN);
  }
  EXPECT_EQ(store().ScS[kVideos3], 1);
  EXPECT_EQ(Character_cls_New::kScS.At(kVideos3).Get(), 1);
  EXPECT_TRUE(store().At(kVideos3)->select_btn->activeSelf());
}

TEST_F(StoreTest, AVideoThatNeverComesEndsInTheMessageAndAReadyOneIsShownForTheSameEntry) {
  Build();
  Open();
  ASSERT_EQ(Press(kCharacters, kVideos3, "UIB - btn_ch_Video"), "");
  // No video is ready at the press, so only the wait begins, with the busy popup up and no ad
  // shown.
  EXPECT_TRUE(NativePopups::isBusyShown());
  Advance(1);
  // The video becomes ready during the wait, and the next tenth of a second is enough for the
  // store to notice it, drop the popup and show the ad.
  sdk->rewardedReady = true;
  Advance(0.1);
  EXPECT_FALSE(NativePopups::isBusyShown());
  EXPECT_EQ(sdk->Count("ShowRewardedAd"), 1u);
  // The pressed entry is remembered through the wait, because the reward arrives later and carries
  // only its type.
  EXPECT_EQ(store().earnCharIndex, kVideos3);

  sdk->rewardedReady = false;
  ASSERT_EQ(Press(kCharacters, kVideos3, "UIB - btn_ch_Video"), "");
  // Half a second beyond the longest wait, so the store has given up by the time the message is
  // looked for.
  Advance(Custom_Advertisment::RewardWaitDuration + 0.5);
  DismissNoVideoMessage();
  // Still the one ad from the first half of the test; the wait that ran out added none.
  EXPECT_EQ(sdk->Count("ShowRewardedAd"), 1u);
}

TEST_F(StoreTest, SelectingACharacterSwitchesTheModelAtOnceAndClosesTheWindow) {
  Build();
  Open();
  ASSERT_EQ(Press(kCharacters, 0, "UIB - btn__ch_Select"), "");
  // Read without advancing time, since the model has to change with the press itself. Only the
  // closing of the window may take the half second below.
  EXPECT_EQ(Vehicle_Manager::currentVehicleIndex, 0);
  EXPECT_TRUE(Vehicle_Manager::instance->vehicles[0]->activeSelf());
  EXPECT_FALSE(Vehicle_Manager::instance->vehicles[47]->activeSelf());
  EXPECT_EQ(Character_cls_New::kScurrentSelected.Get(), 0);
  EXPECT_EQ(store().current_Ch_Item, store().At(0));
  Advance(0.5);
  EXPECT_FALSE(window().activeSelf());

  // The new launch knows the choice only from the stored value.
  Restart();
  EXPECT_EQ(Vehicle_Manager::currentVehicleIndex, 0);
}

TEST_F(StoreTest, AStoredSelectionPastTheStoreOrAtALockedCharacterFallsBackToTheDefault) {
  // 48 is one past the last index, -3 lies below the range, and kCoins500 is a valid index whose
  // character is still locked.
  const int cases[] = {48, -3, kCoins500};
  for (int stored : cases) {
    SCOPED_TRACE(stored);
    Restart();
    Character_cls_New::kScurrentSelected.Set(stored);
    // Cleared between the two launches, so that the counts below belong to the one that reads the
    // bad selection.
    Log::Clear();
    Restart();
    EXPECT_EQ(Character_cls_New::ScurrentSelected, 47);
    EXPECT_EQ(Vehicle_Manager::currentVehicleIndex, 47);
    EXPECT_EQ(Log::Count("Character_cls_New: the stored selection " + std::to_string(stored)), 1u);
    // The count above matches the full text with its number and this one any such text, so
    // together they allow exactly one line, with the right number.
    EXPECT_EQ(Log::Count("the stored selection"), 1u) << "one line for both character screens";
  }
}

TEST_F(StoreTest, ThemeZeroAndOneSwitchDayAndNightAndOtherThemesPutTheirPaletteOnEveryBoard) {
  Build();
  Open();
  ASSERT_EQ(Click("Canvas/Store/Panel/ThemesTab"), "");
  ASSERT_EQ(Press(kThemes, 1, "UIB - btn__ch_Select"), "");
  EXPECT_FALSE(DayNight_Manager::instance->isDay);
  EXPECT_EQ(Theme_cls_new::kScurrentThemeSelected.Get(), 1);
  Advance(0.5);
  EXPECT_FALSE(window().activeSelf());

  Restart();
  EXPECT_FALSE(DayNight_Manager::instance->isDay) << "the night look comes back at start";
  // Marked as unlocked by hand to spare the purchase. Selecting theme 5 leaves day or night as it
  // was, so the night look chosen earlier stays.
  themes().StS[5] = 1;
  themes().Select_Click(5);
  EXPECT_EQ(Theme_cls_new::kScurrentThemeSelected.Get(), 5);
  EXPECT_FALSE(DayNight_Manager::instance->isDay);

  // The chosen theme's board, walls and cubes, under the night's tint, on this board and the
  // next ones, with its own backdrop.
  ThemeManager& look = *ThemeManager::instance;
  const ThemeManager::Theme& chosen = look.themes[5];
  // The tint is read again at each call. The expected colour is the theme's own colour put through
  // the mode's grade and then multiplied by the mode's tint for that part, board or cube.
  const auto expectPalette = [&] {
    const ThemeManager::ModeTint& mode = look.modeTint();
    EXPECT_EQ(look.board_Mat->GetColor("_Color"), mode.grade.Apply(chosen.boardColor) * mode.board);
    EXPECT_EQ(look.movingcube_Mat_Instance->GetColor("_Color"), mode.grade.Apply(chosen.movingCubeColor) * mode.cube);
  };
  expectPalette();
  // Without a chosen theme each level brings its own, so building new levels shows whether the
  // choice wins over them.
  for (int level : {2, 3}) {
    Level_Creator::instance->CreateLevel(level);
    expectPalette();
  }
  ASSERT_GE(chosen.backdrop, 0);
  themes().Select_Click(0);
  EXPECT_TRUE(DayNight_Manager::instance->isDay);
  EXPECT_EQ(look.chosenTheme(), -1) << "Daylight gives each level its own theme again";
  Restart();
  // Daylight was the last choice saved, so theme 5 has to be chosen again before the next launch
  // can bring it back.
  themes().Select_Click(5);
  Restart();
  EXPECT_EQ(ThemeManager::instance->chosenTheme(), 5) << "the choice comes back at start";
}

TEST_F(StoreTest, EveryThemesPictureShowsTheColoursItsChoicePutsOnTheBoard) {
  Build();
  themes().TestUnlockAll();
  // The picture's colours are worked out from the theme table and the board's are read from the
  // live materials, so the test compares two separate routes to the same colours.
  const DataNode table = DataNode::LoadFile(ThemeTable::DefaultPath());
  const ThemeManager& board = *ThemeManager::instance;
  // Theme 1 switches to night and later themes keep the current mode. Without the return to theme
  // 0 in each pass, theme 2 and those after it would be compared under the night's tint.
  for (size_t k = 0; k < themes().ch_Elements.size(); ++k) {
    // From the day look, as a player coming to the store on the first level.
    themes().Select_Click(0);
    themes().Select_Click(static_cast<int>(k));
    const ThemeThumbnail::Look look = ThemeThumbnail::Of(table, k);
    EXPECT_EQ(board.board_Mat->GetColor("_Color"), look.board) << "theme " << k;
    EXPECT_EQ(board.boardWall_Mat->GetColor("_Color"), look.wall) << "theme " << k;
    EXPECT_EQ(board.movingcube_Mat_Instance->GetColor("_Color"), look.cube) << "theme " << k;
    EXPECT_EQ(board.topbase_outer->GetColor("_ColorTop"), look.skyTop) << "theme " << k;
    EXPECT_EQ(board.topbase_outer->GetColor("_ColorMid"), look.skyMiddle) << "theme " << k;
    const std::string picture = kThemes + std::to_string(k) + "/ch_Image";
    // An empty part means ch_Image itself, which shows the middle sky colour; the other parts are
    // its children.
    const auto colour = [&](const std::string& part) { return scene().Find(picture + part)->GetComponent<Image>()->color; };
    EXPECT_EQ(colour(""), look.skyMiddle) << "theme " << k;
    EXPECT_EQ(colour("/Sky"), look.skyTop) << "theme " << k;
    EXPECT_EQ(colour("/Plate"), look.board) << "theme " << k;
    EXPECT_EQ(colour("/Picture"), look.cube) << "theme " << k;
  }
}

TEST_F(StoreTest, TheTabInUseIsFilledAndTheOtherQuietWhereverTheGridsSwitch) {
  Build();
  Open();
  const Image& scoopers = *scene().Find("Canvas/Store/Panel/CharactersTab")->GetComponent<Image>();
  const Image& themeTab = *scene().Find("Canvas/Store/Panel/ThemesTab")->GetComponent<Image>();
  // A copy and not a reference, because the tab's own colour changes as soon as the other tab is
  // in use. Taking it from the screen keeps the test free of fixed colours.
  const Color filled = scoopers.color;
  EXPECT_NE(themeTab.color, filled);
  ASSERT_EQ(Click("Canvas/Store/Panel/ThemesTab"), "");
  // The tabs are given two frames to follow the switch of the grids.
  Frames(2);
  EXPECT_EQ(themeTab.color, filled);
  EXPECT_NE(scoopers.color, filled);
  ASSERT_EQ(Click("Canvas/Store/Panel/CharactersTab"), "");
  Frames(2);
  EXPECT_EQ(scoopers.color, filled);
  // A theme won since the last visit opens the window on the themes; the tabs follow.
  ASSERT_EQ(Click("Canvas/Store/Panel/Close"), "");
  Advance(0.5);
  // Set by hand in place of winning a theme; a waiting theme decides which tab the window opens
  // on.
  Theme_cls_new::t_notificationStatus = 1;
  Open();
  Frames(2);
  EXPECT_EQ(themeTab.color, filled);
  EXPECT_NE(scoopers.color, filled);
}

// Every card, top to bottom: the picture, the name on its own line, then full-size action
// buttons, all inside the card; a play icon stays on its button.
TEST_F(StoreTest, EveryCardStacksPictureNameAndFullSizeButtonsInsideIt) {
  Build();
  Open();
  const auto rect = [](const GameObject& o) { return o.GetComponent<RectTransform>()->ScreenRect(); };
  const auto inside = [](const UiRect& inner, const UiRect& outer) {
    // Edges may touch. y grows upwards, so an item lies below another when its yMax is no greater
    // than the other's y.
    return inner.x >= outer.x && inner.xMax() <= outer.xMax() && inner.y >= outer.y && inner.yMax() <= outer.yMax();
  };
  for (const std::string& grid : {kCharacters, kThemes}) {
    const Transform& content = scene().Find(grid.substr(0, grid.size() - 1))->transform();
    // An empty grid would skip the loop and pass without checking a single card.
    ASSERT_GT(content.childCount(), 0) << grid;
    for (int k = 0; k < content.childCount(); ++k) {
      const ch_element& e = *content.GetChild(k).gameObject().GetComponent<ch_element>();
      const std::string at = grid + std::to_string(k);
      const UiRect card = rect(e.gameObject()), picture = rect(e.ch_Image->gameObject());
      const UiRect name = rect(*scene().Find(at + "/Name"));
      EXPECT_TRUE(inside(picture, card) && inside(rect(*e.lock_badge), card)) << at;
      EXPECT_GE(picture.y, name.yMax()) << at << ": the name under the picture";
      // All four buttons are measured whether they are shown or not, because which one is visible
      // depends on the entry's kind and on whether it is unlocked.
      for (const GameObject* b : {e.video_btn, e.select_btn, e.coin_btn, e.distance_btn}) {
        const UiRect button = rect(*b);
        EXPECT_GE(b->GetComponent<RectTransform>()->sizeDelta.y, 120) << at << "/" << b->name;
        EXPECT_TRUE(inside(button, card)) << at << "/" << b->name;
        EXPECT_GE(name.y, button.yMax()) << at << "/" << b->name << ": the button under the name";
        // The icon is optional, so buttons without one skip this check.
        if (const Transform* icon = b->transform().Find("Icon")) {
          EXPECT_TRUE(inside(rect(icon->gameObject()), button)) << at << "/" << b->name << "/Icon";
        }
      }
    }
  }
}

TEST_F(StoreTest, TheHighScoreFollowsTheHighestLevelReachedAndUnlocksItsThemes) {
  Build();
  EXPECT_EQ(themes().StS[kThemeHighScore10], 0);
  Level_Creator::instance->progress.CurrentLevel = 10;  // as the tenth level's win leaves it
  FillProgress::instance->links.CheckForUnlock();
  // The live score and the stored one are checked apart, since the next launch sees only the
  // latter.
  EXPECT_EQ(static_cast<int32_t>(Game_Manager::HighScore), 10);
  EXPECT_EQ(Game_Manager::kHighScore.Get(), 10);
  EXPECT_EQ(themes().StS[kThemeHighScore10], 1);
  Level_Creator::instance->progress.CurrentLevel = 4;  // a replayed early level lowers nothing
  FillProgress::instance->links.CheckForUnlock();
  EXPECT_EQ(static_cast<int32_t>(Game_Manager::HighScore), 10);
}

TEST_F(StoreTest, AThemeUnlocksByVideosByCoinsOrByHighScore) {
  // Stored before the build, so the theme unlocks during start-up and its notice is already
  // waiting when the first check runs.
  Game_Manager::kHighScore.Set(10);
  Build();
  EXPECT_EQ(themes().StS[kThemeHighScore10], 1);
  EXPECT_EQ(Theme_cls_new::t_notificationStatus, 1);
  FillProgress::instance->links.CheckForUnlock();  // the next won level refreshes the badges
  EXPECT_TRUE(BadgeShown()) << "the theme badge lights the store button too";

  sdk->rewardedReady = true;
  themes().Video_Click(kThemeVideos2);
  EXPECT_EQ(sdk->Count("ShowRewardedAd"), 1u);
  EXPECT_EQ(Events(names::RewardVideo(RewardPlacement::Character).attribution), 0u);
  CompleteVideo(REWARD_TYPE::THEME_EARN);
  // The theme needs two videos and has had one. If the character reward were counted as well, the
  // theme would unlock here instead of after its own second video.
  CompleteVideo(REWARD_TYPE::CHARACTER_EARN);
  EXPECT_EQ(themes().StS[kThemeVideos2], 0);
  themes().Video_Click(kThemeVideos2);
  CompleteVideo(REWARD_TYPE::THEME_EARN);
  EXPECT_EQ(themes().StS[kThemeVideos2], 1);

  // Exactly the price, so the purchase has to leave 0.
  Inventory_Manager::coinCount = 500;
  themes().Coin_Click(kThemeCoins500);
  Advance(0.3);
  EXPECT_EQ(themes().StS[kThemeCoins500], 1);
  EXPECT_FLOAT_EQ(Inventory_Manager::coinCount, 0);

  // The store has not been opened since the high-score theme unlocked, so its notice must survive
  // this launch and then steer the window to the themes.
  Restart();
  EXPECT_EQ(themes().StS[kThemeVideos2], 1);
  EXPECT_EQ(themes().StS[kThemeCoins500], 1);
  Open();
  EXPECT_TRUE(store().kel_themeParent->activeSelf()) << "the window opens on the themes waiting to be seen";
  EXPECT_EQ(Theme_cls_new::kNotificationStatus.Get(), 0);
}

TEST_F(StoreTest, TheTuningRecordCarriesEveryStoreCharacterWithItsUnlockAndCosts) {
  Build();
  const auto& list = XML_CONSTANTS::instance->VARIABLE.characters;
  // The sizes have to match before the loop, which uses one index for both lists.
  ASSERT_EQ(list.size(), store().ch_Elements.size());
  for (size_t k = 0; k < list.size(); ++k) {
    const ch_element& e = *store().ch_Elements[k];
    const std::string unlock = ch_element::UnlockTypeNames()[static_cast<size_t>(e.unlock_Type)];
    // The carousel has no level unlock: a level character waits there like a social one.
    const std::string expected = unlock == "DISTANCE" ? "SOCIAL" : unlock;
    EXPECT_EQ(list[k].ID, static_cast<int>(k));
    // Kinds are compared by name because the two enums need not give the same number to the same
    // kind.
    EXPECT_EQ(CHARACTER_UNLOCKTYPE_Names()[static_cast<size_t>(list[k].TYPE)], expected) << "character " << k;
    EXPECT_EQ(list[k].VIDEO_R, e.REQUIRED_VIDEO_AMOUNT) << "character " << k;
    EXPECT_FLOAT_EQ(list[k].COIN_R, e.REQUIRED_COIN_AMOUNT) << "character " << k;
  }
}
}  // namespace

namespace {
// Entries are named after their identity; the screen sorts them by it, and a name that is not
// a number counts as 0 with a log line.
TEST_F(HeadlessFixture, StoreEntriesAreOrderedByTheNumberTheyAreNamed) {
  // The whole setup stands between BeginLoad and EndLoad, so characterScrollView is already set
  // when the screen collects its entries.
  scene().BeginLoad();
  GameObject& grid = scene().CreateObject("Grid");
  for (const char* name : {"3", "x", "1"}) scene().CreateObject(name, &grid.transform()).AddComponent<ch_element>();
  auto& screen = scene().CreateObject("Store").AddComponent<Character_cls_New>();
  screen.characterScrollView = &grid.transform();
  scene().EndLoad();
  ASSERT_EQ(screen.ch_Elements.size(), 3u);
  EXPECT_EQ(Character_cls_New::character_Count, 3);
  // The keys keep the order of the siblings, 3, x as 0, and 1, while ch_Elements is sorted by them
  // into x, 1, 3.
  EXPECT_EQ(screen.ch_keys, (std::vector<int32_t>{3, 0, 1}));
  std::vector<std::string> order;
  for (const ch_element* e : screen.ch_Elements) order.push_back(e->gameObject().name);
  EXPECT_EQ(order, (std::vector<std::string>{"x", "1", "3"}));
  // Entry "3" was created first and sorted last, so its placed position 0 differs from its index 2
  // in the list.
  EXPECT_EQ(screen.ch_Elements[2]->PlacedIndex, 0) << "the position it had among its siblings";
  EXPECT_EQ(Log::Count("Error at x"), 1u);
}
}  // namespace

namespace {
// The grid layout command: a page of copies of the first entry, each with its template's data,
// laid out in rows under the arranger, the content sized for them, buttons and labels wired.
TEST_F(HeadlessFixture, TheLayoutCommandFillsAPageWithCopiesOfTheFirstEntry) {
  Scene& s = scene();
  GameObject& content = s.CreateObject("Content");
  // The height of 10 fits no page, so the layout has to replace it.
  content.AddComponent<RectTransform>().sizeDelta = {600, 10};
  GameObject& parent = s.CreateObject("Grid", &content.transform());
  auto& arrange = parent.AddComponent<ch_parent_arrange>();
  // Five places for two templates, so three of the copies have no template of their own.
  arrange.TOTAL_PAGE_ELEMENTS = 5;
  const struct {
    const char* name;
    ch_element::UNLOCKTYPE type;
    float coins;
    const char* sprite;
  } templates[] = {{"7", ch_element::UNLOCKTYPE::COINS, 500, "seven"},
                   {"3", ch_element::UNLOCKTYPE::VIDEOS, 0, "three"}};
  for (const auto& t : templates) {
    GameObject& entry = s.CreateObject(t.name, &parent.transform());
    auto& e = entry.AddComponent<ch_element>();
    e.unlock_Type = t.type;
    e.REQUIRED_COIN_AMOUNT = t.coins;
    e.Index = std::stoi(t.name);
    e.ch_Image = &s.CreateObject("ch_Image", &entry.transform()).AddComponent<Image>();
    e.ch_Image->sprite = t.sprite;
    // coin_btn, lbl_require_coin and the button's parentElement are left unset here, because
    // wiring them is the command's task.
    GameObject& coins = s.CreateObject("UIB - btn_ch_Coins", &entry.transform());
    coins.AddComponent<ch_button>().btn_type = ch_button::BUTTON_TYPE::COIN;
    s.CreateObject("LBL_Coin_Amount", &coins.transform()).AddComponent<Label>();
  }
  arrange.Arrange_Characters();

  // Five entries in two columns need three rows of 100, and 300 is added to them: 600 in all.
  EXPECT_FLOAT_EQ(content.GetComponent<RectTransform>()->sizeDelta.y, 300 + 100 * 3);
  const std::vector<ch_element*> copies = parent.GetComponentsInChildren<ch_element>(true);
  ASSERT_EQ(copies.size(), 5u);
  // The first two copies keep their templates' names, 7 and 3. From the third on the name is the
  // copy's position, which is why 3 appears twice.
  const char* names[] = {"7", "3", "2", "3", "4"};
  // Two columns 100 apart, centred on 0, with each row 100 lower. The entry at position 4 falls in
  // column 0 of row 2, which gives (-50, -200).
  const Vector3 at[] = {{-50, 0, 0}, {50, 0, 0}, {-50, -100, 0}, {50, -100, 0}, {-50, -200, 0}};
  for (size_t k = 0; k < copies.size(); ++k) {
    ch_element& e = *copies[k];
    SCOPED_TRACE(k);
    if (k == 2 || k == 4)
      EXPECT_EQ(e.gameObject().name, std::to_string(k));
    else
      EXPECT_EQ(e.gameObject().name, names[k]);
    EXPECT_EQ(e.transform().localPosition(), at[k]);
    ASSERT_NE(e.coin_btn, nullptr);
    // A copied entry could still point at the button of the one it was copied from, so button,
    // back reference and label are each checked to lie within this copy.
    EXPECT_EQ(&e.coin_btn->transform().parent()->gameObject(), &e.gameObject()) << "its own button";
    EXPECT_EQ(e.coin_btn->GetComponent<ch_button>()->parentElement, &e);
    EXPECT_EQ(e.lbl_require_coin, e.coin_btn->transform().Find("LBL_Coin_Amount")->gameObject().GetComponent<Label>());
  }
  EXPECT_EQ(copies[0]->unlock_Type, ch_element::UNLOCKTYPE::COINS);
  EXPECT_FLOAT_EQ(copies[0]->REQUIRED_COIN_AMOUNT, 500);
  EXPECT_EQ(copies[1]->unlock_Type, ch_element::UNLOCKTYPE::VIDEOS);
  // The second copy takes over its own template's data, so its Index is 3 and not its position 1.
  EXPECT_EQ(copies[1]->Index, 3);
  EXPECT_EQ(copies[1]->ch_Image->sprite, "three");
  EXPECT_EQ(copies[3]->ch_Image->sprite, "seven") << "a copy past the templates keeps the first one's picture";
}
}  // namespace
