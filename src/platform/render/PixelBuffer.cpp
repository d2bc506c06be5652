/*
 * Looks up single pixels in a packed byte buffer and turns the whole buffer into PNG data.
 * WritePNG gets its bytes from EncodeToPNG and treats an empty result as nothing to write.
 */
#include "platform/render/PixelBuffer.h"

#include <fstream>

#include "platform/core/Log.h"

// The encoder comes from the distribution's stb library.
#include <stb_image_write.h>

Color PixelBuffer::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
  // With width 4 and 3 channels, pixel (1, 2) starts at byte (2 * 4 + 1) * 3 = 27.
  const size_t i = (static_cast<size_t>(y) * width + x) * channels;
  if (i + channels > bytes.size()) return Color::clear();
  return Color::FromBytes(bytes[i], bytes[i + 1], bytes[i + 2], channels == 4 ? bytes[i + 3] : 255);
}

PixelBuffer PixelBuffer::WithoutAlpha() const {
  if (channels == 3) return *this;
  PixelBuffer out{width, height, 3, {}};
  out.bytes.reserve(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i + 3 < bytes.size(); i += 4)
    out.bytes.insert(out.bytes.end(), bytes.begin() + i, bytes.begin() + i + 3);
  return out;
}

std::vector<uint8_t> PixelBuffer::EncodeToPNG() const {
  std::vector<uint8_t> out;
  // The encoder reads width * height * channels bytes, so a shorter buffer would be read past its
  // end.
  if (empty() || bytes.size() < static_cast<size_t>(width) * height * channels) return out;
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        auto* v = static_cast<std::vector<uint8_t>*>(ctx);
        const auto* p = static_cast<const uint8_t*>(data);
        // Appending keeps the result whole even if the encoder delivers it in several pieces.
        v->insert(v->end(), p, p + size);
      },
      &out, width, height, channels, bytes.data(), width * channels);
  return out;
}

bool PixelBuffer::WritePNG(const std::string& path) const {
  const std::vector<uint8_t> png = EncodeToPNG();
  if (png.empty()) {
    Log::Warning("Cannot write " + path + ": no pixels");
    return false;
  }
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // A failed open also ends here, since write leaves such a stream failed.
  if (!f) {
    Log::Warning("Cannot write " + path);
    return false;
  }
  return true;
}
