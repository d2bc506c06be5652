#pragma once
// Plain values as XML text, the same on every machine whatever its locale: numbers with a
// point as decimal separator in their shortest exact form, booleans as "true"/"false",
// infinities as "INF"/"-INF" and not-a-number as "NaN". Parsing trims surrounding XML
// whitespace and accepts "1"/"0" for booleans; it answers false for anything else.
#include <cstdint>
#include <string>
#include <string_view>

class XmlText {
 public:
  static std::string Format(bool v);
  static std::string Format(int32_t v);
  static std::string Format(int64_t v);
  static std::string Format(float v);
  static std::string Format(double v);

  static bool Parse(std::string_view text, bool& out);
  static bool Parse(std::string_view text, int32_t& out);
  static bool Parse(std::string_view text, int64_t& out);
  static bool Parse(std::string_view text, float& out);
  static bool Parse(std::string_view text, double& out);

  static std::string_view Trim(std::string_view text);
};
