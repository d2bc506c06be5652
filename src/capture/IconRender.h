#pragma once
// A developer tool: once armed, writes the next drawn frame of the whole screen as
// "<screen height>Icon<count>.png" into the persistent data folder.
#include <cstdint>

#include "platform/animation/Sequence.h"
#include "platform/core/Component.h"

class IconRender : public Component {
 public:
  bool isRead = false;
  int32_t count = 0;

  void Awake() override;
  void Update() override;
  void TakeIcon_Render() { isRead = true; }

 private:
  Sequence CaptureAfterFrame();
  SequenceHandle capture;
};
