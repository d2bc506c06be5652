#pragma once
// A tween sequence: tweens, intervals and callbacks laid out on one timeline that plays as a
// single tween (its own ease is linear unless set; loops, delay, callbacks and control as for
// any tween). Tweens added here belong to the sequence from then on: control them through the
// sequence. Lay a sequence out before it starts; it cannot change once it has.
//
//   TweenSequence s = TweenSequence::Create();
//   s.Append(Tween::LocalRotate(hand, {0, 0, 24}, 0.5f))
//       .Append(Tween::Scale(ring, 1, 0.7f)).Join(fadeRing).AppendInterval(0.5f)
//       .AppendCallback([this] { Next(); });
#include <functional>

#include "platform/animation/Tween.h"

class TweenSequence : public Tween {
 public:
  TweenSequence() = default;
  static TweenSequence Create();

  // At the end of the timeline.
  TweenSequence& Append(Tween tween);
  // At the start of the item added last.
  TweenSequence& Join(Tween tween);
  // At `seconds` from the start of the timeline.
  TweenSequence& Insert(float seconds, Tween tween);
  // Shifts everything later by `seconds`.
  TweenSequence& PrependInterval(float seconds);
  TweenSequence& AppendInterval(float seconds);
  TweenSequence& AppendCallback(std::function<void()> call);
  TweenSequence& InsertCallback(float seconds, std::function<void()> call);
  TweenSequence& JoinCallback(std::function<void()> call);

 private:
  TweenSequence(uint32_t s, uint32_t g) : Tween(s, g) {}
};
