/*
 * Draws the duration once, in Awake; an object without a TweenAnimation is left alone.
 */
#include "presentation/tweenRandomize.h"

#include "platform/core/Random.h"
#include "platform/ui/TweenAnimation.h"

void tweenRandomize::Awake() {
  if (auto* animation = GetComponent<TweenAnimation>())
    animation->duration = Random::Range(duratoinRange.x, duratoinRange.y);
}
