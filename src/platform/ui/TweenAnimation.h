#pragma once
// A tween set up in the scene rather than in code: what it animates on which object, to what
// end, how, and the scene events it raises. It is made once, on the first play, and kept, so
// it can be played forward and back again (a switch's knob, a pulsing hint). Start values are
// read when it first plays; `relative` ends are added to them.
//
//   {"type": "Scale", "end": [1.08, 1.08, 1], "duration": 0.6, "ease": "InOutSine",
//    "loops": -1, "loopType": "Yoyo", "autoPlay": true}
#include <string>
#include <vector>

#include "platform/animation/Tween.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/ObjectHandle.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/ui/SceneActions.h"

class TweenAnimation : public Component {
 public:
#define TWEENANIMATION_KIND_MEMBERS(X) X(LocalMove) X(Scale) X(Rotate) X(Fade) X(Color)
  BRIMFOLD_CLASS_ENUM(Kind, int, TWEENANIMATION_KIND_MEMBERS, KindNames)

  Kind kind = Kind::Scale;
  ObjectHandle target;        // empty: this object
  Vector3 endValue{1, 1, 1};  // LocalMove, Scale (local), Rotate (local Euler degrees)
  float endAlpha = 0;         // Fade: of the target's opacity group, else of its graphic
  Color endColor;             // Color: the target graphic's tint
  float duration = 0.3f;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1: without end
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  bool autoPlay = false;  // plays forward when the component starts
  bool unscaled = true;

  SceneEvent onPlay;      // every PlayForward and Restart
  SceneEvent onComplete;  // reached the end playing forward
  SceneEvent onRewind;    // reached the start playing backwards

  void PlayForward();
  void PlayBackwards();
  void Restart();
  void Rewind();
  bool isPlaying() const { return made.IsPlaying(); }
  bool isBackwards() const { return made.IsBackwards(); }
  Tween tween() const { return made; }

  void Start() override;
  void OnDestroy() override { made.Kill(); }
  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;

 private:
  Tween Make();
  Tween made;
};
