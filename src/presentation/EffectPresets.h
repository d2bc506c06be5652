#pragma once
// The game's particle effects (fireworks, coin burst, gift sparkle, coin pickup …) as the scene
// data describes them, in assets/scene/effects.json: each effect names the emitter settings it
// sets, by their ParticleSystem names. Loaded and checked once; bad data is a DataError naming
// the file and the field. Applying an effect sets what it names; emission (bursts, rate,
// cluster radius) and drag start from none unless named, so no effect inherits another's.
#include <functional>
#include <map>
#include <string>
#include <vector>

class ParticleSystem;

class EffectPresets {
 public:
  static std::string DefaultPath();
  // Throws DataError naming the file and the field.
  static EffectPresets Load(const std::string& path = DefaultPath());

  // Gives `emitter` the named effect; false (and a log line) when there is no such effect.
  bool Apply(const std::string& effect, ParticleSystem& emitter) const;
  std::vector<std::string> Names() const;

 private:
  using Setting = std::function<void(ParticleSystem&)>;
  std::map<std::string, std::vector<Setting>> effects;
};
