#pragma once
// Puts objects at set local positions and scales whenever this object is shown or hidden
// (a panel's parts back at their entrance marks). Each entry has its own switches for the
// two moments.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectHandle.h"
#include "platform/math/Vector3.h"

class Scene;

class Kel_Tranform : public Component {
 public:
  struct TRANFORM_POSITION_CLASS {
    ObjectHandle targetTranform;
    bool isEnabledPosition = false;
    bool isDisablePosition = false;
    Vector3 onEnablePosition;
    Vector3 OnDisablePosition;
  };
  struct TRANFORM_SCALE_CLASS {
    ObjectHandle targetTranform;
    bool isEnabledScale = false;
    bool isDisableScale = false;
    Vector3 onEnableScale{1, 1, 1};
    Vector3 OnDisableScale{1, 1, 1};
  };

  std::vector<TRANFORM_POSITION_CLASS> position_Objects;
  std::vector<TRANFORM_SCALE_CLASS> scale_Objects;

  void OnEnable() override { Apply(scene(), position_Objects, scale_Objects, true); }
  void OnDisable() override { Apply(scene(), position_Objects, scale_Objects, false); }
  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;

  // The enable (`enabling`) or disable values of every entry switched on for that moment.
  static void Apply(Scene& scene, const std::vector<TRANFORM_POSITION_CLASS>& positions,
                    const std::vector<TRANFORM_SCALE_CLASS>& scales, bool enabling);
};
