#pragma once
// The sound output, opened on first use. Headless runs open no device at all: their sounds
// play on silent channels that last as long as the clip on the game's clock, so the game
// sees them play and end as it would with a device. When a window's device cannot be opened
// the game runs on silently after one log line.
#include <cstdint>
#include <string>

class AudioClip;

class AudioDevice {
 public:
  // Headless runs play on silent channels and never open a device; takes effect at the next open.
  static void Configure(bool headless);
  // Opens the device if not yet tried (never headless); true when a device is open.
  static bool Ensure();
  static bool isOpen();
  // The SDL driver in use ("dummy", "pulseaudio", …), empty when closed.
  static std::string driverName();
  // Changes whenever the device is reopened, so stale sample copies are remade.
  static int generation();
  static void Close();

  // Mixer channel bookkeeping for AudioSource (internal): the channel now playing `clip` for
  // `owner`, or -1 when nothing plays it.
  // A streamed clip plays on the mixer's music, kStreamChannel.
  static int Play(AudioClip& clip, float volume, bool loop, uint64_t owner);
  static constexpr int kStreamChannel = 1 << 20;
  static void SetChannelVolume(int channel, float volume);
  static bool IsPlaying(int channel, uint64_t owner);
  static void Halt(int channel, uint64_t owner);
};
