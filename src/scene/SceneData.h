#pragma once
// Reading helpers shared by the scene set-up's data tables.
#include <string>
#include <vector>

#include "platform/core/DataNode.h"

namespace scene_data {
// An enumeration written as one of its member names (index = underlying value).
template <class E>
E EnumValue(const DataNode& node, const std::vector<std::string>& names) {
  const std::string text = node.AsString();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == text) return static_cast<E>(i);
  throw DataError(node.Describe() + ": '" + text + "' is not one of the member names");
}
}  // namespace scene_data
