#pragma once
// The registry of exposed fields: every component publishes the plain fields of its data
// model under "Class.field" so the QA driver and the developer inspector can read and write
// them. Entries belong to an owner (a component's serial, or 0 for class-wide values) and
// disappear with it; when two owners expose one name, the latest one answers. The registry
// belongs to the running engine, so a new engine starts with no field exposed.
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/FieldValue.h"
#include "platform/core/StateField.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class FieldRegistry {
 public:
  using Getter = std::function<FieldValue()>;
  // Returns an empty string on success, else what was wrong with the value.
  using Setter = std::function<std::string(const FieldValue&)>;

  static void Add(std::string name, uint64_t owner, Getter get, Setter set);
  static void RemoveOwner(uint64_t owner);
  static bool Has(const std::string& name);
  // Null value and `found` false when no such name is exposed.
  static FieldValue Get(const std::string& name, bool* found = nullptr);
  // Empty string on success; otherwise the reason ("unknown field …", "expected …").
  static std::string Set(const std::string& name, const FieldValue& value);
  static std::vector<std::string> Names();

  // Expose a field by address. Supported: bool, integers, float/double, std::string,
  // Vector2/3, Color, and std::vector of those. A class-wide value (StateField) is exposed as
  // the running engine's member.
  template <class T>
  static void Expose(std::string name, uint64_t owner, T* at) {
    auto* field = Target(at);
    Add(
        std::move(name), owner, [field] { return ToValue(*field); },
        [field](const FieldValue& v) { return FromValue(v, *field); });
  }
  // Expose a field the driver may read but not write (values the component computes).
  template <class T>
  static void ExposeReadOnly(std::string name, uint64_t owner, const T* at) {
    const auto* field = Target(at);
    Add(
        std::move(name), owner, [field] { return ToValue(*field); }, nullptr);
  }
  // Expose an enum as its member names (index = underlying value).
  template <class F>
  static void ExposeEnum(std::string name, uint64_t owner, F* at, std::vector<std::string> names) {
    auto* field = Target(at);
    using E = std::remove_pointer_t<decltype(field)>;
    Add(
        std::move(name), owner,
        [field, names] {
          const auto i = static_cast<size_t>(*field);
          return i < names.size() ? FieldValue(names[i]) : FieldValue(static_cast<int64_t>(i));
        },
        [field, names](const FieldValue& v) -> std::string {
          if (const auto* s = v.asString()) {
            for (size_t i = 0; i < names.size(); ++i)
              if (names[i] == *s) return *field = static_cast<E>(i), std::string{};
            return "no member named '" + *s + "'";
          }
          if (const auto* i = v.asInt()) {
            if (*i < 0 || static_cast<uint64_t>(*i) >= names.size())
              return "no member has the value " + std::to_string(*i);
            return *field = static_cast<E>(*i), std::string{};
          }
          return "expected a member name";
        });
  }

  // --- conversions ----------------------------------------------------------------
  static FieldValue ToValue(bool v) { return FieldValue(v); }
  static FieldValue ToValue(const std::string& v) { return FieldValue(v); }
  static FieldValue ToValue(Vector2 v) { return FieldValue::List{double(v.x), double(v.y)}; }
  static FieldValue ToValue(Vector3 v) { return FieldValue::List{double(v.x), double(v.y), double(v.z)}; }
  static FieldValue ToValue(Color c) { return FieldValue::List{double(c.r), double(c.g), double(c.b), double(c.a)}; }
  template <class T>
  requires std::is_integral_v<T>
  static FieldValue ToValue(T v) { return FieldValue(static_cast<int64_t>(v)); }
  template <class T>
  requires std::is_floating_point_v<T>
  static FieldValue ToValue(T v) { return FieldValue(static_cast<double>(v)); }
  template <class T>
  static FieldValue ToValue(const std::vector<T>& v) {
    FieldValue::List out;
    out.reserve(v.size());
    for (const auto& e : v) out.push_back(ToValue(e));
    return out;
  }

  static std::string FromValue(const FieldValue& v, bool& out);
  static std::string FromValue(const FieldValue& v, std::string& out);
  static std::string FromValue(const FieldValue& v, Vector2& out);
  static std::string FromValue(const FieldValue& v, Vector3& out);
  static std::string FromValue(const FieldValue& v, Color& out);
  // Numbers are taken only when the field's type holds them: no wrapping, no infinities.
  template <class T>
  requires std::is_integral_v<T>
  static std::string FromValue(const FieldValue& v, T& out) {
    const auto* i = v.asInt();
    if (!i) return "expected an integer";
    if (!std::in_range<T>(*i))
      return std::to_string(*i) + " is out of range (" + std::to_string(std::numeric_limits<T>::min()) + " to " +
             std::to_string(std::numeric_limits<T>::max()) + ")";
    return out = static_cast<T>(*i), std::string{};
  }
  template <class T>
  requires std::is_floating_point_v<T>
  static std::string FromValue(const FieldValue& v, T& out) {
    double d;
    if (!v.asNumber(d)) return "expected a number";
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
      return "expected a finite number within the range of the field";
    return out = static_cast<T>(d), std::string{};
  }
  template <class T>
  static std::string FromValue(const FieldValue& v, std::vector<T>& out) {
    const auto* list = v.asList();
    if (!list) return "expected a list";
    std::vector<T> tmp(list->size());
    for (size_t i = 0; i < list->size(); ++i)
      if (auto err = FromValue((*list)[i], tmp[i]); !err.empty()) return err;
    out = std::move(tmp);
    return {};
  }

 private:
  template <class T>
  static T* Target(T* field) {
    return field;
  }
  template <auto Member>
  static auto* Target(const StateField<Member>* field) {
    return &field->value();
  }
};
