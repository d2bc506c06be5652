/*
 * A zero delay raises the event inside OnEnable itself, without going through InvokeAfter.
 */
#include "ui/Kel_OnEnable.h"

#include "platform/animation/Sequence.h"

void Kel_OnEnable::OnEnable() {
  if (actionDealy == 0) {
    c_OnEnable.Invoke();
    return;
  }
  InvokeAfter(*this, actionDealy, [this] { c_OnEnable.Invoke(); });
}

void Kel_OnEnable::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  out["Kel_OnEnable.actionDealy"] = FieldValue(static_cast<double>(actionDealy));
}
