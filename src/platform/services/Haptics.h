#pragma once
// Haptic feedback as the game asks for it. The service behind it is chosen at start-up:
// game-controller rumble in windowed runs (nothing when no controller is plugged in), a
// recording service in headless runs and tests.
#include <memory>

#include "platform/services/HapticService.h"

class Haptics {
 public:
  static void Trigger(HapticKind kind);
  // Installs the service (null: haptics do nothing). Returns the previous one.
  static std::unique_ptr<HapticService> Install(std::unique_ptr<HapticService> service);
  static HapticService* service();
};
