// Floating-point std::to_chars and std::from_chars for the browser's C++ library, which has them
// for integers only (included ahead of every source of the browser build). They give what the
// standard's do: the shortest text that reads back as the same value, and the reading of a
// plain decimal or exponent number without leading blanks or sign '+'.
#pragma once
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace std {
namespace brimfold_compat {
template <typename T>
to_chars_result ShortestToChars(char* first, char* last, T value, int precision = -1, bool fixed = false) {
  char text[512];
  int n = 0;
  if (precision >= 0) {
    n = std::snprintf(text, sizeof text, fixed ? "%.*f" : "%.*g", precision, static_cast<double>(value));
  } else {
    for (int digits = 1; digits <= 17; ++digits) {
      n = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
      if (static_cast<T>(std::strtod(text, nullptr)) == value || std::isnan(value)) break;
    }
  }
  if (n < 0 || n > last - first) return {last, errc::value_too_large};
  std::memcpy(first, text, static_cast<size_t>(n));
  return {first + n, errc{}};
}

template <typename T>
from_chars_result FloatFromChars(const char* first, const char* last, T& value) {
  if (first == last || *first == ' ' || *first == '\t' || *first == '\n' || *first == '+')
    return {first, errc::invalid_argument};
  std::string text(first, last);
  // Hexadecimal is not part of the general format: "0x1" reads as 0.
  const size_t sign = text[0] == '-' ? 1 : 0;
  if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X'))
    text.resize(sign + 1);
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  value = static_cast<T>(parsed);
  return {stop, errc{}};
}
}  // namespace brimfold_compat

inline to_chars_result to_chars(char* first, char* last, double value) {
  return brimfold_compat::ShortestToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  return brimfold_compat::ShortestToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
  return brimfold_compat::ShortestToChars(first, last, value, precision, format == chars_format::fixed);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  return brimfold_compat::FloatFromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
  return brimfold_compat::FloatFromChars(first, last, value);
}
}  // namespace std
