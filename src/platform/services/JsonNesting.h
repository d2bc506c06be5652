#pragma once
// How deeply a JSON text nests arrays and objects, found without parsing it: a parser builds
// one value per level, so a body of a million '[' would take a hundred times its size in
// memory. The studio server's routes refuse bodies nested deeper than kMaxDepth before
// parsing them; the limit is the one every JSON reader of the game keeps (JsonInput).
#include <cstddef>
#include <string>

#include "platform/core/JsonInput.h"

class JsonNesting {
 public:
  static constexpr size_t kMaxDepth = JsonInput::kMaxDepth;
  // Whether no array or object in `text` lies deeper than `limit` (brackets in strings do not count).
  static bool Within(const std::string& text, size_t limit = kMaxDepth);
};
