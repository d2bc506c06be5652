#pragma once
// A decoded RGBA picture (level pictures, pattern images, captures). Rows are counted
// from the bottom line, as textures are: GetPixel(x, 0) is on the picture's last line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Color32&) const = default;
};

class ImageFile {
 public:
  ImageFile() = default;
  // Pixels given bottom line first.
  ImageFile(int width, int height, std::vector<Color32> pixels);

  // The largest picture Load takes unless told otherwise, in pixels each way: level pictures
  // are read with it (the shipped ones are at most 32×32, and a board grows with its cells).
  static constexpr int kMaxSide = 128;

  // Decodes a PNG (or any format the decoder knows) into RGBA; on failure returns nothing
  // and puts the reason into `error` when given. A picture wider or taller than `maxSide`
  // is refused from its header, before it is decoded.
  static std::optional<ImageFile> Load(const std::string& path, std::string* error = nullptr, int maxSide = kMaxSide);

  int width() const { return w; }
  int height() const { return h; }
  Color32 GetPixel32(int x, int y) const { return pixels[static_cast<size_t>(y) * w + x]; }
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 c) { pixels[static_cast<size_t>(y) * w + x] = c; }
  // Every pixel as float colour, bottom line first.
  std::vector<Color> GetPixels() const;
  const std::vector<Color32>& GetPixels32() const { return pixels; }

  bool WritePng(const std::string& path) const;

 private:
  int w = 0, h = 0;
  std::vector<Color32> pixels;  // bottom line first
};
