#pragma once
// An off-screen colour target with alpha (and a depth buffer) that a camera can render
// into instead of the screen. Its pixels are read back with ReadPixels after rendering.
// Registered under a name, it is also a picture for UI images: an image whose sprite is that
// name shows what a camera drawing every frame (Camera::drawEveryFrame) last drew into it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/PixelBuffer.h"

class RenderTexture {
 public:
  RenderTexture(int width, int height, int depthBits = 24);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  // Kept by the running engine; a null texture removes the name. Find gives null for an
  // unknown name.
  static void Register(const std::string& name, std::shared_ptr<RenderTexture> texture);
  static std::shared_ptr<RenderTexture> Find(const std::string& name);

  int width() const { return w; }
  int height() const { return h; }
  int depthBits() const { return depth; }
  uint64_t id() const { return targetId; }

  // RGBA pixels of the last rendering, rows from the top; empty when nothing was
  // rendered (headless runs).
  PixelBuffer ReadPixels() const;
  // Written by the renderer after it draws into this target.
  void StorePixels(PixelBuffer pixels) { contents = std::move(pixels); }

 private:
  int w, h, depth;
  uint64_t targetId;
  PixelBuffer contents;
};
