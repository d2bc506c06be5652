/*
 * Reads a sound's length from its file headers and leaves making the mixer's copy until the sound
 * is played. Load picks the Ogg or WAV reader by extension, and a clip exists only if that reader
 * succeeds. DeviceCopy then builds the chunk or music on demand, opening the device if needed, and
 * ties each copy to the device generation it was made for. A newer device or the clip's
 * destruction ends that copy.
 */
#include "platform/audio/AudioClip.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Bytes.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

// SDL_mixer stops whatever still plays a chunk or music before freeing it, so dropping the last
// reference to a clip cuts its sound short.
AudioClip::~AudioClip() {
  if (chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
  if (stream) Mix_FreeMusic(static_cast<Mix_Music*>(stream));
}

namespace {
// The length of a WAV file's sound from its header chunks alone, without reading the samples.
bool ReadWavLength(const std::string& path, float& seconds, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = "cannot open the file";
    return false;
  }
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    why = "not a WAV file";
    return false;
  }
  uint32_t rate = 0, frameBytes = 0;
  unsigned char head[8];
  // Each chunk is a 4-byte id and a 4-byte little-endian size, then that many bytes. Odd-sized
  // chunks carry one pad byte, hence size & 1 in the skips: a 5-byte chunk is passed by moving 6.
  while (in.read(reinterpret_cast<char*>(head), 8)) {
    const auto size = static_cast<uint32_t>(Bytes::ReadLittle(head + 4, 4));
    if (std::memcmp(head, "fmt ", 4) == 0 && size >= 16) {
      unsigned char fmt[16];
      if (!in.read(reinterpret_cast<char*>(fmt), 16)) break;
      rate = static_cast<uint32_t>(Bytes::ReadLittle(fmt + 4, 4));
      frameBytes = static_cast<uint32_t>(Bytes::ReadLittle(fmt + 12, 2));  // block align: bytes per sample frame
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(head, "data", 4) == 0) {
      // The format chunk must have come first, since the size means nothing without it. 176400
      // bytes at 4 bytes per frame and 44100 Hz are 44100 frames, so 1 second.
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
// The length of an Ogg Vorbis file: the sample rate from its identification header, the
// sample count from the granule position of its last page.
bool ReadOggLength(const std::string& path, float& seconds, std::string& why) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    why = "cannot open the file";
    return false;
  }
  const auto size = static_cast<size_t>(in.tellg());
  std::vector<unsigned char> head(std::min<size_t>(size, 256));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  // The first page holds one packet: 0x01 "vorbis", version, channels, rate.
  if (head.size() < 28 || std::memcmp(head.data(), "OggS", 4) != 0) {
    why = "not an Ogg file";
    return false;
  }
  // A page header is 27 bytes plus a segment table whose length is in byte 26, so with one segment
  // the packet starts at 28. The rate sits 12 bytes into the packet, past type, name, version and
  // channels.
  const size_t packet = 27 + head[26];
  if (head.size() < packet + 16 || head[packet] != 1 || std::memcmp(&head[packet + 1], "vorbis", 6) != 0) {
    why = "not an Ogg Vorbis file";
    return false;
  }
  const uint64_t rate = Bytes::ReadLittle(&head[packet + 12], 4);
  // An Ogg page is at most 65307 bytes, so a tail of 65536 reaches back to the start of the last
  // one.
  const size_t tailSize = std::min<size_t>(size, 65536);
  std::vector<unsigned char> tail(tailSize);
  in.seekg(static_cast<std::streamoff>(size - tailSize));
  in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tailSize));
  // Searching backwards meets the last page first. The 14 keeps the 8-byte position at offset 6
  // inside the buffer. A position of 96000 at 48000 Hz gives 2 seconds.
  for (size_t i = tailSize >= 14 ? tailSize - 14 : 0; i-- > 0;) {
    if (std::memcmp(&tail[i], "OggS", 4) != 0) continue;
    if (rate == 0) break;
    seconds = static_cast<float>(static_cast<double>(Bytes::ReadLittle(&tail[i + 6], 8)) / static_cast<double>(rate));
    return true;
  }
  why = "no last page";
  return false;
}

bool IsOgg(const std::string& path) { return std::filesystem::path(path).extension() == ".ogg"; }
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
  float seconds = 0;
  std::string why;
  if (!(IsOgg(path) ? ReadOggLength(path, seconds, why) : ReadWavLength(path, seconds, why))) {
    Log::Warning("Audio: cannot load " + path + " (" + why + ")");
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->filePath = path;
  clip->clipName = std::filesystem::path(path).stem().string();
  clip->seconds = seconds;
  clip->streams = IsOgg(path);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& name) {
  const std::string base = Paths::assetsPath() + "/sounds/" + name;
  return Load(std::filesystem::exists(base + ".ogg") ? base + ".ogg" : base + ".wav");
}

namespace {
// The device's copy of a clip's sound in `slot`, made again when the device has been reopened.
template <class T, class Make, class Free>
void* DeviceCopy(void*& slot, int& slotDevice, Make make, Free free, const std::string& path, const char* failed) {
  if (!AudioDevice::Ensure()) return nullptr;
  if (slot && slotDevice == AudioDevice::generation()) return slot;
  if (slot) free(static_cast<T*>(slot));
  // A failed load leaves the slot null, so the next call tries again.
  slot = make(path.c_str());
  slotDevice = AudioDevice::generation();
  if (!slot) Log::Warning(std::string("Audio: cannot ") + failed + " " + path + " (" + Mix_GetError() + ")");
  return slot;
}
}  // namespace

void* AudioClip::deviceStream() {
  return DeviceCopy<Mix_Music>(
      stream, streamDevice, [](const char* file) { return Mix_LoadMUS(file); }, Mix_FreeMusic, filePath, "open");
}

void* AudioClip::deviceChunk() {
  return DeviceCopy<Mix_Chunk>(
      chunk, chunkDevice, [](const char* file) { return Mix_LoadWAV(file); }, Mix_FreeChunk, filePath, "prepare");
}
