#pragma once
// How a screen comes in or goes out: any mix of a fade of its opacity group, a scale of its
// content and a slide of its content, over one duration with one ease. A show animation
// starts from the values given and ends on the screen's resting look; a hide animation starts
// from the resting look and ends on them.
//
//   show: {"duration": 0.3, "scale": 0, "overshoot": 0.05, "fade": 0}   // pops open, 0 → 1.05 → 1
//   hide: {"duration": 0.18, "ease": "InQuad", "scale": 0.7, "fade": 0}
//   show: {"duration": 0.25, "slide": [0, -300]}                         // rises from 300 units below
#include <functional>
#include <optional>

#include "platform/animation/Easing.h"
#include "platform/animation/Tween.h"
#include "platform/math/Vector3.h"

class DataNode;
class OpacityGroup;
class Transform;

struct UiAnimation {
  // The look a screen has when fully shown.
  struct Rest {
    Vector3 scale{1, 1, 1};
    Vector3 position{};  // local position of the content
  };

  float duration = 0.25f;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  std::optional<float> fade;     // alpha at the far end
  std::optional<float> scale;    // content scale at the far end (times the resting scale)
  float overshoot = 0;           // a show's scale passes 1 + overshoot before settling
  std::optional<Vector2> slide;  // content offset at the far end, canvas units
  bool unscaled = true;          // menus move while the game's time is scaled or stopped

  bool empty() const { return !fade && !scale && !slide; }
  // Puts the screen at the far end of this animation at once (the first look of a show).
  void ApplyFarEnd(OpacityGroup& group, Transform& content, const Rest& rest) const;
  // Plays in (`showing`) or out; `done` runs when it ends, also when nothing animates
  // (then on the next frame). Returns the timeline.
  Tween Play(OpacityGroup& group, Transform& content, const Rest& rest, bool showing, std::function<void()> done) const;

  // From scene data; throws DataError naming the file and field of a bad value.
  static UiAnimation FromData(const DataNode& node);
};
