#pragma once
// A shine that sweeps across a button or a badge over and over: the glow child jumps to
// -offset, waits a random pause, and slides to +offset in `speed` seconds, easing in and out.
// A glow that draws (a soft band of light) fades in towards the middle of its way and out
// again at the end, so it never shows a hard start or stop. It sweeps while the component is
// enabled; StartInstant sweeps once at once, without the pause.
#include "platform/animation/Sequence.h"
#include "platform/animation/Tween.h"
#include "platform/core/Component.h"

class glowTween : public Component {
 public:
  GameObject* childGlow = nullptr;
  float offset = 300;
  float speed = 0.6f;
  float minDelay = 1.2f, maxDelay = 2.4f;
  bool canAnimate = false;
  bool isInstant = false;

  void OnEnable() override;
  void OnDisable() override;
  void StartInstant();

 private:
  Sequence Sweep();

  SequenceHandle sweep;
  Tween move;
  Tween fade;
  float peakAlpha = -1;  // the glow's own alpha, read when it first sweeps
  void SetGlowAlpha(float share);
};
