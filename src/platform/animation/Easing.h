#pragma once
// Easing curves of the tween engine: each maps a tween's normalised time (0..1) to its
// normalised progress. Every curve returns exactly 0 at 0 and 1 at 1; back and elastic
// curves overshoot in between.
#include <cstdint>
#include <string>

enum class Ease : uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

class Easing {
 public:
  // Ease of a tween that was not given one.
  static constexpr Ease kDefaultTweenEase = Ease::OutQuad;
  // Ease of a tween sequence's own timeline.
  static constexpr Ease kDefaultSequenceEase = Ease::Linear;

  // Progress at normalised time t; t outside 0..1 is clamped.
  static float Evaluate(Ease ease, float t);
  // The curve named like its enumerator ("OutBack"), for scene data; false for no curve.
  static bool FromName(const std::string& name, Ease& out);
};
