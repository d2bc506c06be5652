#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "gui/GuiFixture.h"
#include "platform/core/Log.h"
#include "platform/render/Graphics.h"
#include "platform/render/gl/GlProgramCache.h"

namespace {
namespace fs = std::filesystem;

std::vector<uint8_t> ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class ProgramCacheTest : public GuiFixture {
 protected:
  // A new window and GL context on the same engine and data folder: the next start.
  void ReopenWindow() {
    window->Detach();
    window.reset();
    Log::Clear();
    GameWindow::Options options;
    options.width = windowSize[0];
    options.height = windowSize[1];
    options.vsync = false;
    window = GameWindow::Open(options, nullptr);
    ASSERT_TRUE(window);
    window->Attach(*engine);
  }
  Color CubeTop() { return PixelAt(Capture(), {0, 0.5f, 0}); }
  fs::path Stored(const char* program) const { return dataDir.path() / "shaders" / (std::string(program) + ".glprogram"); }
};

// The programs a frame draws with are stored on the first start and loaded on the next; a
// damaged file, or one the driver refuses, is compiled again and rewritten, and the frame
// looks the same every time.
TEST_F(ProgramCacheTest, ASecondStartLoadsTheStoredProgramsAndABadFileIsCompiledAgain) {
  BuildStage();
  AddCube({0, 0, 0}, {0.9f, 0.2f, 0.25f});
  Frames(1);
  const Color compiled = CubeTop();
  ASSERT_EQ(Dominant(compiled), 0);
  if (!fs::exists(Stored("mesh"))) GTEST_SKIP() << "this driver hands out no program binaries";
  EXPECT_EQ(Log::Count("loaded from the cache"), 0u);
  EXPECT_FALSE(fs::exists(Stored("sprite"))) << "a program no frame drew with was built";

  ReopenWindow();
  EXPECT_TRUE(Near(CubeTop(), compiled, 0.01f));
  for (const char* program : {"mesh", "depth"})
    EXPECT_EQ(Log::Count(std::string("Shader program ") + program + " loaded from the cache"), 1u) << program;

  // The mesh program's file loses its tail; the depth program's is intact as a file but its
  // binary is garbage the driver has to turn down.
  std::vector<uint8_t> mesh = ReadBytes(Stored("mesh"));
  mesh.resize(mesh.size() / 2);
  WriteBytes(Stored("mesh"), mesh);
  GlProgramCache::Blob depth;
  ASSERT_TRUE(GlProgramCache::Decode(ReadBytes(Stored("depth")), depth));
  for (size_t i = 0; i < depth.bytes.size(); i += 3) depth.bytes[i] ^= 0x5a;
  WriteBytes(Stored("depth"), GlProgramCache::Encode(depth));

  ReopenWindow();
  EXPECT_TRUE(Near(CubeTop(), compiled, 0.01f));
  EXPECT_EQ(Log::Count("Shader program mesh: the cached copy is stale or damaged"), 1u);
  EXPECT_EQ(Log::Count("Shader program depth: the driver refused the cached copy"), 1u);
  EXPECT_EQ(Graphics::glErrorCount(), 0);

  ReopenWindow();
  Frames(1);
  EXPECT_EQ(Log::Count("loaded from the cache"), 2u) << "the bad files were rewritten";
}

// The file layout refuses anything that is not a whole file of its own.
TEST(ProgramCacheFile, OnlyAWholeIntactFileDecodes) {
  const GlProgramCache::Blob blob{0x1234abcdull, 7, {1, 2, 3, 4, 5}};
  const std::vector<uint8_t> file = GlProgramCache::Encode(blob);
  GlProgramCache::Blob back;
  ASSERT_TRUE(GlProgramCache::Decode(file, back));
  EXPECT_EQ(back.key, blob.key);
  EXPECT_EQ(back.format, blob.format);
  EXPECT_EQ(back.bytes, blob.bytes);
  std::vector<uint8_t> flipped = file, longer = file, shorter = file, foreign = file;
  flipped.back() ^= 1;
  longer.push_back(0);
  shorter.pop_back();
  foreign[0] = 'X';
  for (const auto& bad : {flipped, longer, shorter, foreign, std::vector<uint8_t>{}})
    EXPECT_FALSE(GlProgramCache::Decode(bad, back));
}
}  // namespace
