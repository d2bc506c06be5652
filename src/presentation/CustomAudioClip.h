#pragma once
// A clip the game plays, with the volume it plays at. `name` is the record's slot in the
// scene data, so a record without a clip can say which one is missing.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

struct CustomAudioClip {
  std::string name;
  std::shared_ptr<AudioClip> audioClip;
  float volume = 1;
};
