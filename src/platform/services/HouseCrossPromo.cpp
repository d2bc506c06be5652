/*
 * Keeps what the promotion overlay should show as plain state. Show requests made before
 * Initialize are refused with a warning and not remembered, so they must be made again.
 */
#include "platform/services/HouseCrossPromo.h"

#include "platform/core/Log.h"
#include "platform/services/CrossPromo.h"

HouseCrossPromo* HouseCrossPromo::Installed() { return dynamic_cast<HouseCrossPromo*>(CrossPromo::service()); }

void HouseCrossPromo::Initialize() { ready = true; }

void HouseCrossPromo::LoadAndShowFullScreen() {
  if (!ready) {
    Log::Warning("Cross-promotion: the full-screen promotion was asked for before initialisation");
    return;
  }
  fullScreen = true;
}

void HouseCrossPromo::ShowMRec(float xPercent, float yPercent, float widthPercent, float heightPercent,
                               float rotation) {
  if (!ready) {
    Log::Warning("Cross-promotion: the promotion card was asked for before initialisation");
    return;
  }
  rect = {true, xPercent, yPercent, widthPercent, heightPercent, rotation};
}

// Only the flag changes; the position stays until the next ShowMRec overwrites the whole
// rectangle.
void HouseCrossPromo::HideMRec() { rect.shown = false; }

void HouseCrossPromo::CloseFullScreen() { fullScreen = false; }
