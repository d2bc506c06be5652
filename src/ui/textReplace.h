#pragma once
// Replaces one name by another in the label on its own object (plain or rich text).
#include <string>

#include "platform/core/Component.h"

class textReplace : public CloneableComponent<textReplace> {
 public:
  // Every occurrence of `source` becomes `target`; an empty source changes nothing.
  void ApplyText(const std::string& source, const std::string& target);
};
