/*
 * Draws a fresh variant on each entry; kVariants itself is excluded.
 */
#include "tutorial/idle_SMachine.h"

#include "platform/core/Random.h"

void idle_SMachine::OnStateMachineEnter(Animator& animator, int /*stateMachinePathHash*/) {
  animator.SetInteger("idleRandom", Random::Range(0, kVariants));
}
