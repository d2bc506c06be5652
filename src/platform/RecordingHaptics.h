#pragma once
// Remembers what was triggered and feels nothing (headless runs and tests).
#include <vector>

#include "platform/HapticService.h"

class RecordingHaptics : public HapticService {
 public:
  void Play(HapticKind kind) override { played.push_back(kind); }
  std::vector<HapticKind> played;
};
