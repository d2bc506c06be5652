/*
 * Turns marked-up label text into a flat list of runs, each with one colour, size and weight. A
 * single pass gathers plain characters in a pending buffer, and a tag that is understood flushes
 * the buffer first, so the text before it keeps the old style. Colours and sizes are stacks with
 * the label's own value at the bottom, while bold is a nesting depth. The plain display text is
 * built from the same runs.
 */
#include "platform/ui/RichText.h"

#include <cctype>
#include <cstdlib>
#include <optional>

namespace {
std::string Lower(std::string s) {
  // The cast to unsigned char matters: std::tolower is undefined for the negative values a plain
  // char can hold in UTF-8 text.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::optional<int> ParseInt(const std::string& s) {
  // Six digits at most keep the value within int for atoi. Signs and spaces are refused too, so
  // "-1" is not a number here.
  if (s.empty() || s.size() > 6) return std::nullopt;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  return std::atoi(s.c_str());
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<Color> ParseColor(std::string v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  v = Lower(v);
  if (v == "white") return Color::white();
  if (v == "black") return Color::black();
  if (v == "red") return Color::red();
  if (v == "green") return Color::green();
  if (v == "blue") return Color::blue();
  if (v == "yellow") return Color::yellow();
  // Seven characters are '#' and three byte pairs, nine add the alpha pair.
  if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return std::nullopt;
  uint8_t bytes[4] = {0, 0, 0, 255};
  // i sits just before each pair: "#FF8000" reads pairs at 1, 3 and 5 for i = 0, 2, 4 and gives
  // 255, 128, 0, while alpha keeps its preset 255.
  for (size_t i = 0; i + 1 < v.size(); i += 2) {
    const int hi = HexDigit(v[i + 1]), lo = i + 2 < v.size() ? HexDigit(v[i + 2]) : -1;
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}
}  // namespace

std::vector<RichTextRun> RichText::Parse(const std::string& text, Color baseColor, float baseSize) {
  std::vector<RichTextRun> runs;
  std::vector<Color> colors{baseColor};
  std::vector<float> sizes{baseSize};
  int boldDepth = 0;
  std::string pending;

  auto flush = [&] {
    // Adjacent tags have no text between them and so leave no empty run behind.
    if (pending.empty()) return;
    runs.push_back({pending, colors.back(), sizes.back(), boldDepth > 0, -1, false});
    pending.clear();
  };

  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\n') {
      flush();
      runs.push_back({"", colors.back(), sizes.back(), boldDepth > 0, -1, true});
      ++i;
      continue;
    }
    if (text[i] != '<') {
      pending += text[i++];
      continue;
    }
    const size_t close = text.find('>', i);
    if (close == std::string::npos) {
      pending += text.substr(i);
      break;
    }
    const std::string raw = text.substr(i + 1, close - i - 1);
    const std::string tag = Lower(raw);
    const size_t eq = tag.find('=');
    const std::string name = eq == std::string::npos ? tag : tag.substr(0, eq);
    // Cut from the raw text at the position found in the lowered copy, which works because
    // lowering keeps the length.
    const std::string value = eq == std::string::npos ? "" : raw.substr(eq + 1);
    bool known = true;
    if (name == "sprite" || name == "sprite index") {
      if (const auto index = ParseInt(value)) {
        flush();
        runs.push_back({"", colors.back(), sizes.back(), boldDepth > 0, *index, false});
      } else {
        known = false;
      }
    } else if (name == "color") {
      if (const auto c = ParseColor(value)) {
        flush();
        colors.push_back(*c);
      } else {
        known = false;
      }
    } else if (tag == "/color") {
      flush();
      // The bottom entry stays, so a surplus closing tag changes nothing and back() always has a
      // colour to return.
      if (colors.size() > 1) colors.pop_back();
    } else if (tag == "b") {
      flush();
      ++boldDepth;
    } else if (tag == "/b") {
      flush();
      if (boldDepth > 0) --boldDepth;
    } else if (name == "size") {
      const bool percent = !value.empty() && value.back() == '%';
      if (const auto n = ParseInt(percent ? value.substr(0, value.size() - 1) : value)) {
        flush();
        // A percentage is taken of the label's own size, not of the enclosing tag: with a base of
        // 40, 50% is 20 even inside a 200% block.
        sizes.push_back(percent ? baseSize * static_cast<float>(*n) / 100.0f : static_cast<float>(*n));
      } else {
        known = false;
      }
    } else if (tag == "/size") {
      flush();
      if (sizes.size() > 1) sizes.pop_back();
    } else if (tag == "br" || tag == "br/") {
      flush();
      runs.push_back({"", colors.back(), sizes.back(), boldDepth > 0, -1, true});
    } else {
      known = false;
    }
    // A rejected tag has not flushed anything, so it goes back with its brackets into the same run
    // as the text around it.
    if (!known) pending += text.substr(i, close - i + 1);
    i = close + 1;
  }
  flush();
  return runs;
}

std::string RichText::displayText() const {
  std::string out;
  for (const auto& r : runs()) {
    if (r.lineBreak)
      out += '\n';
    else if (r.sprite >= 0)
      out += "\xE2\x97\x8F";  // a dot stands for an inline icon
    else
      out += r.text;
  }
  return out;
}
