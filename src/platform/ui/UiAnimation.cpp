/*
 * Builds the timeline that brings a screen in or out, and reads its settings from scene data. The
 * far end is the look away from rest: a show jumps there first and tweens to the resting look, a
 * hide tweens from the current look to the far end. Fade, scale and slide start together at time 0
 * of one sequence, so they run side by side.
 */
#include "platform/ui/UiAnimation.h"

#include "platform/animation/TweenSequence.h"
#include "platform/core/DataNode.h"
#include "platform/core/Transform.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UiSceneData.h"
#include "platform/ui/UiTween.h"

namespace {
// The two stages of a pop: most of the time to reach the overshoot, the rest to settle.
constexpr float kPopRise = 0.65f;
}  // namespace

void UiAnimation::ApplyFarEnd(OpacityGroup& group, Transform& content, const Rest& rest) const {
  if (fade) group.alpha = *fade;
  if (scale) content.SetLocalScale(rest.scale * *scale);
  if (slide) content.SetLocalPosition(rest.position + Vector3{slide->x, slide->y, 0});
}

Tween UiAnimation::Play(OpacityGroup& group, Transform& content, const Rest& rest, bool showing,
                        std::function<void()> done) const {
  TweenSequence s = TweenSequence::Create();
  s.SetTarget(group);
  // Applied before the delay starts, so the screen does not sit in its resting look while waiting.
  if (showing) ApplyFarEnd(group, content, rest);
  if (fade) s.Insert(0, UiTween::Fade(group, showing ? 1 : *fade, duration).SetEase(ease));
  if (scale) {
    const Vector3 end = showing ? rest.scale : rest.scale * *scale;
    if (showing && overshoot > 0) {
      // With duration 0.3 and overshoot 0.05, the scale reaches 1.05 times rest at 0.195 s and
      // settles over the remaining 0.105 s.
      s.Insert(0, Tween::Scale(content, rest.scale * (1 + overshoot), duration * kPopRise).SetEase(Ease::OutQuad));
      s.Insert(duration * kPopRise, Tween::Scale(content, end, duration * (1 - kPopRise)).SetEase(Ease::InOutSine));
    } else {
      s.Insert(0, Tween::Scale(content, end, duration).SetEase(ease));
    }
  }
  if (slide) {
    const Vector3 end = showing ? rest.position : rest.position + Vector3{slide->x, slide->y, 0};
    s.Insert(0, Tween::LocalMove(content, end, duration).SetEase(ease));
  }
  // Keeps the timeline as long as the animation even when it has nothing to move.
  if (empty()) s.AppendInterval(0);
  s.SetDelay(delay).SetUpdate(unscaled);
  if (done) s.OnComplete(std::move(done));
  return s;
}

UiAnimation UiAnimation::FromData(const DataNode& node) {
  UiAnimation a;
  a.duration = static_cast<float>(node.NumberOr("duration", a.duration));
  a.delay = static_cast<float>(node.NumberOr("delay", a.delay));
  if (a.duration < 0 || a.delay < 0) throw DataError(node.Describe() + ": duration and delay must not be negative");
  if (node.Has("ease")) a.ease = UiSceneData::ReadEase(node["ease"]);
  // A missing fade, scale or slide leaves its optional unset and that property untouched, while a
  // written 0 is a real far-end value.
  if (node.Has("fade")) a.fade = node["fade"].AsFloat();
  if (node.Has("scale")) a.scale = node["scale"].AsFloat();
  if (node.Has("slide")) a.slide = node["slide"].AsVector2();
  a.overshoot = static_cast<float>(node.NumberOr("overshoot", 0));
  a.unscaled = node.BoolOr("unscaled", true);
  return a;
}
