/*
 * Numbers off-screen targets from one process-wide counter and keeps the named ones in the running
 * engine's state, while their pixels are handed out as a copy.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <atomic>
#include <map>

#include "platform/render/RenderState.h"

namespace {
std::atomic<uint64_t> g_nextTarget{1};
std::map<std::string, std::shared_ptr<RenderTexture>>& NamedTargets() { return RenderState::Get().namedTargets; }
}  // namespace

// A side of 0 or less becomes 1, so a target has at least one pixel.
RenderTexture::RenderTexture(int width, int height, int depthBits)
    : w(std::max(width, 1)), h(std::max(height, 1)), depth(depthBits), targetId(g_nextTarget++) {}

RenderTexture::~RenderTexture() = default;

PixelBuffer RenderTexture::ReadPixels() const { return contents; }

void RenderTexture::Register(const std::string& name, std::shared_ptr<RenderTexture> texture) {
  SetNamed(NamedTargets(), name, std::move(texture));
}

std::shared_ptr<RenderTexture> RenderTexture::Find(const std::string& name) { return FindNamed(NamedTargets(), name); }
