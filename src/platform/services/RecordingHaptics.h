#pragma once
// Remembers what was triggered and feels nothing (headless runs and tests).
#include <vector>

#include "platform/services/HapticService.h"

class RecordingHaptics : public HapticService {
 public:
  void Play(HapticKind kind) override { played.push_back(kind); }
  std::vector<HapticKind> played;
};
