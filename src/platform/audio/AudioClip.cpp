#include "platform/audio/AudioClip.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

AudioClip::~AudioClip() {
  if (chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
}

namespace {
// The length of a WAV file's sound from its header chunks alone, without reading the samples.
bool ReadWavLength(const std::string& path, float& seconds, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = "cannot open the file";
    return false;
  }
  auto u32 = [](const unsigned char* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24; };
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
    why = "not a WAV file";
    return false;
  }
  uint32_t rate = 0, frameBytes = 0;
  unsigned char head[8];
  while (in.read(reinterpret_cast<char*>(head), 8)) {
    const uint32_t size = u32(head + 4);
    if (std::memcmp(head, "fmt ", 4) == 0 && size >= 16) {
      unsigned char fmt[16];
      if (!in.read(reinterpret_cast<char*>(fmt), 16)) break;
      rate = u32(fmt + 4);
      frameBytes = uint32_t{fmt[12]} | uint32_t{fmt[13]} << 8;  // block align: bytes per sample frame
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(head, "data", 4) == 0) {
      if (rate == 0 || frameBytes == 0) break;
      seconds = static_cast<float>(size / frameBytes) / static_cast<float>(rate);
      return true;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  why = "no sound format or samples in the file";
  return false;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
  float seconds = 0;
  std::string why;
  if (!ReadWavLength(path, seconds, why)) {
    Log::Warning("Audio: cannot load " + path + " (" + why + ")");
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->filePath = path;
  clip->clipName = std::filesystem::path(path).stem().string();
  clip->seconds = seconds;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& name) {
  return Load(Paths::assetsPath() + "/sounds/" + name + ".wav");
}

void* AudioClip::deviceChunk() {
  if (!AudioDevice::Ensure()) return nullptr;
  if (chunk && chunkDevice == AudioDevice::generation()) return chunk;
  if (chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
  chunk = Mix_LoadWAV(filePath.c_str());
  chunkDevice = AudioDevice::generation();
  if (!chunk) Log::Warning("Audio: cannot prepare " + filePath + " (" + Mix_GetError() + ")");
  return chunk;
}
