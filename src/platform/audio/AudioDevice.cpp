#include "platform/audio/AudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"

namespace {
struct State {
  bool headless = true;
  bool tried = false;
  bool open = false;
  int generation = 0;
  float listenerVolume = 1;
  std::vector<uint64_t> owners;  // per mixer channel: the source that started its sound
};
State g;

int ToMixer(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

void AudioDevice::Configure(bool headless) { g.headless = headless; }

bool AudioDevice::Ensure() {
  if (g.tried) return g.open;
  g.tried = true;
  if (g.headless) {
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    if (!chosen || !*chosen) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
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
  ++g.generation;
  g.owners.assign(static_cast<size_t>(Mix_AllocateChannels(16)), 0);
  Mix_MasterVolume(ToMixer(g.listenerVolume));
  Log::Info("Audio: device open (" + driverName() + ")");
  return true;
}

bool AudioDevice::isOpen() { return g.open; }

std::string AudioDevice::driverName() {
  const char* d = g.open ? SDL_GetCurrentAudioDriver() : nullptr;
  return d ? d : "";
}

int AudioDevice::generation() { return g.generation; }

void AudioDevice::Close() {
  if (g.open) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  const bool headless = g.headless;
  const int gen = g.generation;
  g = State{};
  g.headless = headless;
  g.generation = gen;
}

int AudioDevice::PlayChunk(void* chunk, float volume, bool loop, uint64_t owner) {
  if (!g.open || !chunk) return -1;
  int ch = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(chunk), loop ? -1 : 0);
  if (ch < 0) {
    // Every channel busy: double them and try once more.
    const int n = Mix_AllocateChannels(static_cast<int>(g.owners.size()) * 2);
    g.owners.resize(static_cast<size_t>(n), 0);
    ch = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(chunk), loop ? -1 : 0);
    if (ch < 0) return -1;
  }
  Mix_Volume(ch, ToMixer(volume));
  if (static_cast<size_t>(ch) >= g.owners.size()) g.owners.resize(static_cast<size_t>(ch) + 1, 0);
  g.owners[static_cast<size_t>(ch)] = owner;
  return ch;
}

void AudioDevice::SetChannelVolume(int channel, float volume) {
  if (g.open && channel >= 0) Mix_Volume(channel, ToMixer(volume));
}

bool AudioDevice::IsPlaying(int channel, uint64_t owner) {
  return g.open && channel >= 0 && static_cast<size_t>(channel) < g.owners.size() &&
         g.owners[static_cast<size_t>(channel)] == owner && Mix_Playing(channel) != 0;
}

void AudioDevice::Halt(int channel, uint64_t owner) {
  if (!IsPlaying(channel, owner)) return;
  Mix_HaltChannel(channel);
  g.owners[static_cast<size_t>(channel)] = 0;
}

float AudioListener::volume() { return g.listenerVolume; }

void AudioListener::SetVolume(float v) {
  g.listenerVolume = std::clamp(v, 0.0f, 1.0f);
  if (g.open) Mix_MasterVolume(ToMixer(g.listenerVolume));
}
