/*
 * Mirrors the state of HouseCrossPromo onto two scene objects after each frame's updates.
 * LateUpdate switches the full-screen part and the card on or off, then has Place fit a visible
 * card to the requested rectangle. Nothing is remembered between frames, so a changed screen size
 * or request takes effect at the next one.
 */
#include "platform/ui/CrossPromoOverlay.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/services/HouseCrossPromo.h"
#include "platform/ui/RectTransform.h"

namespace {
void SetPartActive(Scene& scene, ObjectHandle handle, bool on) {
  if (GameObject* o = scene.Get(handle); o && o->activeSelf() != on) o->SetActive(on);
}

void Place(RectTransform& rect, const HouseCrossPromo::MRec& m) {
  const float w = static_cast<float>(Screen::width.value()), h = static_cast<float>(Screen::height.value());
  rect.SetAnchors({0, 1}, {0, 1});
  rect.pivot = {0, 1};
  // Both sides are percentages of the shorter screen side: 30 on a 1080 by 1920 screen is 324
  // pixels.
  const float side = m.width / 100 * std::min(w, h);
  const float tall = m.height / 100 * std::min(w, h);
  // Pixels per canvas unit without the card's own scale, which is what changes here.
  const Vector3 own = rect.transform().localScale();
  const Vector2 perUnit = rect.UnitsToPixels();
  if (perUnit.x > 0 && perUnit.y > 0 && own.x > 0 && own.y > 0 && rect.sizeDelta.x > 0 && rect.sizeDelta.y > 0) {
    // Dividing by the card's own scale keeps last frame's result from compounding. For 324 pixels,
    // 2 pixels per unit and a 200-unit card, the scale is 324 / 2 / 200 = 0.81.
    const float sx = side / (perUnit.x / own.x) / rect.sizeDelta.x;
    const float sy = tall / (perUnit.y / own.y) / rect.sizeDelta.y;
    rect.transform().SetLocalScale({sx, sy, 1});
  }
  // The request measures y from the top, screen positions from the bottom.
  rect.SetScreenPosition({m.x / 100 * w, h - m.y / 100 * h});
}
}  // namespace

void CrossPromoOverlay::LateUpdate() {
  const HouseCrossPromo* unit = HouseCrossPromo::Installed();
  Scene& s = scene();
  SetPartActive(s, fullScreen, unit && unit->fullScreenShown());
  const bool cardShown = unit && unit->mrec().shown && (!cardWanted || cardWanted());
  SetPartActive(s, card, cardShown);
  if (!cardShown) return;
  if (GameObject* o = s.Get(card))
    if (auto* rect = o->GetComponent<RectTransform>()) Place(*rect, unit->mrec());
}

void CrossPromoOverlay::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  const HouseCrossPromo* unit = HouseCrossPromo::Installed();
  out["CrossPromoOverlay.fullScreen"] = FieldValue(unit && unit->fullScreenShown());
  out["CrossPromoOverlay.card"] = FieldValue(unit && unit->mrec().shown && (!cardWanted || cardWanted()));
}
