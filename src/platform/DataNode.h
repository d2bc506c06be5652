#pragma once
// A parsed scene-data file (assets/scene/*.json, the level catalogue): a read-only tree
// of objects, lists, texts, numbers and flags, so that game code can read its tables
// without seeing the JSON library. Reading a missing field or the wrong kind of value
// throws DataError naming the file and the field path.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DataNode {
 public:
  enum class Kind { Null, Bool, Number, String, List, Object };

  DataNode() = default;
  static DataNode Load(const std::string& path);
  static DataNode Parse(const std::string& text, const std::string& origin);

  Kind kind() const { return nodeKind; }
  bool isObject() const { return nodeKind == Kind::Object; }
  bool isList() const { return nodeKind == Kind::List; }
  bool Has(const std::string& key) const;
  const DataNode& operator[](const std::string& key) const;
  const DataNode& operator[](size_t index) const;
  size_t size() const;
  std::vector<std::string> Keys() const;

  std::string AsString() const;
  double AsNumber() const;
  int AsInt() const;
  bool AsBool() const;
  std::vector<std::string> AsStringList() const;
  std::vector<int> AsIntList() const;

  // "file: a.b[2]" for messages.
  const std::string& where() const { return path; }

 private:
  friend struct DataNodeBuilder;
  [[noreturn]] void Fail(const std::string& what) const;

  Kind nodeKind = Kind::Null;
  bool boolValue = false;
  double number = 0;
  std::string text;
  std::vector<DataNode> items;
  std::vector<std::pair<std::string, DataNode>> fields;  // file order
  std::string path;
};
