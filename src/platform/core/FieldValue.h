#pragma once
// A plain value of an exposed field as the QA driver and the inspector see it: nothing,
// bool, integer, number, text (enums as their member name) or a list of values.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

struct FieldValue {
  using List = std::vector<FieldValue>;
  std::variant<std::monostate, bool, int64_t, double, std::string, List> value;

  FieldValue() = default;
  FieldValue(bool b) : value(b) {}
  FieldValue(int64_t i) : value(i) {}
  FieldValue(double d) : value(d) {}
  FieldValue(std::string s) : value(std::move(s)) {}
  FieldValue(List l) : value(std::move(l)) {}

  bool isNull() const { return std::holds_alternative<std::monostate>(value); }
  const bool* asBool() const { return std::get_if<bool>(&value); }
  const int64_t* asInt() const { return std::get_if<int64_t>(&value); }
  const std::string* asString() const { return std::get_if<std::string>(&value); }
  const List* asList() const { return std::get_if<List>(&value); }
  // Integers read as numbers too.
  bool asNumber(double& out) const {
    if (const auto* d = std::get_if<double>(&value)) return out = *d, true;
    if (const auto* i = std::get_if<int64_t>(&value)) return out = static_cast<double>(*i), true;
    return false;
  }
};
