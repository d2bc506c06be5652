/*
 * Starts sounds through AudioDevice and remembers their channels so that it can stop them, test
 * them or, for the one begun by Play, keep its volume up to date. serial() is the owner it gives
 * the device.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioDevice.h"

AudioSource::~AudioSource() {
  for (int ch : channels) AudioDevice::Halt(ch, serial());
}

std::unique_ptr<Component> AudioSource::Clone() const {
  // The copied channel numbers belong to the original's sounds, so the copy must start without
  // them.
  auto copy = std::make_unique<AudioSource>(*this);
  copy->channels.clear();
  copy->started = 0;
  copy->mainChannel = -1;
  return copy;
}

int AudioSource::StartSound(AudioClip& c, float volumeScale, bool looping) {
  // Ignores mute and is stored even if nothing plays: volume 0.8 at scale 1.5 gives 1.2, kept as
  // 1.
  lastVolume = std::clamp(volume * volumeScale, 0.0f, 1.0f);
  ++started;
  const int ch = AudioDevice::Play(c, mute ? 0 : lastVolume, looping, serial());
  if (ch < 0) return ch;
  // Ended sounds are dropped here so the list does not grow with each one-shot.
  std::erase_if(channels, [this](int x) { return !AudioDevice::IsPlaying(x, serial()); });
  channels.push_back(ch);
  return ch;
}

void AudioSource::Play() {
  if (!isActiveAndEnabled() || !clip) return;
  // Halts this source's one-shots too.
  Stop();
  mainChannel = StartSound(*clip, 1, loop);
}

void AudioSource::Stop() {
  for (int ch : channels) AudioDevice::Halt(ch, serial());
  channels.clear();
  mainChannel = -1;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
  if (!c || !isActiveAndEnabled()) return;
  StartSound(*c, volumeScale, false);
}

bool AudioSource::isPlaying() const {
  return std::any_of(channels.begin(), channels.end(), [this](int ch) { return AudioDevice::IsPlaying(ch, serial()); });
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  // Only the sound started by Play follows later volume changes; one-shots keep theirs.
  if (mainChannel >= 0 && AudioDevice::IsPlaying(mainChannel, serial()))
    AudioDevice::SetChannelVolume(mainChannel, mute ? 0 : std::clamp(volume, 0.0f, 1.0f));
}
