#pragma once
// Byte-level helpers shared by the readers and writers of binary files: little-endian numbers
// and a 64-bit FNV-1a digest (not cryptographic: it tells stale or damaged data, not forged).
#include <cstddef>
#include <cstdint>
#include <vector>

struct Bytes {
  static constexpr uint64_t kFnvOffset = 14695981039346656037ull;
  static constexpr uint64_t kFnvPrime = 1099511628211ull;

  // The unsigned number in the `bytes` (1–8) bytes at `p`, least significant first.
  static uint64_t ReadLittle(const uint8_t* p, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
  }
  // Appends the low `bytes` bytes of `v`, least significant first.
  static void AppendLittle(std::vector<uint8_t>& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  // The digest `h` carried on over `size` bytes.
  static uint64_t Fnv1a(const void* data, size_t size, uint64_t h = kFnvOffset) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * kFnvPrime;
    return h;
  }
};
