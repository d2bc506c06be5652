/*
 * Keeps at most one sweep going: OnEnable stops the previous sequence before starting another, and
 * OnDisable also kills the slide in progress.
 */
#include "presentation/glowTween.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

void glowTween::OnEnable() {
  canAnimate = true;
  StopSequence(sweep);
  sweep = StartSequence(*this, Sweep());
}

void glowTween::OnDisable() {
  canAnimate = false;
  StopSequence(sweep);
  move.Kill();
}

void glowTween::StartInstant() {
  isInstant = true;
  move.Kill();
  // While disabled only the flag is kept, and the next enable starts without a pause.
  if (isActiveAndEnabled()) OnEnable();
}

Sequence glowTween::Sweep() {
  while (canAnimate && childGlow) {
    Transform& t = childGlow->transform();
    Vector3 p = t.localPosition();
    t.SetLocalPosition({-offset, p.y, p.z});
    if (!isInstant) co_await Wait(Random::Range(minDelay, maxDelay));
    // Cleared after one use, so the next pass pauses again.
    isInstant = false;
    move = Tween::LocalMoveX(t, offset, speed).SetEase(Ease::Linear);
    co_await WaitForCompletion(move);
  }
}
