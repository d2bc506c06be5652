#pragma once
// Generation numbers for handles (sequences, tweens) that are unique across the whole
// process, so a handle kept from an earlier engine never names something of a later one.
// Never returns 0, which no live handle carries.
#include <cstdint>

class HandleGenerations {
 public:
  static uint32_t Next();
};
