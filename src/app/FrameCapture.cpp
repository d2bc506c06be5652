/*
 * Saves presented frames as numbered PNG files. The constructor proves the folder writable; after
 * that, each CaptureNext call arms one frame, whose callback encodes and writes it and counts the
 * success or keeps the first failure.
 */
#include "app/FrameCapture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/render/GameWindow.h"
#include "platform/render/PixelBuffer.h"

FrameCapture::FrameCapture(std::string dir, int framesPerSecond) : folder(std::move(dir)), fps(framesPerSecond) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) throw std::runtime_error("--capture-frames: cannot make the folder " + folder);
  // The inner block closes the probe file before it is removed, as some systems refuse to delete
  // an open file.
  const fs::path probe = fs::path(folder) / ".write-check";
  {
    std::ofstream f(probe, std::ios::binary | std::ios::trunc);
    if (!(f << 'x') || !f.flush()) throw std::runtime_error("--capture-frames: cannot write into " + folder);
  }
  fs::remove(probe, ec);
}

void FrameCapture::CaptureNext(GameWindow& window) {
  char name[32];
  std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(next++));
  const std::string path = (std::filesystem::path(folder) / name).string();
  // The path is copied but `this` is captured, so the object must outlive the armed frame. The
  // number is used up on arming, so a failed write leaves a gap.
  window.CaptureNextFrame([this, path](const PixelBuffer& frame) {
    const std::vector<uint8_t> png = frame.EncodeToPNG();
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!png.empty() && f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size())))
      ++written;
    else if (failure.empty())
      failure = "cannot write " + path;
  });
}
