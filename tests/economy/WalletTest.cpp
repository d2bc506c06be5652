#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <string>

#include "economy/Inventory_Manager.h"
#include "platform/core/Log.h"
#include "platform/storage/SecureSettings.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "scene/GameScene.h"
#include "support/HeadlessFixture.h"
#include "ui/UI_Screen_Manager.h"

namespace {
// The whole game, with the wallet's stored balance as a test sets it before the start.
class WalletTest : public HeadlessFixture {
 protected:
  void Build() {
    GameScene::Build(scene());
    Frames(1);
  }
  Inventory_Manager& wallet() { return *Inventory_Manager::instance; }
  std::string menuLabel() { return UI_Screen_Manager::instance->mainMenu.lbl_coinCount->text; }
  float stored() { return Inventory_Manager::kCoinCount.GetOr(-1); }
};

TEST_F(WalletTest, FirstLaunchStoresAnEmptyWalletAndShowsZero) {
  Build();
  EXPECT_EQ(Inventory_Manager::coinCount, 0);
  EXPECT_TRUE(Inventory_Manager::kCoinCount.Exists());
  EXPECT_EQ(stored(), 0);
  EXPECT_EQ(menuLabel(), "0");
}

// A damaged or edited balance never becomes spending money: it reads as 0, says so once and
// is written back as 0.
TEST_F(WalletTest, AStoredBalanceThatIsNoUsableNumberReadsAsZeroAndIsRewritten) {
  struct Case {
    const char* what;
    void (*store)();
  };
  const Case cases[] = {
      {"negative", [] { SecureSettings::SetFloat("coinCount", -30); }},
      {"NaN", [] { SecureSettings::SetFloat("coinCount", std::numeric_limits<float>::quiet_NaN()); }},
      {"infinite", [] { SecureSettings::SetFloat("coinCount", std::numeric_limits<float>::infinity()); }},
      {"text", [] { SecureSettings::SetString("coinCount", "lots"); }},
  };
  for (const Case& c : cases) {
    StartEngine();
    c.store();
    Log::Clear();
    Build();
    EXPECT_EQ(Inventory_Manager::coinCount, 0) << c.what;
    EXPECT_EQ(Log::Count("Stored coin balance is not a usable number"), 1u) << c.what;
    EXPECT_EQ(stored(), 0) << c.what;
    EXPECT_EQ(menuLabel(), "0") << c.what;
  }
  StartEngine();
  SecureSettings::SetFloat("coinCount", 250);
  Log::Clear();
  Build();
  EXPECT_EQ(Inventory_Manager::coinCount, 250);
  EXPECT_EQ(Log::Count("Stored coin balance"), 0u);
}

// Three payments in one frame: saved at once each, counted up one after the other, the middle
// one twice as fast because one more waits behind it.
TEST_F(WalletTest, PaymentsOfOneFrameCountUpInTurnEachSavedAtOnce) {
  SecureSettings::SetFloat("coinCount", 100);
  Build();
  const float amounts[] = {10, 20, 30};
  const float balances[] = {110, 130, 160};
  for (int i = 0; i < 3; ++i) {
    wallet().CoinUpdate(amounts[i]);
    EXPECT_EQ(stored(), balances[i]);
  }
  EXPECT_EQ(wallet().queuedCount(), 2u);
  // 100→110 in 0.5 s, 110→130 in 0.25 s, 130→160 in 0.5 s: the label midway through each.
  const std::pair<double, int> timeline[] = {{0.25, 105}, {0.375, 120}, {0.375, 145}, {0.3, 160}};
  double at = 0;
  for (const auto& [seconds, shown] : timeline) {
    Advance(seconds);
    at += seconds;
    EXPECT_NEAR(std::stoi(menuLabel()), shown, 1) << "at " << at << " s";  // within a frame
  }
  EXPECT_EQ(menuLabel(), "160");
  EXPECT_FALSE(wallet().isCounting());
  EXPECT_EQ(Inventory_Manager::dispaly_coinCount, 160);
}
}  // namespace

namespace {
// A payment that would take the balance below 0 stops it at 0, on screen and in the save.
TEST_F(WalletTest, APaymentBeyondTheBalanceStopsAtZero) {
  SecureSettings::SetFloat("coinCount", 20);
  Build();
  Log::Clear();
  wallet().CoinUpdate(-50);
  EXPECT_EQ(Inventory_Manager::coinCount, 0);
  EXPECT_EQ(stored(), 0);
  EXPECT_EQ(Log::Count("would take the balance of"), 1u);
  Advance(0.25);
  EXPECT_EQ(menuLabel(), "10");
  Advance(0.3);
  EXPECT_EQ(menuLabel(), "0");
  wallet().CoinUpdate_Shop(-5, false);
  EXPECT_EQ(Inventory_Manager::coinCount, 0);
}

// Two store payments within the count-up: both saved, one count-up, ending on the full balance.
TEST_F(WalletTest, StorePaymentsDuringTheirCountUpShareIt) {
  SecureSettings::SetFloat("coinCount", 50);
  Build();
  wallet().CoinUpdate_Shop(100, true);
  EXPECT_EQ(stored(), 150);
  Advance(0.25);
  EXPECT_EQ(menuLabel(), "100");
  wallet().CoinUpdate_Shop(100, true);
  EXPECT_EQ(stored(), 250);
  Advance(0.3);
  EXPECT_EQ(menuLabel(), "250");
  EXPECT_EQ(Inventory_Manager::coinCount, 250);
  wallet().CoinUpdate_Shop(-40, false);
  EXPECT_EQ(menuLabel(), "210");
  EXPECT_EQ(Inventory_Manager::dispaly_coinCount, 210);
  EXPECT_EQ(stored(), 210);
}

TEST_F(WalletTest, TheMenuCoinLabelTakesTheLayoutOfItsScreen) {
  Build();
  wallet().Set_Coin_Position(true);
  auto* rt = UI_Screen_Manager::instance->mainMenu.lbl_coinCount->GetComponent<RectTransform>();
  const float y = rt->anchoredPosition().y;
  EXPECT_FLOAT_EQ(rt->sizeDelta.x, 167.2f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, -182.1f);
  wallet().Set_Coin_Position(false);
  EXPECT_FLOAT_EQ(rt->sizeDelta.x, 206.3f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, -158.8f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y, y);
}

// The count-up is only the display: a pause in the middle of one, or the process killed there,
// keeps the balance the payment stored.
TEST_F(WalletTest, PauseOrKillDuringACountUpKeepsTheStoredBalance) {
  SecureSettings::SetFloat("coinCount", 40);
  Build();
  wallet().CoinUpdate(60);
  Advance(0.2);
  engine->Pause(true);
  EXPECT_EQ(stored(), 100);
  engine->Pause(false);
  StopEngine();

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    StartEngine();
    GameScene::Build(scene());
    Frames(1);
    Inventory_Manager::instance->CoinUpdate(25);
    Frames(5);  // mid count-up
    kill(getpid(), SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  StartEngine();
  Build();
  EXPECT_EQ(Inventory_Manager::coinCount, 125);
  EXPECT_EQ(menuLabel(), "125");
}
}  // namespace
