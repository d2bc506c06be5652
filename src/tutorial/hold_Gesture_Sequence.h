#pragma once
// The looping hand animation of a tutorial gesture: a tap, a hold or a tap in place. The loop
// is laid out again each time it ends, runs on unscaled time (a paused game still shows it)
// and is rewound to its start when the component is switched off. Every duration is
// multiplied by `sequenceSpeed`, so 2 plays the gesture at half speed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/TweenSequence.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"

class GameObject;
class Image;

class hold_Gesture_Sequence : public CloneableComponent<hold_Gesture_Sequence> {
 public:
#define HOLD_GESTURE_SEQUENCE_GESTURETYPE_MEMBERS(X) X(TAP) X(HOLD) X(TAP_FIXED)
  BRIMFOLD_CLASS_ENUM(GESTURETYPE, int32_t, HOLD_GESTURE_SEQUENCE_GESTURETYPE_MEMBERS, GestureTypeNames)

  GESTURETYPE type = GESTURETYPE::TAP;
  GameObject* handObject = nullptr;
  GameObject* ringObject = nullptr;  // the ring around the finger
  Image* ringImage = nullptr;
  GameObject* spr1 = nullptr;  // the two hand pictures of the tap in place
  GameObject* spr2 = nullptr;
  float sequenceSpeed = 1;
  TweenSequence mySequence;

  void OnEnable() override { Make_Sequence(); }
  void OnDisable() override { mySequence.Rewind(); }
  void OnDestroy() override { mySequence.Kill(); }

  // Lays out one loop of the gesture and plays it; the next loop follows when it completes.
  void Make_Sequence();

  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;

 private:
  void AppendTap(float v);
  void AppendHold(float v);
  void AppendTapFixed(float v);
  // After `wait` the hand tilts onto its fingertip, then the ring grows from nothing over
  // `grow` while it fades in over `fadeIn`.
  void AppendPress(float wait, float grow, float fadeIn, float v);
  // The ring's last step: `endScale` over `seconds`, fading out while the hand turns back.
  void AppendRelease(float endScale, float seconds, float v);
};
