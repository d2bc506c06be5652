/*
 * Load() reads a WAV file only to work out its length and then frees those samples. The mixer
 * reads the file again from the stored path when deviceChunk() first finds a device open. The clip
 * owns that chunk, which belongs to one device generation, so a reopened device makes
 * deviceChunk() free it and load another.
 */
#include "platform/audio/AudioClip.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <filesystem>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

AudioClip::~AudioClip() {
  if (chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
  SDL_AudioSpec wavFormat;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.c_str(), &wavFormat, &data, &bytes)) {
    Log::Warning("Audio: cannot load " + path + " (" + SDL_GetError() + ")");
    return nullptr;
  }
  const int frameBytes = (SDL_AUDIO_BITSIZE(wavFormat.format) / 8) * wavFormat.channels;
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->filePath = path;
  clip->clipName = std::filesystem::path(path).stem().string();
  // Whole frames divided by the rate: 176400 bytes of 16-bit stereo are 44100 frames of 4 bytes, 1
  // second at 44100 Hz.
  clip->seconds = frameBytes > 0 && wavFormat.freq > 0 ? static_cast<float>(bytes / frameBytes) / wavFormat.freq : 0;
  SDL_FreeWAV(data);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& name) {
  return Load(Paths::assetsPath() + "/sounds/" + name + ".wav");
}

void* AudioClip::deviceChunk() {
  if (!AudioDevice::Ensure()) return nullptr;
  if (chunk && chunkDevice == AudioDevice::generation()) return chunk;
  if (chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
  // A failed load leaves the chunk null, so the next call tries the file again.
  chunk = Mix_LoadWAV(filePath.c_str());
  chunkDevice = AudioDevice::generation();
  if (!chunk) Log::Warning("Audio: cannot prepare " + filePath + " (" + Mix_GetError() + ")");
  return chunk;
}
