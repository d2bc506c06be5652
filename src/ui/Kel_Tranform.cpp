/*
 * Puts listed objects into their enable or disable pose, positions first and then scales. Apply
 * works on the scene and lists it is handed and reads none of the component's own fields.
 */
#include "ui/Kel_Tranform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

void Kel_Tranform::Apply(Scene& scene, const std::vector<TRANFORM_POSITION_CLASS>& positions,
                         const std::vector<TRANFORM_SCALE_CLASS>& scales, bool enabling) {
  for (const TRANFORM_POSITION_CLASS& p : positions) {
    // Each entry opts in per direction: with only isEnabledPosition set, the object is moved on
    // enabling and left where it is on disabling.
    if (!(enabling ? p.isEnabledPosition : p.isDisablePosition)) continue;
    if (GameObject* o = scene.Get(p.targetTranform))
      o->transform().SetLocalPosition(enabling ? p.onEnablePosition : p.OnDisablePosition);
  }
  for (const TRANFORM_SCALE_CLASS& s : scales) {
    if (!(enabling ? s.isEnabledScale : s.isDisableScale)) continue;
    if (GameObject* o = scene.Get(s.targetTranform))
      o->transform().SetLocalScale(enabling ? s.onEnableScale : s.OnDisableScale);
  }
}

void Kel_Tranform::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  out["Kel_Tranform.position_Objects"] = FieldValue(static_cast<int64_t>(position_Objects.size()));
  out["Kel_Tranform.scale_Objects"] = FieldValue(static_cast<int64_t>(scale_Objects.size()));
}
