#pragma once
// Size of the game's screen in pixels and its density. Windowed runs take them from the
// window; headless runs from --screen (1080×1920 unless told otherwise).
class Screen {
 public:
  static inline int width = 1080;
  static inline int height = 1920;
  static inline float dpi = 420.0f;

  // Renders at w×h instead of the window's own size (scaled up to fill it); the screen
  // size then reads w×h. Headless runs just take the new size.
  static void SetResolution(int w, int h, bool /*fullscreen*/) {
    if (w <= 0 || h <= 0) return;
    width = requestedWidth = w;
    height = requestedHeight = h;
  }
  // 0 while the window's own size is used.
  static inline int requestedWidth = 0;
  static inline int requestedHeight = 0;
};
