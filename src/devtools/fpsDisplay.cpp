/*
 * Counts Update calls over a stretch of Time::time and keeps the last complete count on the label.
 */
#include "devtools/fpsDisplay.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Label.h"

void fpsDisplay::Awake() {
  EXPOSE(frameCount);
  EXPOSE(lastFrameRate);
}

void fpsDisplay::Start() { lastTime = Time::time; }

void fpsDisplay::Update() {
  ++frameCount;
  const double now = Time::time;
  // The stretch grows with the time scale: at 2, a count is published once more than 2 seconds of
  // Time::time have passed.
  if (now - lastTime > Time::timeScale) {
    lastFrameRate = frameCount;
    lastTime = now;
    frameCount = 0;
  }
  if (auto* label = scene().Get<Label>(fpsText)) label->text = std::to_string(lastFrameRate) + " FPS";
}

void fpsDisplay::temp_FPS() {
  if (GameObject* window = scene().Get(fpsWindow)) window->SetActive(!window->activeSelf());
}
