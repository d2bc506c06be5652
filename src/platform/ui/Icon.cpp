/*
 * Converts between shapes and their names, using the enum value as index into the name list.
 */
#include "platform/ui/Icon.h"

bool Icon::ParseShape(const std::string& name, Shape& out) {
  const auto& names = ShapeNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return out = static_cast<Shape>(i), true;
  // `out` keeps its earlier value.
  return false;
}

void Icon::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  out["icon"] = FieldValue(ShapeNames()[static_cast<size_t>(shape)]);
}
