#pragma once
// The store and level screens name every entry object after its identity ("0", "17", …).
#include <cstdint>
#include <string>

class EntryName {
 public:
  // The decimal number an entry object is named; 0, with "Error at " and the name in the log,
  // when the name is not one.
  static int32_t Parse(const std::string& name);
};
