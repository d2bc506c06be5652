#pragma once
// Kel_Tranform's two lists applied from a scene tween animation's callbacks instead of on
// show and hide: OnEnable_Custom puts the enable values, OnDisable_Custom the disable values.
#include <vector>

#include "platform/core/Component.h"
#include "ui/Kel_Tranform.h"

class TweenAnimation;

class Kel_Tween_Extended : public Component {
 public:
  std::vector<Kel_Tranform::TRANFORM_POSITION_CLASS> position_Objects;
  std::vector<Kel_Tranform::TRANFORM_SCALE_CLASS> scale_Objects;
  TweenAnimation* tweenAnimation = nullptr;

  void OnEnable_Custom();
  void OnDisable_Custom();
  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;
};
