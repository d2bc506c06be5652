#pragma once
// Size of the game's screen in pixels and its density. Windowed runs take them from the
// window; headless runs from --screen (1080×1920 unless told otherwise).
class Screen {
 public:
  static inline int width = 1080;
  static inline int height = 1920;
  static inline float dpi = 420.0f;
};
