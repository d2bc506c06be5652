/*
 * Writes numbered PNG pictures, one for each arming. TakeIcon_Render gathers the characters and
 * sets isRead; the next Update either renders the camera off-screen at once or starts a sequence
 * that reads the screen at the end of the frame. count moves on only after a successful write, so
 * a failed one leaves its number for the next picture.
 */
#include "capture/Render_Character.h"

#include <memory>

#include "capture/CaptureFile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"

void Render_Character::Awake() {
  EXPOSE(isRead);
  EXPOSE(count);
  EXPOSE(namePrefix);
  EXPOSE(isTranparent);
  FieldRegistry::Add(
      "Render_Character.characters", serial(), [this] { return FieldValue(static_cast<int64_t>(characters.size())); },
      nullptr);
}

void Render_Character::TakeIcon_Render() {
  characters.clear();
  if (parent)
    for (Transform* child : parent->children()) characters.push_back(&child->gameObject());
  isRead = true;
}

void Render_Character::DisableAllCharacters() {
  for (GameObject* c : characters)
    if (c) c->SetActive(false);
}

void Render_Character::Update() {
  if (!isRead) return;
  if (isTranparent) {
    CaptureTransparent();
  } else if (!IsSequenceRunning(screenCapture)) {
    screenCapture = StartSequence(*this, CaptureScreenAfterFrame());
  }
}

Sequence Render_Character::CaptureScreenAfterFrame() {
  co_await EndOfFrame();
  // Both flags can change during the wait. If isTranparent was switched on meanwhile, isRead stays
  // set and the next Update takes the transparent path.
  if (!isRead || isTranparent) co_return;
  if (CaptureFile::Write(Graphics::ReadScreen(false), "Char" + std::to_string(count) + ".png")) ++count;
  isRead = false;
}

void Render_Character::CaptureTransparent() {
  // Disarming before the camera check keeps a missing camera from logging a warning every frame.
  isRead = false;
  if (!cam) {
    Log::Warning("Render_Character: no camera to capture");
    return;
  }
  // The camera keeps any target of its own; the capture's target lives for this one picture.
  auto target = std::make_shared<RenderTexture>(cam->pixelWidth(), cam->pixelHeight(), 32);
  std::shared_ptr<RenderTexture> previous = std::exchange(cam->targetTexture, target);
  Graphics::RenderCamera(*cam);
  cam->targetTexture = std::move(previous);
  if (CaptureFile::Write(target->ReadPixels(), namePrefix + "_" + std::to_string(count) + ".png")) ++count;
}
