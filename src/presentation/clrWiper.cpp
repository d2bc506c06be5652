/*
 * Enabling a model copies its two ramps into the shared active slots and then raises onActivate,
 * so the model enabled last decides which ramps are active. The rest turns ramps into plain lists
 * for inspection: the active pair through class-wide readers, a model's own pair through
 * DescribeForDriver.
 */
#include "presentation/clrWiper.h"

#include "platform/core/FieldRegistry.h"

void clrWiper::Awake() {
  // Class-wide values belong to no instance; every model re-adds the same readers.
  FieldRegistry::Add(
      "clrWiper.activeLeftGradient", 0, [] { return Describe(activeLeftGradient); }, nullptr);
  FieldRegistry::Add(
      "clrWiper.activeRightGradient", 0, [] { return Describe(activeRightGradient); }, nullptr);
  FieldRegistry::Add(
      "clrWiper.onActivate", 0, [] { return FieldValue(static_cast<int64_t>(onActivate->listenerCount())); }, nullptr);
}

void clrWiper::OnEnable() {
  activeLeftGradient = leftTrailGradient;
  activeRightGradient = rightTrailGradient;
  // Raised after both ramps are stored; a listener reading them in its handler would otherwise get
  // the previous model's colours.
  onActivate->Invoke();
}

void clrWiper::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  out["clrWiper.leftTrailGradient"] = Describe(leftTrailGradient);
  out["clrWiper.rightTrailGradient"] = Describe(rightTrailGradient);
}

FieldValue clrWiper::Describe(const Gradient& gradient) {
  FieldValue::List keys;
  for (const Gradient::ColorKey& key : gradient.colorKeys) {
    // Evaluating the ramp, instead of copying the key's colour, brings in the alpha at that time.
    // A ramp without colour keys gives an empty list.
    const Color c = gradient.Evaluate(key.time);
    keys.push_back(FieldValue::List{FieldValue(static_cast<double>(key.time)), FieldValue(static_cast<double>(c.r)),
                                    FieldValue(static_cast<double>(c.g)), FieldValue(static_cast<double>(c.b)),
                                    FieldValue(static_cast<double>(c.a))});
  }
  return FieldValue(std::move(keys));
}
