#pragma once
// Size of the game's screen in pixels and its density. Windowed runs take them from the
// window; headless runs from --screen (1080×1920 unless told otherwise). The values live in
// the running engine's state (ScreenState).
#include "platform/core/EngineCurrent.h"
#include "platform/core/StateField.h"

struct ScreenState : EngineCurrent<ScreenState> {
  int width = 1080;
  int height = 1920;
  float dpi = 420.0f;
  // 0 while the window's own size is used.
  int requestedWidth = 0;
  int requestedHeight = 0;
  // The window's own size (headless: the size the engine was started with).
  int nativeWidth = 1080;
  int nativeHeight = 1920;
};

class Screen {
 public:
  static constexpr StateField<&ScreenState::width> width{};
  static constexpr StateField<&ScreenState::height> height{};
  static constexpr StateField<&ScreenState::dpi> dpi{};

  // Renders at w×h instead of the window's own size (scaled up to fill it); the screen
  // size then reads w×h. Headless runs just take the new size.
  static void SetResolution(int w, int h, bool /*fullscreen*/) {
    if (w <= 0 || h <= 0) return;
    ScreenState& s = ScreenState::Get();
    s.width = s.requestedWidth = w;
    s.height = s.requestedHeight = h;
  }
  // Back to the window's own size after SetResolution.
  static void ResetResolution() {
    ScreenState& s = ScreenState::Get();
    s.requestedWidth = s.requestedHeight = 0;
    s.width = s.nativeWidth;
    s.height = s.nativeHeight;
  }
  static constexpr StateField<&ScreenState::requestedWidth> requestedWidth{};
  static constexpr StateField<&ScreenState::requestedHeight> requestedHeight{};
};
