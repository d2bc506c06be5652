#pragma once
// Writes a developer capture (a picture of the screen or of one camera) as a PNG file into the
// persistent data folder and logs where it went.
#include <string>

struct PixelBuffer;

class CaptureFile {
 public:
  // True when the file was written; an empty picture (no GPU) or a failed write logs why.
  static bool Write(const PixelBuffer& pixels, const std::string& fileName);
  static std::string PathOf(const std::string& fileName);
};
