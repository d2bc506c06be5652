#pragma once
// The six kinds of haptic feel the game asks for, and the service that plays them.
enum class HapticKind { LightImpact, MediumImpact, HeavyImpact, Success, Error, SelectionChange };

class HapticService {
 public:
  virtual ~HapticService() = default;
  virtual void Play(HapticKind kind) = 0;
};
