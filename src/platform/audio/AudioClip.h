#pragma once
// A sound from a WAV file, or a compressed one from an Ogg Vorbis file (the music). Clips load
// even when no audio device is open (their length is read from the file's headers); a WAV's
// samples are converted for the device when it first plays them, an Ogg file is decoded as it
// plays.
#include <memory>
#include <string>

class AudioClip {
 public:
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Null (and one log line) when the file is missing or not a WAV or Ogg Vorbis file.
  static std::shared_ptr<AudioClip> Load(const std::string& path);
  // A clip of the shipped sounds: assets/sounds/<name>.ogg, else <name>.wav.
  static std::shared_ptr<AudioClip> LoadAsset(const std::string& name);

  const std::string& name() const { return clipName; }
  const std::string& path() const { return filePath; }
  float length() const { return seconds; }
  // Decoded while it plays (one such clip plays at a time) rather than held decoded.
  bool isStreamed() const { return streams; }

  // The device's copy of the samples (a mixer chunk), or null when there is no device.
  void* deviceChunk();
  // The device's decoder of a streamed clip (mixer music), or null when there is no device.
  void* deviceStream();

 private:
  AudioClip() = default;
  std::string clipName, filePath;
  float seconds = 0;
  bool streams = false;
  void* chunk = nullptr;
  int chunkDevice = 0;  // device generation the chunk was made for
  void* stream = nullptr;
  int streamDevice = 0;
};
