/*
 * Hands both entry lists to the static Kel_Tranform::Apply, with true for the enable values and
 * false for the disable values, so the per-entry switches work just as they do there.
 */
#include "ui/Kel_Tween_Extended.h"

#include "platform/core/Log.h"

void Kel_Tween_Extended::OnEnable_Custom() {
  Log::Info("calling on custom");
  Kel_Tranform::Apply(scene(), position_Objects, scale_Objects, true);
}

void Kel_Tween_Extended::OnDisable_Custom() { Kel_Tranform::Apply(scene(), position_Objects, scale_Objects, false); }

void Kel_Tween_Extended::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  out["Kel_Tween_Extended.position_Objects"] = FieldValue(static_cast<int64_t>(position_Objects.size()));
  out["Kel_Tween_Extended.scale_Objects"] = FieldValue(static_cast<int64_t>(scale_Objects.size()));
}
