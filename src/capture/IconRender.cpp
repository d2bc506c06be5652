/*
 * While armed, Update keeps one sequence going, which waits for the end of the frame, saves the
 * screen and disarms.
 */
#include "capture/IconRender.h"

#include <string>

#include "capture/CaptureFile.h"
#include "platform/core/Screen.h"
#include "platform/render/Graphics.h"

void IconRender::Awake() {
  EXPOSE(isRead);
  EXPOSE(count);
}

void IconRender::Update() {
  if (isRead && !IsSequenceRunning(capture)) capture = StartSequence(*this, CaptureAfterFrame());
}

Sequence IconRender::CaptureAfterFrame() {
  co_await EndOfFrame();
  if (!isRead) co_return;
  const std::string name = std::to_string(Screen::height.value()) + "Icon" + std::to_string(count) + ".png";
  // The number moves on only after a successful write, so a failed capture's name is used again.
  if (CaptureFile::Write(Graphics::ReadScreen(false), name)) ++count;
  isRead = false;
}
