#pragma once
// Sits on each scooper model and supplies its two trail colour ramps. When its model is shown
// it makes them the active ones and tells the trails (TrailWiper) to take them.
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/StateField.h"
#include "platform/render/Gradient.h"
#include "presentation/PresentationState.h"

class clrWiper : public Component {
 public:
  Gradient leftTrailGradient;
  Gradient rightTrailGradient;

  // The ramps of the model shown last.
  static constexpr StateField<&PresentationState::activeLeftGradient> activeLeftGradient{};
  static constexpr StateField<&PresentationState::activeRightGradient> activeRightGradient{};
  static constexpr StateField<&PresentationState::onActivate> onActivate{};

  void Awake() override;
  void OnEnable() override;
  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;

  // A ramp as the QA driver shows it: its colour keys, each [time, r, g, b, a] with the alpha
  // the ramp has at that time.
  static FieldValue Describe(const Gradient& gradient);
};
