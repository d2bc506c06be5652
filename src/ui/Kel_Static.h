#pragma once
// Shuffle for a list of any element type, from the front: entry i swaps with a random
// entry from i to the end (the coin spawn points of a level are shuffled this way).
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Random.h"

class Kel_Static {
 public:
  template <class T>
  static void ShuffleList(std::vector<T>& list) {
    const auto n = static_cast<int32_t>(list.size());
    for (int32_t i = 0; i + 1 < n; ++i) {
      const int32_t j = Random::Range(i, n);
      std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
  }
};
