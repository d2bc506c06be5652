#pragma once
// The sound output, opened on first use. Headless runs (and CI, with SDL_AUDIODRIVER=dummy)
// use SDL's silent dummy driver; when no device can be opened at all the game runs on
// silently after one log line.
#include <string>

class AudioDevice {
 public:
  // Chooses the silent driver for headless runs; takes effect at the next open.
  static void Configure(bool headless);
  // Opens the device if not yet tried; true when a device is open.
  static bool Ensure();
  static bool isOpen();
  // The SDL driver in use ("dummy", "pulseaudio", …), empty when closed.
  static std::string driverName();
  // Changes whenever the device is reopened, so stale sample copies are remade.
  static int generation();
  static void Close();

  // Mixer channel bookkeeping for AudioSource (internal).
  static int PlayChunk(void* chunk, float volume, bool loop, uint64_t owner);
  static void SetChannelVolume(int channel, float volume);
  static bool IsPlaying(int channel, uint64_t owner);
  static void Halt(int channel, uint64_t owner);
};
