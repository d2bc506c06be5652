/*
 * A looping sequence drives the shine: each round resets the glow, waits, then runs a slide and a
 * fade side by side for the same time. Enabling restarts the loop; disabling stops it with both
 * tweens and hides the glow.
 */
#include "presentation/glowTween.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Graphic.h"

void glowTween::OnEnable() {
  canAnimate = true;
  StopSequence(sweep);
  sweep = StartSequence(*this, Sweep());
}

void glowTween::OnDisable() {
  canAnimate = false;
  StopSequence(sweep);
  move.Kill();
  fade.Kill();
  SetGlowAlpha(0);
}

void glowTween::SetGlowAlpha(float share) {
  auto* g = childGlow ? childGlow->GetComponent<Graphic>() : nullptr;
  if (!g) return;
  // Read once, before the first write, because later alphas are already scaled by a share; the
  // negative value marks it as unread.
  if (peakAlpha < 0) peakAlpha = g->color.a;
  g->color.a = peakAlpha * share;
}

void glowTween::StartInstant() {
  isInstant = true;
  move.Kill();
  // Restarting the sequence lets it meet isInstant and skip one wait. On a disabled component the
  // flag stays set until the next enable.
  if (isActiveAndEnabled()) OnEnable();
}

Sequence glowTween::Sweep() {
  while (canAnimate && childGlow) {
    Transform& t = childGlow->transform();
    Vector3 p = t.localPosition();
    t.SetLocalPosition({-offset, p.y, p.z});
    SetGlowAlpha(0);
    if (!isInstant) co_await Wait(Random::Range(minDelay, maxDelay));
    isInstant = false;
    move = Tween::LocalMoveX(t, offset, speed).SetEase(Ease::InOutSine);
    // The sine turns the even run from 0 to 1 into a rise and a fall: 0 at the start, full at v =
    // 0.5, 0 at the end.
    fade = Tween::Value(*this, 0, 1, speed, [this](float v) { SetGlowAlpha(std::sin(v * Mathf::PI)); })
               .SetEase(Ease::Linear);
    co_await WaitForCompletion(move);
    SetGlowAlpha(0);
  }
}
