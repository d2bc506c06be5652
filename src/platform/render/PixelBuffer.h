#pragma once
// Pixels read back from the screen or an off-screen target: 8-bit channels (3 for RGB,
// 4 for RGBA), rows from the top, as PNG files store them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"

struct PixelBuffer {
  int width = 0;
  int height = 0;
  int channels = 4;
  std::vector<uint8_t> bytes;

  bool empty() const { return width <= 0 || height <= 0 || bytes.empty(); }
  // (x, y) from the top-left; alpha 1 for RGB buffers.
  Color At(int x, int y) const;
  // The same pixels with the alpha channel dropped.
  PixelBuffer WithoutAlpha() const;
  // PNG encoding; empty for an empty buffer.
  std::vector<uint8_t> EncodeToPNG() const;
  // Writes a PNG file; false (and a log line) when it cannot.
  bool WritePNG(const std::string& path) const;
};
