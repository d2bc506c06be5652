#include "platform/ui/LineBreaks.h"

#include <algorithm>
#include <cstdint>

namespace {
struct Letter {
  char32_t code;
  size_t at;  // first byte
};

// UTF-8 letters; a byte that starts no valid sequence stands for itself.
std::vector<Letter> Letters(std::string_view text) {
  std::vector<Letter> out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 1;
    char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
    size_t n = 1;
    for (; n < length && i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80; ++n)
      code = (code << 6) | (static_cast<unsigned char>(text[i + n]) & 0x3F);
    if (n < length) code = lead, n = 1;  // cut short: the lead byte alone
    out.push_back({code, i});
    i += n;
  }
  return out;
}

bool IsCjk(char32_t c) {
  return (c >= 0x3000 && c <= 0x30FF) ||  // CJK punctuation, hiragana, katakana
         (c >= 0x31F0 && c <= 0x31FF) ||  // katakana for Ainu
         (c >= 0x3400 && c <= 0x4DBF) ||  // ideographs, extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||  // ideographs
         (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
         (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms, half-width katakana
         (c >= 0x20000 && c <= 0x3FFFF);  // ideographs, later extensions
}

bool Among(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

// Letters that never start a line: closing punctuation, iteration marks, the long vowel mark and small kana.
bool ClosesLine(char32_t c) {
  return Among(c, U"、。，．：；！？）」』】〉》〕〗〙〛｝］・ー〜々ゝゞヽヾ…‥‼⁇") ||
         Among(c, U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ");
}

// Letters that never end a line.
bool OpensLine(char32_t c) { return Among(c, U"（「『【〈《〔〖〘〚｛［"); }

bool BreaksBefore(const Letter& previous, const Letter& next) {
  if (previous.code == ' ') return next.code != ' ';
  return IsCjk(previous.code) && IsCjk(next.code) && !ClosesLine(next.code) && !OpensLine(previous.code);
}
}  // namespace

std::vector<std::string_view> LineBreaks::Pieces(std::string_view text) {
  const std::vector<Letter> letters = Letters(text);
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (size_t i = 1; i < letters.size(); ++i)
    if (BreaksBefore(letters[i - 1], letters[i])) {
      pieces.push_back(text.substr(start, letters[i].at - start));
      start = letters[i].at;
    }
  if (start < text.size()) pieces.push_back(text.substr(start));
  return pieces;
}
