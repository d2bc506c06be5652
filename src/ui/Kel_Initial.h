#pragma once
// Stages objects into their final look at start-up: when created, every entry is put at its
// start position and scale — DISABLED entries shown, ENABLED entries hidden — and at the end
// of that frame each DISABLED entry is hidden and each ENABLED one shown, both at their final
// position and scale; then c_OnComplete is raised. Objects that are built shown and must
// start hidden (or the other way round) thus wake up once, in a known place.
#include <vector>

#include "platform/animation/Sequence.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectHandle.h"
#include "platform/math/Vector3.h"
#include "platform/ui/SceneActions.h"

class Kel_Initial : public Component {
 public:
  struct Entry {
    ObjectHandle targetObj;
    Vector3 startPos;
    Vector3 finalPos;
    Vector3 startScale{1, 1, 1};
    Vector3 endScale{1, 1, 1};
  };

  std::vector<Entry> DISABLED;
  std::vector<Entry> ENABLED;
  SceneEvent c_OnComplete;

  void Awake() override;
  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;

 private:
  Sequence Stage();
  void Place(const std::vector<Entry>& entries, bool final, bool active);
  bool done = false;
};
