#pragma once
// Builds the renderer's GL programs (platform-internal) and keeps their linked binaries in a
// folder, where the driver can hand them out (program binaries: GL 4.1 or
// GL_ARB_get_program_binary, with at least one binary format; never in the browser). A file
// is used only when its key — the driver's vendor, renderer and version and the program's
// sources — and its checksum match and the driver links it; any other file is ignored and
// rewritten from a fresh compile. Needs a current GL context.
#include <cstdint>
#include <string>
#include <vector>

class GlProgramCache {
 public:
  GlProgramCache();

  // Where the binaries live; empty (the default) keeps none.
  void SetFolder(std::string folder);
  // The linked program `name` of the two GLSL sources, from the folder when a matching file
  // is there. Throws std::runtime_error when the sources do not compile or link.
  unsigned Build(const std::string& name, const std::string& vertex, const std::string& fragment);

  bool binariesSupported() const { return supported; }
  int loadedCount() const { return loaded; }
  int compiledCount() const { return compiled; }

  // The cache file's layout, for reading and writing it.
  struct Blob {
    uint64_t key = 0;
    uint32_t format = 0;
    std::vector<uint8_t> bytes;
  };
  static std::vector<uint8_t> Encode(const Blob& blob);
  // False when the bytes are not a whole, intact cache file.
  static bool Decode(const std::vector<uint8_t>& file, Blob& blob);

 private:
  std::string PathOf(const std::string& name) const;
  uint64_t KeyOf(const std::string& vertex, const std::string& fragment) const;
  unsigned Load(const std::string& name, uint64_t key);
  void Store(const std::string& name, uint64_t key, unsigned program);

  bool supported = false;
  std::string driver;  // vendor, renderer and version, one per line
  std::string dir;
  int loaded = 0, compiled = 0;
};
