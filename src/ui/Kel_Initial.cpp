/*
 * Stage runs once from Awake and calls Place on both lists before and after a wait for the end of
 * the frame. Place does the work for either phase, its flags choosing the pose and the visibility.
 */
#include "ui/Kel_Initial.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

void Kel_Initial::Awake() { StartSequence(*this, Stage()); }

Sequence Kel_Initial::Stage() {
  Place(DISABLED, false, true);
  Place(ENABLED, false, false);
  co_await EndOfFrame();
  Place(DISABLED, true, false);
  Place(ENABLED, true, true);
  // Set before the event, so a listener that asks for the state already sees it complete.
  done = true;
  c_OnComplete.Invoke();
}

void Kel_Initial::Place(const std::vector<Entry>& entries, bool final, bool active) {
  for (const Entry& e : entries) {
    GameObject* o = scene().Get(e.targetObj);
    if (!o) continue;
    // The pose is set before SetActive, so an object that wakes here is already in its place.
    o->transform().SetLocalPosition(final ? e.finalPos : e.startPos);
    o->transform().SetLocalScale(final ? e.endScale : e.startScale);
    o->SetActive(active);
  }
}

void Kel_Initial::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  out["Kel_Initial.DISABLED"] = FieldValue(static_cast<int64_t>(DISABLED.size()));
  out["Kel_Initial.ENABLED"] = FieldValue(static_cast<int64_t>(ENABLED.size()));
  out["Kel_Initial.complete"] = FieldValue(done);
}
