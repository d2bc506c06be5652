#pragma once
// Where a wrapped label may start a new line. Words break after their trailing spaces;
// Chinese and Japanese, written without spaces, break between any two of their characters,
// except before closing punctuation and small kana ("。", "」", "ッ", "ー") and after opening
// punctuation ("「", "（"). Korean is written with spaces and breaks at them only.
#include <string_view>
#include <vector>

class LineBreaks {
 public:
  // `text` cut at every place a line may break; the pieces joined give `text` back.
  static std::vector<std::string_view> Pieces(std::string_view text);
};
