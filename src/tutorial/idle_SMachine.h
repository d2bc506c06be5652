#pragma once
// Picks one of the idle variants each time its animation state machine is entered: the
// animator's "idleRandom" parameter becomes a random number from 0 to 6.
#include <memory>

#include "platform/animation/Animator.h"

class idle_SMachine : public StateMachineBehaviour {
 public:
  static constexpr int kVariants = 7;

  std::unique_ptr<StateMachineBehaviour> Clone() const override { return std::make_unique<idle_SMachine>(*this); }
  void OnStateMachineEnter(Animator& animator, int stateMachinePathHash) override;
};
