#include "platform/storage/GzipFile.h"

#include <stb_image.h>

#include <fstream>
#include <iterator>

#include "platform/core/Bytes.h"

namespace {
constexpr uint8_t kExtraField = 4, kNameField = 8, kCommentField = 16, kHeaderCrc = 2;

// Skips a zero-ended field starting at `at`; false when it runs past `end`.
bool SkipText(const std::vector<uint8_t>& bytes, size_t& at, size_t end) {
  while (at < end && bytes[at] != 0) ++at;
  return at++ < end;
}

// Where the deflate data of a gzip member starts (0: not a gzip header).
size_t DeflateStart(const std::vector<uint8_t>& bytes, size_t end) {
  if (end < 10 || bytes[0] != 0x1f || bytes[1] != 0x8b || bytes[2] != 8) return 0;
  const uint8_t flags = bytes[3];
  size_t at = 10;
  if (flags & kExtraField) {
    if (at + 2 > end) return 0;
    at += 2 + Bytes::ReadLittle(&bytes[at], 2);
  }
  if ((flags & kNameField) && !SkipText(bytes, at, end)) return 0;
  if ((flags & kCommentField) && !SkipText(bytes, at, end)) return 0;
  if (flags & kHeaderCrc) at += 2;
  return at <= end ? at : 0;
}

bool Refuse(std::string* why, const char* reason) {
  if (why) *why = reason;
  return false;
}
}  // namespace

uint32_t GzipFile::Crc32(const uint8_t* data, size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

bool GzipFile::Unpack(const std::vector<uint8_t>& packed, std::vector<uint8_t>& out, std::string* why) {
  if (packed.size() < 18) return Refuse(why, "not a gzip file (too short)");
  const size_t trailer = packed.size() - 8;
  const size_t start = DeflateStart(packed, trailer);
  if (start == 0) return Refuse(why, "not a gzip file");
  const auto crc = static_cast<uint32_t>(Bytes::ReadLittle(&packed[trailer], 4));
  const auto size = static_cast<uint32_t>(Bytes::ReadLittle(&packed[trailer + 4], 4));
  if (size > kMaxUnpackedBytes) return Refuse(why, "the gzip file unpacks larger than any asset");
  // One byte of room past the stated length tells a longer stream from an exact one. The
  // stream ends itself; the decoder is handed the trailer too, since it reads a few bytes ahead
  // and refuses a stream whose last codes sit in the final bytes of what it was given.
  out.assign(size + 1, 0);
  const int got = stbi_zlib_decode_noheader_buffer(reinterpret_cast<char*>(out.data()), static_cast<int>(out.size()),
                                                   reinterpret_cast<const char*>(&packed[start]),
                                                   static_cast<int>(packed.size() - start));
  if (got < 0 || static_cast<uint32_t>(got) != size)
    return Refuse(why, "the gzip file is damaged (its data does not unpack to its length)");
  out.resize(size);
  if (Crc32(out.data(), out.size()) != crc)
    return Refuse(why, "the gzip file is damaged (its checksum does not match)");
  return true;
}

bool GzipFile::Read(const std::string& path, std::vector<uint8_t>& out, std::string* why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Refuse(why, "cannot open the file");
  const std::vector<uint8_t> packed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Unpack(packed, out, why);
}
