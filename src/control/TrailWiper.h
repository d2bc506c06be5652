#pragma once
// Drives the scooper's edge trails. Each trail hangs back behind an anchor that moves rigidly
// with the scooper, so its line is drawn with a soft lag. Whenever the scooper is reset or
// another model is shown, the trails are cleared, put back on their anchors, recoloured with
// the shown model's ramps (trail 0, the left one, the left ramp; every other trail the right
// one) and switched on again after a short pause.
#include <vector>

#include "platform/animation/Sequence.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class TrailRenderer;
class Transform;

class TrailWiper : public Component {
 public:
  Transform* worldParent = nullptr;    // the trails live here, outside the scooper
  std::vector<TrailRenderer*> trails;  // in a fixed order; 0 is the left one
  std::vector<Transform*> anchors;     // one per trail, built when created
  float followSpeed = 1;               // rate at which a trail closes on its anchor, per second

  static constexpr float kResetPause = 0.25f;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Restarts the reset sequence (a running one is stopped first).
  void OnWiperReset();
  // Switch emission on or off on every trail at once (the game itself does not call them).
  void StartEmit();
  void StopEmit();

 private:
  void BuildAnchors();
  void SetEmitting(bool on);
  Sequence ResetTrails();

  SequenceHandle resetSequence;
  Event<>::Subscription wiperReset, modelShown;
};
