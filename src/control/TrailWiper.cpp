/*
 * Moves the trail objects out of the scooper at creation and leaves an anchor object in each one's
 * old place, toward which Update then eases the trail. Start, a scooper reset and a change of
 * model all lead to the same sequence, and a new request replaces a running one. trails and
 * anchors are matched by index.
 */
#include "control/TrailWiper.h"

#include <algorithm>

#include "control/WiperController.h"
#include "platform/core/FieldRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/TrailRenderer.h"
#include "presentation/clrWiper.h"

void TrailWiper::Awake() {
  BuildAnchors();
  EXPOSE(followSpeed);
  FieldRegistry::Add(
      "TrailWiper.trails", serial(),
      [this] {
        FieldValue::List out;
        for (const TrailRenderer* t : trails)
          if (t) out.push_back(FieldValue::List{FieldValue(t->emitting), FieldValue(int64_t{t->positionCount()})});
        return FieldValue(std::move(out));
      },
      nullptr);
}

void TrailWiper::BuildAnchors() {
  anchors.clear();
  for (TrailRenderer* trail : trails) {
    if (!trail) {
      // A missing trail still takes a slot, since Update and ResetTrails pair the two lists by
      // index.
      anchors.push_back(nullptr);
      continue;
    }
    Transform& t = trail->transform();
    GameObject& anchor = scene().CreateObject(trail->gameObject().name, t.parent());
    anchor.transform().SetLocalScale({1, 1, 1});
    anchor.transform().SetPosition(t.position());
    anchors.push_back(&anchor.transform());
    // Comes last because the anchor needs the trail's old parent, which this call replaces.
    t.SetParent(worldParent, true);
  }
}

void TrailWiper::Start() {
  if (WiperController* wiper = WiperController::instance)
    wiperReset = wiper->onWiperReset.Subscribe([this] { OnWiperReset(); });
  modelShown = clrWiper::onActivate->Subscribe([this] { OnWiperReset(); });
  OnWiperReset();
}

void TrailWiper::OnWiperReset() {
  StopSequence(resetSequence);
  resetSequence = StartSequence(*this, ResetTrails());
}

void TrailWiper::Update() {
  // Capped at 1 so a long frame lands on the anchor: at followSpeed 10, a 0.02 s frame closes 20%
  // of the gap and a 0.5 s frame all of it.
  const float step = std::clamp(Time::deltaTime.value() * followSpeed, 0.0f, 1.0f);
  for (size_t i = 0; i < trails.size() && i < anchors.size(); ++i) {
    if (!trails[i] || !anchors[i]) continue;
    Transform& t = trails[i]->transform();
    t.SetPosition(Vector3::Lerp(t.position(), anchors[i]->position(), step));
  }
}

Sequence TrailWiper::ResetTrails() {
  for (size_t i = 0; i < trails.size(); ++i) {
    if (!trails[i]) continue;
    // Emission stops before the jump and the line is cleared after it, so the jump itself leaves
    // no streak.
    trails[i]->emitting = false;
    if (i < anchors.size() && anchors[i]) trails[i]->transform().SetPosition(anchors[i]->position());
    trails[i]->Clear();
  }
  co_await Wait(kResetPause);
  for (size_t i = 0; i < trails.size(); ++i) {
    if (!trails[i]) continue;
    trails[i]->colorGradient = i == 0 ? clrWiper::activeLeftGradient.value() : clrWiper::activeRightGradient.value();
    trails[i]->emitting = true;
  }
  co_await NextFrame();
}

void TrailWiper::StartEmit() { SetEmitting(true); }

void TrailWiper::StopEmit() { SetEmitting(false); }

void TrailWiper::SetEmitting(bool on) {
  for (TrailRenderer* t : trails)
    if (t) t->emitting = on;
}
