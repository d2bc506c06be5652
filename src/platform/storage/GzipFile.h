#pragma once
// Reads a gzip-compressed file (one member, as `gzip -9n` writes it) whole into memory: the
// shipped models are stored so, a quarter of their plain size. The trailer's length and CRC-32
// are checked, so a damaged or cut file is refused with a reason instead of read half.
#include <cstdint>
#include <string>
#include <vector>

class GzipFile {
 public:
  // The unpacked bytes of `path`; false with `why` set when it cannot be read or unpacked.
  static bool Read(const std::string& path, std::vector<uint8_t>& out, std::string* why = nullptr);
  // The same for bytes already in memory.
  static bool Unpack(const std::vector<uint8_t>& packed, std::vector<uint8_t>& out, std::string* why = nullptr);
  // The CRC-32 of `size` bytes at `data` (the checksum gzip and PNG use).
  static uint32_t Crc32(const uint8_t* data, size_t size);

  // Larger unpacked files are refused: no shipped file comes near it.
  static constexpr uint32_t kMaxUnpackedBytes = 64u << 20;
};
