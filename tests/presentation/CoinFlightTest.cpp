#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "economy/Coin_Earn_Manager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/services/Haptics.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/ui/RectTransform.h"
#include "presentation/AutoDestruct.h"
#include "presentation/Coin_Beizer.h"
#include "presentation/coin.h"
#include "scene/GameScene.h"
#include "support/HeadlessFixture.h"

namespace {
class CoinFlightTest : public HeadlessFixture {
 protected:
  void Build() {
    GameScene::Build(scene());
    Frames(1);
  }
  Coin_Beizer& burst() { return *Coin_Earn_Manager::instance->coinBeizer; }
};

// Ten coins leave in twenty frames, on a ring whose angle follows the pool slot, fly into the
// counter and go back to the pool.
TEST_F(CoinFlightTest, ABurstLaunchesItsCoinsOnARingAndReturnsThemToThePool) {
  Build();
  Coin_Beizer& b = burst();
  ASSERT_EQ(b.pool().size(), 50u);
  EXPECT_EQ(b.pool()[7].coinObject->name, "7");
  b.Respwan();  // the burst object is shown with the game's canvas
  EXPECT_EQ(b.angleOffset(), 36);
  Frames(19);
  EXPECT_TRUE(b.isSpawning());
  Frames(2);
  EXPECT_FALSE(b.isSpawning());
  EXPECT_EQ(b.launchedInRun(), 10);
  EXPECT_EQ(b.busyCount(), 10);
  const Vector2 centre = b.GetComponent<RectTransform>()->ScreenPosition();
  for (int i = 0; i < 10; ++i) {
    const Vector2 d = b.ringPositions()[static_cast<size_t>(i)] - centre;
    const float degrees = std::atan2(d.y, d.x) * 180 / 3.14159265f;
    EXPECT_NEAR(std::remainder(degrees - 36.0f * static_cast<float>(i), 360.0f), 0, 0.01) << i;
  }
  Advance(2);
  EXPECT_EQ(b.busyCount(), 0);
  for (const auto& p : b.pool()) EXPECT_FALSE(p.coinObject->activeSelf());
}

// A burst while coins still fly takes only free slots; with every slot busy it launches none.
TEST_F(CoinFlightTest, BurstsShareThePoolAndAFullPoolLaunchesNothing) {
  Build();
  Coin_Beizer& b = burst();
  b.Min_Dest_Duration = b.Max_Dest_Duration = 60;  // nothing lands during the test
  for (int k = 1; k <= 5; ++k) {
    b.Respwan();
    Frames(21);
    EXPECT_EQ(b.launchedInRun(), 10);
    EXPECT_EQ(b.busyCount(), 10 * k);
  }
  b.Respwan();
  EXPECT_FALSE(b.isSpawning());
  EXPECT_EQ(b.launchedInRun(), 0);
  EXPECT_EQ(b.busyCount(), 50);
}

// The scooper takes a coin once: one more coin for the level, one sparkle, one haptic tap.
TEST_F(CoinFlightTest, ACoinCountsOnceForTheCollector) {
  Build();
  Advance(1.5);
  Coin_Earn_Manager::instance->Reset();
  GameObject* placed = scene().Find("Level/Coins/0");
  ASSERT_NE(placed, nullptr);
  coin* c = placed->GetComponent<coin>();
  ASSERT_NE(c, nullptr);
  // It turns slowly while it waits, its glint flashing up now and then.
  Transform* spin = placed->transform().Find("Spin");
  ASSERT_NE(spin, nullptr);
  const float turned = spin->localEulerAngles().y;
  float glint = 0;
  for (int i = 0; i < 40; ++i, Frames(3)) glint = std::max(glint, spin->Find("Glint")->localScale().x);
  EXPECT_NE(spin->localEulerAngles().y, turned);
  EXPECT_GT(glint, 0.5f);
  GameObject& scooper = scene().CreateObject("Scooper");
  GameObject& cube = scene().CreateObject("Cube");
  c->OnTriggerEnter(cube);
  EXPECT_EQ(Coin_Earn_Manager::instance->amount, 0);
  scooper.tag = "Collector";
  c->OnTriggerEnter(scooper);
  c->OnTriggerEnter(scooper);
  EXPECT_EQ(Coin_Earn_Manager::instance->amount, 1);
  EXPECT_TRUE(c->isTaken);
  EXPECT_FALSE(placed->activeSelf());
  const auto& played = dynamic_cast<const RecordingHaptics&>(*Haptics::service()).played;
  EXPECT_EQ(std::count(played.begin(), played.end(), HapticKind::MediumImpact), 1);
  // One coin flies from where it was taken into the counter, which punches as it lands.
  Coin_Beizer& b = burst();
  ASSERT_EQ(b.busyCount(), 1);
  const Vector3 from = Camera::main()->WorldToScreenPoint(placed->transform().position());
  const auto flying = std::find_if(b.pool().begin(), b.pool().end(), [](const auto& p) { return !p.isAvail; });
  EXPECT_NEAR(flying->coinObject->GetComponent<RectTransform>()->ScreenPosition().x, from.x, 1);
  EXPECT_NEAR(flying->coinObject->GetComponent<RectTransform>()->ScreenPosition().y, from.y, 1);
  Advance(0.72);
  EXPECT_EQ(b.busyCount(), 0);
  EXPECT_GT(b.DestinationObj->transform().localScale().x, 1.05f);
  GameObject* sparkle = scene().Find("CoinPickup");
  ASSERT_NE(sparkle, nullptr);
  EXPECT_TRUE(sparkle->activeSelf());
  Advance(1.1);  // the sparkle removes itself
  EXPECT_EQ(scene().Find("CoinPickup"), nullptr);
}

// Objects present at start-up keep their AutoDestruct idle; copies made later remove themselves.
TEST_F(CoinFlightTest, AutoDestructLeavesStartUpObjectsAlone) {
  scene().BeginLoad();
  scene().CreateObject("Early").AddComponent<AutoDestruct>().DestroyTime = 0.5f;
  scene().EndLoad();
  Advance(3);
  EXPECT_NE(scene().Find("Early"), nullptr);
  scene().CreateObject("Late").AddComponent<AutoDestruct>().DestroyTime = 0.5f;
  Advance(0.4);
  EXPECT_NE(scene().Find("Late"), nullptr);
  Advance(0.2);
  EXPECT_EQ(scene().Find("Late"), nullptr);
}
}  // namespace
