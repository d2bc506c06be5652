#pragma once
// Read-only view of a JSON data file (scene data tables under assets/scene/, server answers).
// A node knows where it sits ("themes[2].topColor"), so a missing or mistyped value throws a
// DataError naming the file and the field; scene data is checked once, when it is loaded.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DataNode {
 public:
  // Throws DataError when the file cannot be read or is not valid JSON.
  static DataNode LoadFile(const std::string& path);
  static DataNode Parse(const std::string& text, const std::string& origin);

  bool Has(const std::string& key) const;
  DataNode operator[](const std::string& key) const;  // throws when missing
  DataNode operator[](size_t index) const;            // throws when out of range
  size_t size() const;                                // elements of a list, members of an object
  std::vector<std::string> Keys() const;

  bool isNull() const;
  bool isList() const;
  bool isObject() const;
  bool isString() const;
  bool isNumber() const;

  std::string AsString() const;
  double AsNumber() const;
  float AsFloat() const { return static_cast<float>(AsNumber()); }
  int32_t AsInt() const;
  bool AsBool() const;
  // "#RRGGBB", "#RRGGBBAA" or a list [r, g, b] / [r, g, b, a] of 0..1 numbers.
  Color AsColor() const;
  Vector3 AsVector3() const;  // [x, y, z]
  Vector2 AsVector2() const;  // [x, y]
  std::vector<std::string> AsStringList() const;

  // Convenience for optional members.
  std::string StringOr(const std::string& key, const std::string& fallback) const;
  double NumberOr(const std::string& key, double fallback) const;
  bool BoolOr(const std::string& key, bool fallback) const;

  // "file: field 'where'" — for callers that raise their own DataError.
  std::string Describe() const;

 private:
  struct Document;
  DataNode(std::shared_ptr<const Document> doc, const void* node, std::string where);
  [[noreturn]] void Fail(const std::string& what) const;

  std::shared_ptr<const Document> doc;
  const void* node;  // the JSON value inside doc
  std::string where;
};
