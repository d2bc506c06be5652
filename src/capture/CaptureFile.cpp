/*
 * Joins the file name to the persistent data path and writes the pixels there as PNG, turning an
 * empty buffer away with a warning before any encoding starts.
 */
#include "capture/CaptureFile.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/PixelBuffer.h"

std::string CaptureFile::PathOf(const std::string& fileName) { return Paths::persistentDataPath() + "/" + fileName; }

bool CaptureFile::Write(const PixelBuffer& pixels, const std::string& fileName) {
  const std::string path = PathOf(fileName);
  if (pixels.empty()) {
    Log::Warning("Capture " + path + " not written: nothing was rendered");
    return false;
  }
  if (!pixels.WritePNG(path)) return false;
  Log::Info(path);
  return true;
}
