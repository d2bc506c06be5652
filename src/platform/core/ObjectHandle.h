#pragma once
// Generational ids for scene objects and components: a handle to a destroyed object never
// resolves, even after its slot is reused.
#include <cstdint>

struct ObjectHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object
  bool valid() const { return generation != 0; }
  bool operator==(const ObjectHandle&) const = default;
};

struct ComponentHandle {
  ObjectHandle object;
  uint64_t serial = 0;
  bool valid() const { return serial != 0; }
  bool operator==(const ComponentHandle&) const = default;
};
