/*
 * Converts numbers and booleans to and from XML text, independent of the locale. The overloads for
 * each type hand over to shared templates for floating-point and integer values. Parsing ignores
 * surrounding whitespace, must use up all the remaining text, and leaves the output untouched when
 * it returns false.
 */
#include "platform/storage/XmlText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {
template <class F>
std::string FormatFloating(F v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
  // The shortest form of a double takes at most 24 characters, as in "-1.7976931348623157e+308",
  // so the conversion cannot run out of room.
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);  // shortest form that reads back exactly
  return std::string(buf, r.ptr);
}

template <class F>
bool ParseFloating(std::string_view text, F& out) {
  const std::string_view t = XmlText::Trim(text);
  // The comma expression stores the value and then returns true.
  if (t == "INF") return out = std::numeric_limits<F>::infinity(), true;
  if (t == "-INF") return out = -std::numeric_limits<F>::infinity(), true;
  if (t == "NaN") return out = std::numeric_limits<F>::quiet_NaN(), true;
  if (t.empty()) return false;
  // from_chars does not take a leading '+', XML numbers may have one.
  std::string_view digits = t;
  if (digits.front() == '+') {
    digits.remove_prefix(1);
    // from_chars accepts a minus sign, so without this check "+-5" would read as -5.
    if (digits.empty() || digits.front() == '+' || digits.front() == '-') return false;
  }
  // Only plain decimal forms: no "inf"/"nan" spellings and no hexadecimal.
  for (char c : digits)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
  F value{};
  const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general);
  // A partial match fails: "1.5.2" stops after "1.5" with text left over. So does a value out of
  // range for the type, such as "1e999".
  if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return false;
  out = value;
  return true;
}

template <class I>
bool ParseInteger(std::string_view text, I& out) {
  std::string_view t = XmlText::Trim(text);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty() || t.front() == '+') return false;
  I value{};
  const auto r = std::from_chars(t.data(), t.data() + t.size(), value, 10);
  // For int32_t, "2147483648" fails as out of range, and "12.0" fails because parsing stops at the
  // dot.
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
  out = value;
  return true;
}
}  // namespace

std::string_view XmlText::Trim(std::string_view text) {
  constexpr std::string_view ws = " \t\r\n";
  const auto first = text.find_first_not_of(ws);
  // Blank text gives an empty view, which the number and boolean parsers reject.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(ws);
  // The result points into the caller's text and is valid only as long as that is. For "  ab "
  // first is 2 and last is 3, so the length is 2.
  return text.substr(first, last - first + 1);
}

std::string XmlText::Format(bool v) { return v ? "true" : "false"; }
std::string XmlText::Format(int32_t v) { return std::to_string(v); }
std::string XmlText::Format(int64_t v) { return std::to_string(v); }
std::string XmlText::Format(float v) { return FormatFloating(v); }
std::string XmlText::Format(double v) { return FormatFloating(v); }

bool XmlText::Parse(std::string_view text, bool& out) {
  const std::string_view t = Trim(text);
  // Case matters: "True" is rejected.
  if (t == "true" || t == "1") return out = true, true;
  if (t == "false" || t == "0") return out = false, true;
  return false;
}
bool XmlText::Parse(std::string_view text, int32_t& out) { return ParseInteger(text, out); }
bool XmlText::Parse(std::string_view text, int64_t& out) { return ParseInteger(text, out); }
bool XmlText::Parse(std::string_view text, float& out) { return ParseFloating(text, out); }
bool XmlText::Parse(std::string_view text, double& out) { return ParseFloating(text, out); }
