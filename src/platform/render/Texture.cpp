/*
 * Holds images as packed 8-bit RGBA words and finds them by name for the UI. A name leads to a
 * decoded texture or to a file still waiting; Find decodes a waiting file on demand and moves it
 * over to the decoded ones. The pixel and sampling setters bump the revision, which the renderer
 * compares with its GPU copy to decide on a new upload.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <map>

#include "platform/core/Log.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderState.h"

namespace {
// Ids start at 1 and are not handed out twice, so a cache keyed by id cannot take a new texture
// for a deleted one.
std::atomic<uint64_t> g_nextTexture{1};
std::map<std::string, std::shared_ptr<Texture>>& NamedTextures() { return RenderState::Get().namedTextures; }

uint32_t Pack(Color c) {
  auto b = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return b(c.r) | b(c.g) << 8 | b(c.b) << 16 | b(c.a) << 24;
}
}  // namespace

Texture::Texture(int width, int height)
    : w(std::max(width, 1)),
      h(std::max(height, 1)),
      pixels(static_cast<size_t>(w) * h, 0xffffffffu),
      textureId(g_nextTexture++) {}

void Texture::Register(const std::string& name, std::shared_ptr<Texture> texture) {
  SetNamed(NamedTextures(), name, std::move(texture));
}

std::shared_ptr<Texture> Texture::Find(const std::string& name) {
  if (auto known = FindNamed(NamedTextures(), name)) return known;
  auto& pending = RenderState::Get().pendingPictures;
  const auto it = pending.find(name);
  if (it == pending.end()) return nullptr;
  const PendingPictureFile file = std::move(it->second);
  // Removed before decoding, so an unreadable file is tried and logged once; later calls return
  // null without reading it again.
  pending.erase(it);
  std::string why;
  const auto picture = ImageFile::Load(file.path, &why, file.options.maxSide);
  if (!picture) {
    Log::Warning("Picture " + file.path + " (" + why + "); " + file.options.whenUnreadable);
    return nullptr;
  }
  auto texture = FromImage(*picture);
  texture->wrap = file.options.wrap;
  texture->filter = file.options.filter;
  Register(name, texture);
  return texture;
}

void Texture::RegisterFile(const std::string& name, const std::string& path, FileOptions options) {
  // A picture already decoded under this name would be found first and hide the new file.
  NamedTextures().erase(name);
  RenderState::Get().pendingPictures[name] = {path, std::move(options)};
}

bool Texture::Has(const std::string& name) {
  return NamedTextures().count(name) != 0 || RenderState::Get().pendingPictures.count(name) != 0;
}

std::shared_ptr<Texture> Texture::FromImage(const ImageFile& picture) {
  auto texture = std::make_shared<Texture>(picture.width(), picture.height());
  const auto& source = picture.GetPixels32();
  // The constructor raises each side to at least 1, so an empty picture has fewer pixels than the
  // texture; the rest stay white.
  const size_t n = std::min(source.size(), texture->pixels.size());
  for (size_t i = 0; i < n; ++i) {
    const Color32 c = source[i];
    texture->pixels[i] = uint32_t{c.r} | uint32_t{c.g} << 8 | uint32_t{c.b} << 16 | uint32_t{c.a} << 24;
  }
  return texture;
}

std::shared_ptr<Texture> Texture::CreateGridTile(int size, int border, Color fill, Color line) {
  auto tex = std::make_shared<Texture>(size, size);
  for (int y = 0; y < tex->h; ++y)
    for (int x = 0; x < tex->w; ++x) {
      // With size 4 and border 1, rows and columns 0 and 3 take the line colour and the inner 2x2
      // block the fill.
      const bool edge = x < border || y < border || x >= tex->w - border || y >= tex->h - border;
      tex->pixels[static_cast<size_t>(y) * tex->w + x] = Pack(edge ? line : fill);
    }
  return tex;
}

Color Texture::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, w - 1);
  y = std::clamp(y, 0, h - 1);
  const uint32_t p = pixels[static_cast<size_t>(y) * w + x];
  return Color::FromBytes(p & 0xff, (p >> 8) & 0xff, (p >> 16) & 0xff, p >> 24);
}

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  pixels[static_cast<size_t>(y) * w + x] = Pack(c);
  ++revision;
}

void Texture::SetPixels(const std::vector<Color>& colors) {
  const size_t n = std::min(colors.size(), pixels.size());
  for (size_t i = 0; i < n; ++i) pixels[i] = Pack(colors[i]);
  ++revision;
}

void Texture::SetFilterMode(Filter f) {
  filter = f;
  ++revision;
}
void Texture::SetWrapMode(Wrap m) {
  wrap = m;
  ++revision;
}
void Texture::SetAnisoLevel(int level) {
  aniso = std::max(level, 0);
  ++revision;
}
