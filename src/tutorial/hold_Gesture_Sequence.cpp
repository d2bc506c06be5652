/*
 * Builds each gesture as one TweenSequence and repeats it by building it again on completion, so a
 * changed type or sequenceSpeed takes effect with the next loop. Make_Sequence kills the previous
 * run, checks the parts its type needs and lets one Append method fill mySequence. Tap and hold
 * share the press and release steps with different timings, while the tap in place swaps two
 * pictures.
 */
#include "tutorial/hold_Gesture_Sequence.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTween.h"
#include "ui/KelGlobal.h"

namespace {
constexpr Vector3 kHandPressed{0, 0, 24};  // the hand tilts onto its fingertip
constexpr Vector3 kHandUpright{0, 0, 0};
}  // namespace

void hold_Gesture_Sequence::Make_Sequence() {
  mySequence.Kill();
  // A gesture missing one of its pictures shows nothing rather than an empty loop that
  // would be laid out again every frame.
  const bool tapParts = handObject && ringObject && ringImage;
  // The Append methods dereference these parts unchecked, so this test must cover whatever they
  // use: TAP_FIXED needs both pictures and the ring object, the other types the hand, the ring and
  // its image.
  if (type == GESTURETYPE::TAP_FIXED ? !(spr1 && spr2 && ringObject) : !tapParts) return;
  mySequence = TweenSequence::Create();
  const float v = sequenceSpeed;
  if (type == GESTURETYPE::TAP)
    AppendTap(v);
  else if (type == GESTURETYPE::HOLD)
    AppendHold(v);
  else
    AppendTapFixed(v);
  mySequence.SetUpdate(true);
  mySequence.SetTarget(*this);
  mySequence.OnComplete([this] { Make_Sequence(); });
}

void hold_Gesture_Sequence::AppendTap(float v) {
  AppendPress(0.9f * v, 0.02f * v, 0.02f * v, v);
  // The ring already stands at scale 1, so this barely visible growth serves as a pause of 0.5 * v
  // before the release.
  mySequence.Append(Tween::Scale(ringObject->transform(), 1.001f, 0.5f * v));
  AppendRelease(1, 0.7f * v, v);
}

void hold_Gesture_Sequence::AppendHold(float v) {
  // With v = 1 a loop lasts 1.3 + 0.5 + 0.7 + 1.8 + 0.7 = 5 seconds.
  AppendPress(1.3f * v, 0.7f * v, 0.5f * v, v);
  mySequence.AppendInterval(1.8f * v);
  AppendRelease(4, 0.7f * v, v);
}

void hold_Gesture_Sequence::AppendPress(float wait, float grow, float fadeIn, float v) {
  mySequence.AppendInterval(wait);
  mySequence.Append(Tween::LocalRotate(handObject->transform(), kHandPressed, 0.5f * v));
  Tween ring = Tween::Scale(ringObject->transform(), 1, grow);
  // Without the explicit start, a ring already at scale 1 would show no growth.
  ring.SetFrom(0.0f);
  mySequence.Append(ring).Join(UiTween::Fade(*ringImage, 1, fadeIn));
}

void hold_Gesture_Sequence::AppendRelease(float endScale, float seconds, float v) {
  Transform& ring = ringObject->transform();
  mySequence.Append(Tween::Scale(ring, endScale, seconds))
      .Join(UiTween::Fade(*ringImage, 0, seconds))
      .Join(Tween::LocalRotate(handObject->transform(), kHandUpright, 0.5f * v));
  // The ring is looked up by handle because it may be gone by the time this step runs.
  mySequence.AppendCallback([ring = ringObject->handle(), this] {
    if (GameObject* live = scene().Get(ring)) live->transform().SetLocalScale({0, 0, 0});
  });
}

void hold_Gesture_Sequence::AppendTapFixed(float v) {
  // The pulse is relative to the scale it finds, so both pictures start from 1; it then goes to
  // 1.15 and back.
  spr1->transform().SetLocalScale({1, 1, 1});
  spr2->transform().SetLocalScale({1, 1, 1});
  KelGlobal::CustomActive(spr1, true);
  KelGlobal::CustomActive(spr2, false);
  // The press keeps its pace on screen whatever the game's time scale; a paused game
  // (scale 0) plays it at its own pace rather than never.
  const float scale = Time::timeScale;
  const float press = scale > 0 ? v / scale : v;
  Tween pulse = Tween::Scale(spr1->transform(), 0.15f, press);
  pulse.SetRelative().SetEase(Ease::OutSine).SetLoops(2, LoopType::Yoyo);
  mySequence.Append(pulse);
  mySequence.AppendCallback([this, one = spr1->handle(), two = spr2->handle()] {
    KelGlobal::CustomActive(scene().Get(one), false);
    KelGlobal::CustomActive(scene().Get(two), true);
  });
  // The loop ends with this step, so its fixed 0.3 seconds are also how long spr2 stays up before
  // the next loop brings spr1 back.
  mySequence.Append(Tween::Scale(ringObject->transform(), 0.01f, 0.3f));
}

void hold_Gesture_Sequence::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  out["hold_Gesture_Sequence.type"] = FieldValue(GestureTypeNames()[static_cast<size_t>(type)]);
  out["hold_Gesture_Sequence.sequenceSpeed"] = FieldValue(static_cast<double>(sequenceSpeed));
  out["hold_Gesture_Sequence.mySequence"] = FieldValue(mySequence.IsPlaying());
}
