/*
 * Plays clips on SDL_mixer channels, or on a clock-driven imitation of them in headless runs. Play
 * returns a channel number and records the owner given with it; IsPlaying and Halt want both,
 * because the number may since have passed to another sound. Ensure opens the device on demand,
 * and CloseDevice resets the shared AudioState so that it can be opened again. The listener volume
 * lives in the same state and becomes the mixer's master volume.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioState.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
int g_lastGeneration = 0;  // devices opened in this process, so no two share a generation

// Clearing tried lets the next Ensure attempt an open again. The generation stays as it is until
// an open succeeds.
void CloseDevice(AudioState& g) {
  if (g.open) {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  g.tried = g.open = false;
  g.owners.clear();
  g.silentEnds.clear();
  g.streamOwner = 0;
}

// Rounds to the mixer's 0 to 128 scale: 0.7 becomes 89.6, so 90.
int ToMixer(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

void AudioDevice::Configure(bool headless) { AudioState::Get().headless = headless; }

bool AudioDevice::Ensure() {
  AudioState& g = AudioState::Get();
  // One attempt counts until the device is closed, so a failed open is neither retried nor logged
  // again for each sound.
  if (g.tried) return g.open;
  g.tried = true;
  if (g.headless) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "), playing silently");
    return false;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("Audio: cannot open the sound device (") + Mix_GetError() + "), playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  g.open = true;
  g.generation = ++g_lastGeneration;
  // owners is indexed by mixer channel, with 0 for no owner.
  g.owners.assign(static_cast<size_t>(Mix_AllocateChannels(16)), 0);
  // The listener volume may have been set while no device was open.
  Mix_MasterVolume(ToMixer(g.listenerVolume));
  Log::Info("Audio: device open (" + driverName() + ")");
  return true;
}

bool AudioDevice::isOpen() { return AudioState::Get().open; }

std::string AudioDevice::driverName() {
  AudioState& g = AudioState::Get();
  const char* d = g.open ? SDL_GetCurrentAudioDriver() : nullptr;
  return d ? d : "";
}

int AudioDevice::generation() { return AudioState::Get().generation; }

void AudioDevice::Close() { CloseDevice(AudioState::Get()); }

AudioState::~AudioState() { CloseDevice(*this); }

namespace {
// A headless sound: the first free silent channel, busy until the clip's length has passed.
int PlaySilent(AudioState& g, float seconds, bool loop, uint64_t owner) {
  const double now = Time::unscaledTime;
  size_t ch = 0;
  while (ch < g.owners.size() && g.owners[ch] != 0 && g.silentEnds[ch] > now) ++ch;
  if (ch == g.owners.size()) {
    g.owners.push_back(0);
    g.silentEnds.push_back(0);
  }
  g.owners[ch] = owner;
  // Started at 10.0, a 1.5-second clip holds its channel until 11.5, while a looping one holds it
  // until halted or closed.
  g.silentEnds[ch] = loop ? std::numeric_limits<double>::infinity() : now + seconds;
  return static_cast<int>(ch);
}
}  // namespace

int AudioDevice::Play(AudioClip& clip, float volume, bool loop, uint64_t owner) {
  AudioState& g = AudioState::Get();
  if (g.headless) return PlaySilent(g, clip.length(), loop, owner);
  if (clip.isStreamed()) {
    void* stream = clip.deviceStream();
    // Mix_PlayMusic counts plays, 1 being once, while Mix_PlayChannel below counts repeats, 0
    // being once.
    if (!g.open || !stream || Mix_PlayMusic(static_cast<Mix_Music*>(stream), loop ? -1 : 1) != 0) return -1;
    Mix_VolumeMusic(ToMixer(volume));
    // The mixer has a single music stream, so this clip replaces any other, and IsPlaying turns
    // false for a different previous owner.
    g.streamOwner = owner;
    return kStreamChannel;
  }
  void* chunk = clip.deviceChunk();
  if (!g.open || !chunk) return -1;
  int ch = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(chunk), loop ? -1 : 0);
  if (ch < 0) {
    // Every channel busy: double them and try once more.
    const int n = Mix_AllocateChannels(static_cast<int>(g.owners.size()) * 2);
    g.owners.resize(static_cast<size_t>(n), 0);
    ch = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(chunk), loop ? -1 : 0);
    if (ch < 0) return -1;
  }
  // A mixer channel keeps the volume of its previous sound, so it is set on each start.
  Mix_Volume(ch, ToMixer(volume));
  if (static_cast<size_t>(ch) >= g.owners.size()) g.owners.resize(static_cast<size_t>(ch) + 1, 0);
  g.owners[static_cast<size_t>(ch)] = owner;
  return ch;
}

void AudioDevice::SetChannelVolume(int channel, float volume) {
  AudioState& g = AudioState::Get();
  if (!g.open || channel < 0) return;
  if (channel == kStreamChannel)
    Mix_VolumeMusic(ToMixer(volume));
  else
    Mix_Volume(channel, ToMixer(volume));
}

bool AudioDevice::IsPlaying(int channel, uint64_t owner) {
  AudioState& g = AudioState::Get();
  // kStreamChannel is no index into owners, so it is handled before the bounds check.
  if (channel == kStreamChannel) return g.open && g.streamOwner == owner && Mix_PlayingMusic() != 0;
  if (channel < 0 || static_cast<size_t>(channel) >= g.owners.size() || g.owners[static_cast<size_t>(channel)] != owner)
    return false;
  if (g.headless) return g.silentEnds[static_cast<size_t>(channel)] > Time::unscaledTime;
  return g.open && Mix_Playing(channel) != 0;
}

void AudioDevice::Halt(int channel, uint64_t owner) {
  AudioState& g = AudioState::Get();
  // A sound that has ended, or a channel that now has another owner, is left alone, so stale
  // numbers may be passed here and halting twice does nothing.
  if (!IsPlaying(channel, owner)) return;
  if (channel == kStreamChannel) {
    Mix_HaltMusic();
    g.streamOwner = 0;
    return;
  }
  if (!g.headless) Mix_HaltChannel(channel);
  g.owners[static_cast<size_t>(channel)] = 0;
}

float AudioListener::volume() { return AudioState::Get().listenerVolume; }

void AudioListener::SetVolume(float v) {
  AudioState& g = AudioState::Get();
  g.listenerVolume = std::clamp(v, 0.0f, 1.0f);
  if (g.open) Mix_MasterVolume(ToMixer(g.listenerVolume));
}
