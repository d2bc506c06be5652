#include "platform/render/ImageFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/render/PixelBuffer.h"

// The decoder comes from the distribution's stb library.
#include <stb_image.h>

ImageFile::ImageFile(int width, int height, std::vector<Color32> px) : w(width), h(height), pixels(std::move(px)) {
  // Makes the pixel count match the size, which GetPixel32 relies on for its index: missing pixels
  // become transparent black, surplus ones are cut off.
  pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
}

namespace {
// The picture's file, opened only when it is a regular file: a pipe or a device named as a
// picture would block the read or never end. Null and the reason otherwise.
FILE* OpenRegularFile(const std::string& path, std::string& why) {
  // Opening does not wait for a pipe's writer; the descriptor blocks again once it is known
  // to be a plain file.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = std::string("cannot open: ") + std::strerror(errno);
    return nullptr;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    why = "not a regular file";
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  FILE* file = fdopen(fd, "rb");
  if (!file) {
    close(fd);
    why = "cannot open";
  }
  return file;
}
}  // namespace

std::optional<ImageFile> ImageFile::Load(const std::string& path, std::string* error, int maxSide) {
  std::string why;
  FILE* file = OpenRegularFile(path, why);
  if (!file) {
    if (error) *error = why;
    return std::nullopt;
  }
  int width = 0, height = 0, channels = 0;
  // stbi_info_from_file leaves the file where it was.
  if (stbi_info_from_file(file, &width, &height, &channels) && (width > maxSide || height > maxSide)) {
    std::fclose(file);
    if (error)
      *error = "the picture is " + std::to_string(width) + "x" + std::to_string(height) + " pixels, larger than " +
               std::to_string(maxSide) + "x" + std::to_string(maxSide);
    return std::nullopt;
  }
  unsigned char* data = stbi_load_from_file(file, &width, &height, &channels, 4);
  std::fclose(file);
  if (!data) {
    if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "cannot read";
    return std::nullopt;
  }
  if (width <= 0 || height <= 0) {
    stbi_image_free(data);
    if (error) *error = "empty picture";
    return std::nullopt;
  }
  std::vector<Color32> px(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const unsigned char* line = data + static_cast<size_t>(height - 1 - y) * width * 4;  // file lines go top-down
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = line + static_cast<size_t>(x) * 4;
      px[static_cast<size_t>(y) * width + x] = {p[0], p[1], p[2], p[3]};
    }
  }
  stbi_image_free(data);
  return ImageFile(width, height, std::move(px));
}

Color ImageFile::GetPixel(int x, int y) const {
  const Color32 c = GetPixel32(x, y);
  return Color::FromBytes(c.r, c.g, c.b, c.a);
}

std::vector<Color> ImageFile::GetPixels() const {
  std::vector<Color> out;
  out.reserve(pixels.size());
  for (const Color32& c : pixels) out.push_back(Color::FromBytes(c.r, c.g, c.b, c.a));
  return out;
}

bool ImageFile::WritePng(const std::string& path) const {
  if (w <= 0 || h <= 0) return false;
  // Rows are stored from the bottom; PNG rows run from the top.
  PixelBuffer top{w, h, 4, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Color32 c = GetPixel32(x, h - 1 - y);
      uint8_t* p = &top.bytes[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
  return top.WritePNG(path);
}
