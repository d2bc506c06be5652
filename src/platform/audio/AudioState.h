#pragma once
// Internal to audio and the runtime: the running engine's sound device and listener volume.
// The device an engine opened closes when its state goes, so the next engine opens its own.
#include <cstdint>
#include <vector>

#include "platform/core/EngineCurrent.h"

struct AudioState : EngineCurrent<AudioState> {
  AudioState() = default;
  ~AudioState();

  bool headless = true;
  bool tried = false;
  bool open = false;
  int generation = 0;  // of the device open now; unique in the process
  float listenerVolume = 1;
  std::vector<uint64_t> owners;  // per mixer channel: the source that started its sound
  std::vector<double> silentEnds;
  uint64_t streamOwner = 0;  // the source whose streamed clip the mixer's music plays  // headless: per silent channel, the unscaled time its sound ends
};
