/*
 * Copies an animator with its own clones of the behaviours, so two animators never share one, and
 * answers parameter reads without adding missing names to the map.
 */
#include "platform/animation/Animator.h"

Animator::Animator(const Animator& other) : Component(other), integers(other.integers) {
  for (const auto& b : other.behaviours) behaviours.push_back(b->Clone());
}

int32_t Animator::GetInteger(const std::string& name) const {
  const auto it = integers.find(name);
  return it == integers.end() ? 0 : it->second;
}

void Animator::EnterStateMachine(int stateMachinePathHash) {
  for (const auto& b : behaviours) b->OnStateMachineEnter(*this, stateMachinePathHash);
}

void Animator::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  for (const auto& [name, value] : integers) out["Animator." + name] = FieldValue(static_cast<int64_t>(value));
}
