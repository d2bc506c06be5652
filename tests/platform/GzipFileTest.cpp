/*
 * Checks the gzip reader against the system's own gzip tool, so the expected bytes come from a
 * second implementation. One test unpacks a shipped model both ways, then loads the packed and the
 * plain file and compares the meshes. The other packs generated text, makes sure the undamaged
 * file reads, and then damages a fresh copy in one way per case. Both need a gzip command on the
 * machine.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/ModelFile.h"
#include "platform/storage/GzipFile.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {
std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}
}  // namespace

// A shipped model unpacks to what the system's gzip makes of it, and reads as that plain file.
TEST(GzipFile, AShippedModelReadsAsItsPlainFile) {
  TempDir dir;
  const std::string packed = BRIMFOLD_SOURCE_DIR "/assets/models/10_cocoa_jeep.glb.gz";
  const std::filesystem::path plain = dir.path() / "model.glb";
  RunCommand("gzip -dc " + packed + " > " + plain.string());
  std::vector<uint8_t> unpacked;
  std::string why;
  ASSERT_TRUE(GzipFile::Read(packed, unpacked, &why)) << why;
  EXPECT_EQ(unpacked, FileBytes(plain));

  const auto fromPacked = ModelFile::Load(packed, &why);
  ASSERT_TRUE(fromPacked) << why;
  const auto fromPlain = ModelFile::Load(plain.string(), &why);
  ASSERT_TRUE(fromPlain) << why;
  EXPECT_EQ(fromPacked->triangles(), fromPlain->triangles());
  EXPECT_EQ(fromPacked->packedColors(), fromPlain->packedColors());
  ASSERT_EQ(fromPacked->vertices().size(), fromPlain->vertices().size());
  EXPECT_EQ(0, std::memcmp(fromPacked->vertices().data(), fromPlain->vertices().data(),
                           fromPlain->vertices().size() * sizeof(Vector3)));
}

// gzip's own files (with the file name in the header) read; damaged or cut ones are refused
// with a reason, never read half.
TEST(GzipFile, ReadsGzipsFilesAndRefusesDamagedOnes) {
  TempDir dir;
  std::string text;
  // The numbers jump from line to line (0, 919, 838 and so on), so the packed data stays long
  // enough to cut and to flip bits in.
  for (int i = 0; i < 2000; ++i) text += "cube " + std::to_string(i * 7919 % 1000) + "\n";
  std::ofstream(dir.path() / "cubes.txt") << text;
  RunCommand("gzip -9 -k " + (dir.path() / "cubes.txt").string());
  const std::vector<uint8_t> good = FileBytes(dir.path() / "cubes.txt.gz");
  ASSERT_GT(good.size(), 40u);
  // Bit 3 of the flags byte marks a stored file name; without it the skipping of that field would
  // go untested.
  ASSERT_NE(good[3] & 8, 0) << "gzip stores the file name";

  std::vector<uint8_t> out;
  std::string why;
  ASSERT_TRUE(GzipFile::Unpack(good, out, &why)) << why;
  EXPECT_EQ(std::string(out.begin(), out.end()), text);

  // A gzip file ends in eight bytes: the checksum, then the unpacked length, both lowest byte
  // first. So size - 8 hits the checksum, size - 4 the low byte of the length, and 0x7f in the
  // last byte claims over two billion bytes.
  const struct {
    const char* what;
    void (*damage)(std::vector<uint8_t>&);
  } cases[] = {
      {"cut in the middle", [](std::vector<uint8_t>& b) { b.resize(b.size() / 2); }},
      {"a flipped bit in the data", [](std::vector<uint8_t>& b) { b[b.size() / 2] ^= 0x10; }},
      {"a wrong checksum", [](std::vector<uint8_t>& b) { b[b.size() - 8] ^= 1; }},
      {"a wrong length", [](std::vector<uint8_t>& b) { b[b.size() - 4] ^= 1; }},
      {"a length past any asset", [](std::vector<uint8_t>& b) { b[b.size() - 1] = 0x7f; }},
      {"not gzip at all", [](std::vector<uint8_t>& b) { b[0] = 'P'; }},
      {"a name field with no end", [](std::vector<uint8_t>& b) {
         // The name starts after the ten-byte fixed header and ends at a zero byte, which this
         // leaves nowhere in the file.
         std::fill(b.begin() + 10, b.end(), uint8_t{'x'});
       }},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes = good;
    c.damage(bytes);
    WriteBytes(dir.path() / "damaged.glb.gz", bytes);
    // A reason left over from the case before would satisfy the check below.
    why.clear();
    EXPECT_FALSE(GzipFile::Read((dir.path() / "damaged.glb.gz").string(), out, &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
  // A damaged model is a load failure with the reason, as for any other broken model file.
  EXPECT_FALSE(ModelFile::Load((dir.path() / "damaged.glb.gz").string(), &why));
  EXPECT_FALSE(why.empty());
  const uint8_t check[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  // The published check value of CRC-32 for the digits 1 to 9.
  EXPECT_EQ(GzipFile::Crc32(check, sizeof check), 0xCBF43926u);
}
