#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <atomic>

namespace {
std::atomic<uint64_t> g_nextTarget{1};
}

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : w(std::max(width, 1)), h(std::max(height, 1)), depth(depthBits), targetId(g_nextTarget++) {}

RenderTexture::~RenderTexture() = default;

PixelBuffer RenderTexture::ReadPixels() const { return contents; }
