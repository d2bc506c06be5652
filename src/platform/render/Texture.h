#pragma once
// An RGBA image the renderer samples (the floor grid, sprites). Pixels are 8-bit RGBA,
// rows from the bottom. Changing pixels or sampling settings bumps the version so the GPU
// copy is refreshed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"

class ImageFile;

class Texture {
 public:
  enum class Filter { Point, Bilinear, Trilinear };
  enum class Wrap { Repeat, Clamp };

  Texture(int width, int height);

  // Pictures that UI images name (store icons, level pictures), kept by the running engine.
  // Find gives null for an unknown name.
  static void Register(const std::string& name, std::shared_ptr<Texture> texture);
  static std::shared_ptr<Texture> Find(const std::string& name);
  // A picture file under `name`, decoded (at most `maxSide` pixels each way) the first time
  // Find asks for the name, that is when it is first drawn: a headless run never decodes it.
  // A file that cannot be decoded is logged then, ending with `whenUnreadable`, and Find gives null.
  struct FileOptions {
    int maxSide = 1024;
    Wrap wrap = Wrap::Clamp;
    Filter filter = Filter::Trilinear;
    std::string whenUnreadable = "nothing is drawn in its place";
  };
  static void RegisterFile(const std::string& name, const std::string& path, FileOptions options);
  // Registered, or waiting for its file to be decoded.
  static bool Has(const std::string& name);
  // The decoded picture's pixels as they are, without a trip through float colours.
  static std::shared_ptr<Texture> FromImage(const ImageFile& picture);

  // A tile with a border `border` pixels wide: the floor grid drawn once per cell.
  static std::shared_ptr<Texture> CreateGridTile(int size, int border, Color fill, Color line);

  int width() const { return w; }
  int height() const { return h; }
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  void SetPixels(const std::vector<Color>& colors);
  const std::vector<uint32_t>& rawPixels() const { return pixels; }

  Filter filterMode() const { return filter; }
  Wrap wrapMode() const { return wrap; }
  // 0 or 1: no anisotropic filtering; higher values ask for it (see QualitySettings).
  int anisoLevel() const { return aniso; }
  void SetFilterMode(Filter f);
  void SetWrapMode(Wrap m);
  void SetAnisoLevel(int level);

  uint32_t version() const { return revision; }
  uint64_t id() const { return textureId; }

 private:
  int w, h;
  std::vector<uint32_t> pixels;
  Filter filter = Filter::Trilinear;
  Wrap wrap = Wrap::Repeat;
  int aniso = 1;
  uint32_t revision = 0;
  uint64_t textureId;
};
