#pragma once
// The door from engine and game code to the GPU, when there is one. Windowed runs install
// the OpenGL back-end; headless runs have none, and every call here then does nothing and
// reports so (empty pixels, false).
#include <cstdint>

#include "platform/render/PixelBuffer.h"

class Camera;

class GraphicsBackend {
 public:
  virtual ~GraphicsBackend() = default;
  virtual bool RenderCamera(Camera& camera) = 0;
  virtual PixelBuffer ReadScreen(bool withAlpha) = 0;
};

class Graphics {
 public:
  static bool available() { return backend != nullptr; }
  static void SetBackend(GraphicsBackend* b) { backend = b; }

  // Renders one camera into its targetTexture now.
  static bool RenderCamera(Camera& camera) { return backend && backend->RenderCamera(camera); }
  // The frame drawn so far this frame (scene and UI), rows from the top; empty headless.
  static PixelBuffer ReadScreen(bool withAlpha = false) {
    return backend ? backend->ReadScreen(withAlpha) : PixelBuffer{};
  }

  // Statistics of the last frame drawn.
  static inline int drawCallsLastFrame = 0;
  static inline int64_t glErrorCount = 0;  // OpenGL errors seen since start

 private:
  static inline GraphicsBackend* backend = nullptr;
};
