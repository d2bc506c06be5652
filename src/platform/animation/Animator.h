#pragma once
// An animation state machine as the game sees it: named integer parameters that its
// transitions read, and behaviours attached to the machine that hear when it is entered.
//
//   auto& animator = character.AddComponent<Animator>();
//   animator.AddBehaviour<idle_SMachine>();
//   animator.EnterStateMachine();          // every behaviour's OnStateMachineEnter runs
//   int variant = animator.GetInteger("idleRandom");
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

class Animator;

// A behaviour attached to an animator's state machine.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual std::unique_ptr<StateMachineBehaviour> Clone() const = 0;
  // The machine was entered (`stateMachinePathHash` names it; 0 for the root).
  virtual void OnStateMachineEnter(Animator& /*animator*/, int /*stateMachinePathHash*/) {}
};

class Animator : public Component {
 public:
  Animator() = default;
  Animator(const Animator& other);

  void SetInteger(const std::string& name, int32_t value) { integers[name] = value; }
  // 0 for a parameter never set.
  int32_t GetInteger(const std::string& name) const;

  template <class B>
  B& AddBehaviour() {
    auto made = std::make_unique<B>();
    B& b = *made;
    behaviours.push_back(std::move(made));
    return b;
  }
  // Enters the state machine: every behaviour hears it, in the order they were added.
  void EnterStateMachine(int stateMachinePathHash = 0);

  std::unique_ptr<Component> Clone() const override { return std::make_unique<Animator>(*this); }
  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;

 private:
  std::map<std::string, int32_t> integers;
  std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
};
