#pragma once
// A sound loaded from a WAV file. Clips load even when no audio device is open (their length
// is still known); the samples are converted for the device when it first plays them.
#include <memory>
#include <string>

class AudioClip {
 public:
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Null (and one log line) when the file is missing or not a WAV file.
  static std::shared_ptr<AudioClip> Load(const std::string& path);
  // A clip of the shipped sounds: assets/sounds/<name>.wav.
  static std::shared_ptr<AudioClip> LoadAsset(const std::string& name);

  const std::string& name() const { return clipName; }
  const std::string& path() const { return filePath; }
  float length() const { return seconds; }

  // The device's copy of the samples (a mixer chunk), or null when there is no device.
  void* deviceChunk();

 private:
  AudioClip() = default;
  std::string clipName, filePath;
  float seconds = 0;
  void* chunk = nullptr;
  int chunkDevice = 0;  // device generation the chunk was made for
};
