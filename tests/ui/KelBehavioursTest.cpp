/*
 * Covers small behaviours that act when objects are shown, hidden or first staged: callbacks on
 * enabling and disabling, and positions and scales applied to other objects. The tests change an
 * object's active state or play a tween, then compare callback counts and transform values. Where
 * a delay is involved, they check just before and just after it ends.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/ui/TweenAnimation.h"
#include "support/HeadlessFixture.h"
#include "ui/Kel_Initial.h"
#include "ui/Kel_OnDisable.h"
#include "ui/Kel_OnEnable.h"
#include "ui/Kel_Tranform.h"
#include "ui/Kel_Tween_Extended.h"

namespace {
class KelBehavioursTest : public HeadlessFixture {};
}  // namespace

TEST_F(KelBehavioursTest, InitialStagesItsObjectsForOneFrameThenPutsThemInTheirFinalLook) {
  scene().BeginLoad();
  GameObject& hint = scene().CreateObject("Hint");
  GameObject& badge = scene().CreateObject("Badge");
  auto& k = scene().CreateObject("Stage").AddComponent<Kel_Initial>();
  // Each entry holds the object, its staged and final position, then its staged and final scale.
  // The list's name tells the final state: Hint is on while staged and off afterwards, Badge the
  // reverse.
  k.DISABLED = {{hint.handle(), {0, 1, 0}, {0, 5, 0}, {2, 2, 2}, {1, 1, 1}}};
  k.ENABLED = {{badge.handle(), {3, 0, 0}, {4, 0, 0}, {0, 0, 0}, {1, 1, 1}}};
  int done = 0;
  k.c_OnComplete.Add([&] { ++done; });
  scene().EndLoad();
  EXPECT_TRUE(hint.activeSelf());
  EXPECT_EQ(hint.transform().localPosition(), (Vector3{0, 1, 0}));
  EXPECT_FALSE(badge.activeSelf());
  EXPECT_EQ(done, 0);
  Frames(1);
  EXPECT_FALSE(hint.activeSelf());
  EXPECT_EQ(hint.transform().localPosition(), (Vector3{0, 5, 0}));
  EXPECT_TRUE(badge.activeSelf());
  EXPECT_EQ(badge.transform().localScale(), (Vector3{1, 1, 1}));
  Frames(3);
  EXPECT_EQ(done, 1);
}

TEST_F(KelBehavioursTest, OnEnableWaitsItsDelayUnlessHiddenAndOnDisableRaisesAtOnce) {
  GameObject& obj = scene().CreateObject("Panel");
  // Hidden before the components are added, so the first enabling they see is the SetActive(true)
  // below.
  obj.SetActive(false);
  auto& on = obj.AddComponent<Kel_OnEnable>();
  on.actionDealy = 0.5f;
  auto& off = obj.AddComponent<Kel_OnDisable>();
  int shown = 0, hidden = 0;
  on.c_OnEnable.Add([&] { ++shown; });
  off.c_OnDisable.Add([&] { ++hidden; });
  obj.SetActive(true);
  Advance(0.4);
  EXPECT_EQ(shown, 0);
  Advance(0.2);
  EXPECT_EQ(shown, 1);
  obj.SetActive(false);
  EXPECT_EQ(hidden, 1);
  // Hiding drops the pending delay: a full second later, twice the 0.5 s wait, the count is still
  // 1.
  obj.SetActive(true);
  obj.SetActive(false);
  Advance(1);
  EXPECT_EQ(shown, 1);
}

TEST_F(KelBehavioursTest, TransformValuesFollowShowingAndHidingOrTheTweenAnimationsCallbacks) {
  GameObject& target = scene().CreateObject("Target");
  auto& k = scene().CreateObject("Panel").AddComponent<Kel_Tranform>();
  // The two flags choose whether the value is applied on enabling and on disabling; the two
  // vectors are the values, in the same order.
  k.position_Objects = {{target.handle(), true, true, {1, 0, 0}, {-1, 0, 0}}};
  // With the enable flag false, the scale of 9 is never applied and the hidden scale stays after
  // the panel is shown again.
  k.scale_Objects = {{target.handle(), false, true, {9, 9, 9}, {0.5f, 0.5f, 0.5f}}};
  k.gameObject().SetActive(false);
  EXPECT_EQ(target.transform().localPosition(), (Vector3{-1, 0, 0}));
  EXPECT_EQ(target.transform().localScale(), (Vector3{0.5f, 0.5f, 0.5f}));
  k.gameObject().SetActive(true);
  EXPECT_EQ(target.transform().localPosition(), (Vector3{1, 0, 0}));
  EXPECT_EQ(target.transform().localScale(), (Vector3{0.5f, 0.5f, 0.5f}));  // no enable scale asked for

  GameObject& host = scene().CreateObject("Tweened");
  auto& anim = host.AddComponent<TweenAnimation>();
  anim.kind = TweenAnimation::Kind::Scale;
  anim.endValue = {2, 2, 2};
  anim.duration = 0.2f;
  auto& ext = host.AddComponent<Kel_Tween_Extended>();
  ext.tweenAnimation = &anim;
  ext.position_Objects = {{target.handle(), true, true, {3, 0, 0}, {4, 0, 0}}};
  // Here the tween's callbacks drive the component: playing forward applies the enable position,
  // and rewinding applies the disable one.
  anim.onPlay.Add([&] { ext.OnEnable_Custom(); });
  anim.onRewind.Add([&] { ext.OnDisable_Custom(); });
  anim.PlayForward();
  EXPECT_EQ(target.transform().localPosition(), (Vector3{3, 0, 0}));
  EXPECT_TRUE(Log::Contains("calling on custom"));
  Advance(0.3);
  anim.PlayBackwards();
  // 0.3 s is longer than the 0.2 s tween, so it runs all the way back, raises onRewind and leaves
  // the host at scale 1.
  Advance(0.3);
  EXPECT_EQ(target.transform().localPosition(), (Vector3{4, 0, 0}));
  EXPECT_EQ(host.transform().localScale(), (Vector3{1, 1, 1}));
}
