#pragma once
// Haptics on a desktop: the first game controller that can rumble plays each kind as a
// rumble of its own strength and length; without a controller nothing happens.
#include "platform/services/HapticService.h"

class ControllerHaptics : public HapticService {
 public:
  ControllerHaptics();
  ~ControllerHaptics() override;
  void Play(HapticKind kind) override;

  struct Rumble {
    float low;   // 0..1, the heavy motor
    float high;  // 0..1, the light motor
    int milliseconds;
  };
  static Rumble RumbleFor(HapticKind kind);

 private:
  void* FindController();
  void* controller = nullptr;
  bool subsystemUp = false;
};
