#pragma once
// The door from engine and game code to the GPU, when there is one. Windowed runs install
// the OpenGL back-end into the running engine; headless runs have none, and every call here
// then does nothing and reports so (empty pixels, false, zero counts).
#include <cstdint>

#include "platform/render/PixelBuffer.h"

class Camera;

class GraphicsBackend {
 public:
  virtual ~GraphicsBackend() = default;
  virtual bool RenderCamera(Camera& camera) = 0;
  virtual PixelBuffer ReadScreen(bool withAlpha) = 0;
  virtual int drawCallsLastFrame() const = 0;
  virtual int64_t errorCount() const = 0;
};

class Graphics {
 public:
  static bool available() { return backend() != nullptr; }
  static void SetBackend(GraphicsBackend* b);

  // Renders one camera into its targetTexture now.
  static bool RenderCamera(Camera& camera);
  // The frame drawn so far this frame (scene and UI), rows from the top; empty headless.
  static PixelBuffer ReadScreen(bool withAlpha = false);

  // Statistics of the back-end: draw calls of the last frame drawn, and the OpenGL errors
  // seen since its window opened.
  static int drawCallsLastFrame();
  static int64_t glErrorCount();

 private:
  static GraphicsBackend* backend();
};
