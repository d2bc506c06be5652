/*
 * Drives widget tweens by advancing the fixture's clock, checking values midway, at the end and
 * after the widget is destroyed.
 */
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UiTween.h"
#include "support/HeadlessFixture.h"

namespace {
class UiTweenTest : public HeadlessFixture {};
}  // namespace

TEST_F(UiTweenTest, WidgetShortcutsReachTheirEndAndDieWithTheWidget) {
  GameObject& panel = scene().CreateObject("Panel");
  auto& group = panel.AddComponent<OpacityGroup>();
  auto& image = panel.AddComponent<Image>();
  image.fillAmount = 0;
  UiTween::Fade(group, 0, 0.5f).SetEase(Ease::Linear);
  UiTween::FillAmount(image, 0.75f, 0.5f);
  UiTween::ColorTo(image, Color(1, 0, 0, 1), 0.5f);
  Advance(0.25);
  EXPECT_NEAR(group.alpha, 0.5f, 0.05f);
  // 0.25 + 0.3 = 0.55 s passes the 0.5 s duration, so values must stop exactly at their targets.
  Advance(0.3);
  EXPECT_FLOAT_EQ(group.alpha, 0);
  EXPECT_FLOAT_EQ(image.fillAmount, 0.75f);
  EXPECT_EQ(image.color, Color(1, 0, 0, 1));

  // Lasts 1 s, so at 0.2 s only the destruction can have ended it.
  Tween fade = UiTween::Fade(image, 0, 1);
  Advance(0.1);
  scene().Destroy(panel);
  Advance(0.1);
  EXPECT_FALSE(fade.IsActive()) << "a tween of a destroyed widget is killed";
}
