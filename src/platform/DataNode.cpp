/*
 * Copies a parsed JSON document into a tree of DataNode values and serves kind-checked reads from
 * it. Load reads a file and passes its text to Parse, which lets DataNodeBuilder build the tree
 * recursively. Each node stores its own path during that build, so a failing read can say where it
 * happened without help from the caller. Typed accessors check the kind before touching the value
 * and report through Fail.
 */
#include "platform/DataNode.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

// As a friend of DataNode it can fill the private members, which keeps the JSON type out of the
// header.
struct DataNodeBuilder {
  static DataNode From(const nlohmann::json& j, const std::string& path) {
    DataNode n;
    n.path = path;
    switch (j.type()) {
      case nlohmann::json::value_t::boolean:
        n.nodeKind = DataNode::Kind::Bool;
        n.boolValue = j.get<bool>();
        break;
      // All three JSON number kinds end up in one double, so whole numbers beyond 2^53 may lose
      // their last digits.
      case nlohmann::json::value_t::number_integer:
      case nlohmann::json::value_t::number_unsigned:
      case nlohmann::json::value_t::number_float:
        n.nodeKind = DataNode::Kind::Number;
        n.number = j.get<double>();
        break;
      case nlohmann::json::value_t::string:
        n.nodeKind = DataNode::Kind::String;
        n.text = j.get<std::string>();
        break;
      case nlohmann::json::value_t::array:
        n.nodeKind = DataNode::Kind::List;
        for (size_t i = 0; i < j.size(); ++i) n.items.push_back(From(j[i], path + "[" + std::to_string(i) + "]"));
        break;
      case nlohmann::json::value_t::object:
        n.nodeKind = DataNode::Kind::Object;
        // The root path ends in a space, so the first key joins without a dot: "f.json: " gives
        // "f.json: a", and its child gives "f.json: a.b".
        for (auto it = j.begin(); it != j.end(); ++it)
          n.fields.emplace_back(it.key(), From(it.value(), path + (path.back() == ' ' ? "" : ".") + it.key()));
        break;
      // A JSON null keeps the node's default kind, Null.
      default:
        break;
    }
    return n;
  }
};

DataNode DataNode::Parse(const std::string& textIn, const std::string& origin) {
  // The false argument turns parse exceptions off; a syntax error comes back as a discarded value
  // instead.
  const nlohmann::json j = nlohmann::json::parse(textIn, nullptr, false);
  if (j.is_discarded()) throw DataError(origin + ": not valid JSON");
  return DataNodeBuilder::From(j, origin + ": ");
}

DataNode DataNode::Load(const std::string& filePath) {
  std::ifstream in(filePath, std::ios::binary);
  if (!in) throw DataError(filePath + ": cannot open");
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), filePath);
}

void DataNode::Fail(const std::string& what) const { throw DataError(path + " " + what); }

// A node that is not an object has no fields, so this answers false where operator[] would throw.
bool DataNode::Has(const std::string& key) const {
  for (const auto& [k, v] : fields)
    if (k == key) return true;
  return false;
}

const DataNode& DataNode::operator[](const std::string& key) const {
  if (nodeKind != Kind::Object) Fail("is not an object (looking for '" + key + "')");
  for (const auto& [k, v] : fields)
    if (k == key) return v;
  Fail("has no field '" + key + "'");
}

const DataNode& DataNode::operator[](size_t index) const {
  if (nodeKind != Kind::List) Fail("is not a list");
  if (index >= items.size()) Fail("has no entry " + std::to_string(index));
  return items[index];
}

size_t DataNode::size() const {
  if (nodeKind == Kind::List) return items.size();
  if (nodeKind == Kind::Object) return fields.size();
  return 0;
}

std::vector<std::string> DataNode::Keys() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : fields) out.push_back(k);
  return out;
}

std::string DataNode::AsString() const {
  if (nodeKind != Kind::String) Fail("must be a text");
  return text;
}

double DataNode::AsNumber() const {
  if (nodeKind != Kind::Number) Fail("must be a number");
  return number;
}

int DataNode::AsInt() const {
  const double d = AsNumber();
  // The range is tested before the cast, since converting an out-of-range double to int is
  // undefined. 3.0 passes as 3; 3.5 fails because its floor is 3.
  if (d != std::floor(d) || std::fabs(d) > 2147483647.0) Fail("must be a whole number");
  return static_cast<int>(d);
}

bool DataNode::AsBool() const {
  if (nodeKind != Kind::Bool) Fail("must be true or false");
  return boolValue;
}

std::vector<std::string> DataNode::AsStringList() const {
  if (nodeKind != Kind::List) Fail("must be a list");
  std::vector<std::string> out;
  // Each entry checks itself, so the error names the entry, such as "a[1]", and not just the list.
  for (const auto& i : items) out.push_back(i.AsString());
  return out;
}

std::vector<int> DataNode::AsIntList() const {
  if (nodeKind != Kind::List) Fail("must be a list");
  std::vector<int> out;
  for (const auto& i : items) out.push_back(i.AsInt());
  return out;
}
