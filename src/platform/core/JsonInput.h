#pragma once
// JSON read from outside the program — files, downloads, stored settings, replay and driver
// lines — with one limit on how deep it nests. The parser itself walks iteratively, but
// copying, comparing and printing a value recurse once per level: a document of a million
// brackets would run them out of stack. Deeper text is refused while it is read.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

class JsonInput {
 public:
  // Arrays and objects inside one another; the game's own documents stay far below it.
  static constexpr int kMaxDepth = 64;

  // The value, or a discarded one (is_discarded()) when `text` is not JSON or nests deeper
  // than kMaxDepth; `why` then says which ("not valid JSON", "nests deeper than 64 levels").
  static nlohmann::json Parse(std::string_view text, std::string* why = nullptr);
  // The same, keeping the order of object members.
  static nlohmann::ordered_json ParseOrdered(std::string_view text, std::string* why = nullptr);
};
