#pragma once
// The global listener volume: 0 mutes everything, 1 is normal. Applied on top of every
// source's own volume.
class AudioListener {
 public:
  static float volume();
  static void SetVolume(float v);
};
