/*
 * Each call advances a five-step counter and derives the overlay's opacity and the camera's
 * visibility from it, skipping unassigned parts.
 */
#include "capture/MockupImage.h"

#include "platform/core/GameObject.h"
#include "platform/ui/OpacityGroup.h"

void MockupImage::Awake() { EXPOSE(currentState); }

void MockupImage::UpdateCanavas() {
  currentState = (currentState + 1) % 5;
  if (cGroup) {
    cGroup->gameObject().SetActive(true);
    cGroup->alpha = currentState * 0.25f;
  }
  if (mockupCamera) mockupCamera->SetActive(currentState != 0);
}
