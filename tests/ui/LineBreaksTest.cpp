#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/LineBreaks.h"

TEST(LineBreaks, LatinBreaksAtSpacesAndChineseAndJapaneseBetweenLetters) {
  struct Case {
    const char* text;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"TAP TO  PLAY", {"TAP ", "TO  ", "PLAY"}},
      {" LEAD", {" ", "LEAD"}},
      {"", {}},
      {"点击开始", {"点", "击", "开", "始"}},
      // No line starts with closing punctuation, a small kana or the long vowel mark.
      {"コイン。獲得", {"コ", "イ", "ン。", "獲", "得"}},
      {"ショップ", {"ショッ", "プ"}},
      {"ルール", {"ルー", "ル"}},
      {"你好，世界！", {"你", "好，", "世", "界！"}},
      // No line ends with opening punctuation.
      {"「報酬」を", {"「報", "酬」", "を"}},
      // Digits and Latin letters stay with each other; a space still breaks.
      {"レベル12", {"レ", "ベ", "ル12"}},
      {"残り 3回", {"残", "り ", "3回"}},
      // Korean wraps at its spaces only.
      {"탭하여 시작", {"탭하여 ", "시작"}},
      // Bytes that are no UTF-8 letter are kept and never split a letter.
      {"\xE3\x81", {"\xE3\x81"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    std::string joined;
    for (const std::string_view piece : LineBreaks::Pieces(c.text)) {
      got.emplace_back(piece);
      joined += piece;
    }
    EXPECT_EQ(got, c.pieces) << c.text;
    EXPECT_EQ(joined, c.text);
  }
}
