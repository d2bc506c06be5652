/*
 * Counts up atomically from 1, skipping 0 when the 32-bit counter wraps.
 */
#include "platform/core/HandleGenerations.h"

#include <atomic>

namespace {
std::atomic<uint32_t> g_next{1};
}

uint32_t HandleGenerations::Next() {
  uint32_t g = g_next++;
  if (g == 0) g = g_next++;
  return g;
}
