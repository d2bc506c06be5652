/*
 * Turns pairs of GLSL sources into linked GL programs, skipping the compiler when a stored binary
 * still fits. Build hashes the driver strings and both sources into a key and asks Load for a file
 * with that key; when Load returns 0 it compiles, links and hands the result to Store. Any trouble
 * with a file only costs a compile, while faulty sources throw. The constructor reads the driver's
 * strings, so the GL context must be current by then.
 */
#include "platform/render/gl/GlProgramCache.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/core/Bytes.h"
#include "platform/core/Log.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlShaders.h"

namespace {
constexpr char kMagic[8] = {'B', 'F', 'P', 'R', 'O', 'G', '1', '\n'};
// 8 + 8 + 4 + 4 + 8 = 32 bytes; Encode writes the fields in this order and Decode reads them at
// fixed offsets, so the two change together.
constexpr size_t kHeaderSize = sizeof kMagic + 8 + 4 + 4 + 8;  // magic, key, format, length, checksum

std::string GlText(GLenum what) {
  const auto* s = reinterpret_cast<const char*>(glGetString(what));
  return s ? s : "";
}

unsigned CompileShaderStage(GLenum type, const std::string& source) {
#if BRIMFOLD_GLES
  const std::string text = GlShaders::EsVariant(source.c_str());
#else
  const std::string& text = source;
#endif
  const char* src = text.c_str();
  const unsigned s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  int ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[2048];
    glGetShaderInfoLog(s, sizeof info, nullptr, info);
    // The log is read before this, because it goes away with the shader.
    glDeleteShader(s);
    throw std::runtime_error(std::string("shader does not compile: ") + info);
  }
  return s;
}

bool Linked(unsigned program) {
  int ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  return ok != 0;
}
}  // namespace

GlProgramCache::GlProgramCache() {
#if !BRIMFOLD_GLES
  GLint formats = 0;
  // The format count is queried only where GL knows the enum; elsewhere it stays 0 and caching is
  // off.
  if (epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary"))
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  supported = formats > 0;
#endif
  driver = GlText(GL_VENDOR) + "\n" + GlText(GL_RENDERER) + "\n" + GlText(GL_VERSION);
}

void GlProgramCache::SetFolder(std::string folder) { dir = std::move(folder); }

std::string GlProgramCache::PathOf(const std::string& name) const {
  return (std::filesystem::path(dir) / (name + ".glprogram")).string();
}

uint64_t GlProgramCache::KeyOf(const std::string& vertex, const std::string& fragment) const {
  // Each hash continues from the one before. The extra byte between the parts keeps their borders
  // in the key: text moved from the end of the vertex source to the start of the fragment source
  // feeds different bytes.
  uint64_t h = Bytes::Fnv1a(driver.data(), driver.size());
  h = Bytes::Fnv1a("", 1, h);
  h = Bytes::Fnv1a(vertex.data(), vertex.size(), h);
  h = Bytes::Fnv1a("", 1, h);
  return Bytes::Fnv1a(fragment.data(), fragment.size(), h);
}

std::vector<uint8_t> GlProgramCache::Encode(const Blob& blob) {
  std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
  Bytes::AppendLittle(out, blob.key, 8);
  Bytes::AppendLittle(out, blob.format, 4);
  Bytes::AppendLittle(out, blob.bytes.size(), 4);
  Bytes::AppendLittle(out, Bytes::Fnv1a(blob.bytes.data(), blob.bytes.size()), 8);
  out.insert(out.end(), blob.bytes.begin(), blob.bytes.end());
  return out;
}

bool GlProgramCache::Decode(const std::vector<uint8_t>& file, Blob& blob) {
  // The size is tested first, so the comparison and the header reads below stay inside the file.
  if (file.size() < kHeaderSize || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) return false;
  const uint8_t* p = file.data() + sizeof kMagic;
  // Counted from the end of the magic, the key is at 0, the format at 8, the length at 12 and the
  // checksum at 16.
  const uint64_t length = Bytes::ReadLittle(p + 12, 4);
  if (length == 0 || file.size() - kHeaderSize != length) return false;
  const uint8_t* payload = file.data() + kHeaderSize;
  if (Bytes::Fnv1a(payload, length) != Bytes::ReadLittle(p + 16, 8)) return false;
  // The blob is filled only after the checks have passed; a false return leaves it as it was.
  blob.key = Bytes::ReadLittle(p, 8);
  blob.format = static_cast<uint32_t>(Bytes::ReadLittle(p + 8, 4));
  blob.bytes.assign(payload, payload + length);
  return true;
}

unsigned GlProgramCache::Build(const std::string& name, const std::string& vertex, const std::string& fragment) {
  const bool cached = supported && !dir.empty();
  const uint64_t key = cached ? KeyOf(vertex, fragment) : 0;
  if (cached) {
    // GL does not use 0 as a program name, so Load returns it for "nothing usable".
    if (const unsigned p = Load(name, key)) {
      ++loaded;
      Log::Info("Shader program " + name + " loaded from the cache");
      return p;
    }
  }
  const unsigned v = CompileShaderStage(GL_VERTEX_SHADER, vertex);
  unsigned f = 0;
  try {
    f = CompileShaderStage(GL_FRAGMENT_SHADER, fragment);
  } catch (...) {
    // The vertex shader already exists when the fragment source fails, and nobody else would
    // release it.
    glDeleteShader(v);
    throw;
  }
  const unsigned p = glCreateProgram();
#if !BRIMFOLD_GLES
  // The hint takes effect at link time, so it has to be set before glLinkProgram.
  if (cached) glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
#endif
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Attached shaders are only marked for deletion here; GL frees them together with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  if (!Linked(p)) {
    char info[2048];
    glGetProgramInfoLog(p, sizeof info, nullptr, info);
    glDeleteProgram(p);
    throw std::runtime_error(std::string("shader does not link: ") + info);
  }
  ++compiled;
  if (cached) Store(name, key, p);
  return p;
}

unsigned GlProgramCache::Load(const std::string& name, uint64_t key) {
#if BRIMFOLD_GLES
  (void)name;
  (void)key;
  return 0;
#else
  std::ifstream in(PathOf(name), std::ios::binary);
  if (!in) return 0;
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
  Blob blob;
  // There is one file per program name, so after a driver or source change the old file is found,
  // rejected by its key and later overwritten by Store.
  if (!Decode(file, blob) || blob.key != key) {
    Log::Info("Shader program " + name + ": the cached copy is stale or damaged, compiling it");
    return 0;
  }
  const unsigned p = glCreateProgram();
  glProgramBinary(p, blob.format, blob.bytes.data(), static_cast<GLsizei>(blob.bytes.size()));
  if (Linked(p)) return p;
  // A driver that refuses the binary (updated, or another format) may also flag an error,
  // which is this attempt's and no drawing's.
  glDeleteProgram(p);
  while (glGetError() != GL_NO_ERROR) {
  }
  Log::Info("Shader program " + name + ": the driver refused the cached copy, compiling it");
  return 0;
#endif
}

void GlProgramCache::Store(const std::string& name, uint64_t key, unsigned program) {
#if BRIMFOLD_GLES
  (void)name;
  (void)key;
  (void)program;
#else
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return;
  Blob blob;
  blob.key = key;
  blob.bytes.resize(static_cast<size_t>(length));
  GLenum format = 0;
  GLsizei written = 0;
  glGetProgramBinary(program, length, &written, &format, blob.bytes.data());
  if (written <= 0) return;
  // The driver may write less than it announced; the surplus must not reach the stored length and
  // checksum.
  blob.bytes.resize(static_cast<size_t>(written));
  blob.format = format;
  // Written beside and renamed over, so a start that ends half-way leaves no torn file.
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(dir, ec);
  const std::string path = PathOf(name), partial = path + ".partial";
  const std::vector<uint8_t> bytes = Encode(blob);
  bool whole = false;
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    whole = out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())) &&
            out.flush();
  }
  // The stream has been closed by the end of its block, so a complete file takes the final name.
  if (whole) fs::rename(partial, path, ec);
  // Errors arrive through ec rather than as exceptions: a folder that cannot be written leaves the
  // freshly compiled program usable.
  if (!whole || ec) fs::remove(partial, ec);
#endif
}
