#pragma once
// A channel of sound on a game object: the music channel plays its looping clip, effect
// channels play one-shots. A disabled source (or one on an inactive object) is silent: its
// sounds stop and nothing new starts. `volume` may be written at any time and applies from
// the next frame to the sound playing on the channel.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  void Play();
  void Stop();
  // Plays `c` once at volume × `volumeScale`, alongside whatever else plays on this source.
  void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1);
  bool isPlaying() const;

  // Sounds this source started (whether or not a device made them audible).
  int64_t soundsStarted() const { return started; }
  // The volume the latest sound started with (source volume × scale, before the listener).
  float lastStartVolume() const { return lastVolume; }

  std::unique_ptr<Component> Clone() const override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  int StartSound(AudioClip& c, float volumeScale, bool looping);
  std::vector<int> channels;  // mixer channels this source started sounds on
  int64_t started = 0;
  float lastVolume = 0;
  int mainChannel = -1;
};
