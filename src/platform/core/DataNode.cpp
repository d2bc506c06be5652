/*
 * Parses JSON text into one shared document and hands out light nodes that point into it. Indexing
 * a node gives another node with the same document, a pointer to the inner value and a longer
 * path, so a failed lookup or conversion can name the origin and the field. Vectors, colour lists
 * and text lists are read through the same indexing, which makes an error name the exact element.
 */
#include "platform/core/DataNode.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/JsonInput.h"

using nlohmann::json;

// Nodes share ownership of this, so their raw value pointers stay valid after the root node is
// gone. The tree must not change once parsed, or those pointers could dangle.
struct DataNode::Document {
  std::string origin;
  json root;
};

namespace {
const json& J(const void* p) { return *static_cast<const json*>(p); }

// "#FF8000" has (7 - 1) / 2 = 3 pairs, giving 255, 128 and 0, while alpha keeps its preset 255;
// nine characters give a fourth pair that replaces it.
bool ParseHexColor(const std::string& s, Color& out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
    const std::string byte = s.substr(1 + i * 2, 2);
    char* end = nullptr;
    v[i] = static_cast<unsigned>(std::strtoul(byte.c_str(), &end, 16));
    if (end != byte.c_str() + 2) return false;
  }
  out = Color::FromBytes(static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]),
                         static_cast<uint8_t>(v[3]));
  return true;
}
}  // namespace

DataNode::DataNode(std::shared_ptr<const Document> d, const void* n, std::string w)
    : doc(std::move(d)), node(n), where(std::move(w)) {}

DataNode DataNode::Parse(const std::string& text, const std::string& origin) {
  auto d = std::make_shared<Document>();
  d->origin = origin;
  std::string why;
  d->root = JsonInput::Parse(text, &why);
  if (d->root.is_discarded()) throw DataError(origin + ": " + why);
  // Taken before d is moved from in the next statement; moving the pointer leaves the document at
  // the same address.
  const void* root = &d->root;
  return DataNode(std::move(d), root, "");
}

DataNode DataNode::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(path + ": cannot read the file");
  std::stringstream buf;
  buf << in.rdbuf();
  return Parse(buf.str(), path);
}

std::string DataNode::Describe() const {
  return doc->origin + (where.empty() ? std::string{} : ": field '" + where + "'");
}

void DataNode::Fail(const std::string& what) const { throw DataError(Describe() + " " + what); }

bool DataNode::Has(const std::string& key) const { return J(node).is_object() && J(node).contains(key); }

DataNode DataNode::operator[](const std::string& key) const {
  // Built before the check because the error needs it too; at the root the path is the bare key,
  // without a leading dot.
  const std::string w = where.empty() ? key : where + "." + key;
  if (!J(node).is_object() || !J(node).contains(key)) {
    throw DataError(doc->origin + ": field '" + w + "' is missing");
  }
  return DataNode(doc, &J(node).at(key), w);
}

DataNode DataNode::operator[](size_t index) const {
  const std::string w = where + "[" + std::to_string(index) + "]";
  if (!J(node).is_array() || index >= J(node).size()) throw DataError(doc->origin + ": field '" + w + "' is missing");
  return DataNode(doc, &J(node).at(index), w);
}

// Text, numbers and booleans count as 0 here, whereas the JSON library's own size() gives 1 for
// them.
size_t DataNode::size() const { return J(node).is_array() || J(node).is_object() ? J(node).size() : 0; }

// Keys come in the library's sorted order, not the file's; a node that is not an object gives an
// empty list.
std::vector<std::string> DataNode::Keys() const {
  std::vector<std::string> out;
  if (J(node).is_object())
    for (const auto& [k, v] : J(node).items()) out.push_back(k);
  return out;
}

bool DataNode::isNull() const { return J(node).is_null(); }
bool DataNode::isList() const { return J(node).is_array(); }
bool DataNode::isObject() const { return J(node).is_object(); }
bool DataNode::isString() const { return J(node).is_string(); }
bool DataNode::isNumber() const { return J(node).is_number(); }

std::string DataNode::AsString() const {
  if (!J(node).is_string()) Fail("must be text");
  return J(node).get<std::string>();
}

double DataNode::AsNumber() const {
  if (!J(node).is_number()) Fail("must be a number");
  return J(node).get<double>();
}

int32_t DataNode::AsInt() const {
  // A value held as floating point is refused even when it is whole, such as 3.0.
  if (!J(node).is_number_integer()) Fail("must be a whole number");
  return J(node).get<int32_t>();
}

bool DataNode::AsBool() const {
  if (!J(node).is_boolean()) Fail("must be true or false");
  return J(node).get<bool>();
}

// Malformed colour text also fails the list test and so reaches the error at the end. A list of
// three keeps the preset alpha of 1.
Color DataNode::AsColor() const {
  Color c;
  if (J(node).is_string() && ParseHexColor(J(node).get<std::string>(), c)) return c;
  if (J(node).is_array() && (J(node).size() == 3 || J(node).size() == 4)) {
    float v[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < J(node).size(); ++i) v[i] = (*this)[i].AsFloat();
    return {v[0], v[1], v[2], v[3]};
  }
  Fail("must be a colour (\"#RRGGBB\" or [r, g, b, a])");
}

Vector3 DataNode::AsVector3() const {
  if (!J(node).is_array() || J(node).size() != 3) Fail("must be a list [x, y, z]");
  return {(*this)[0].AsFloat(), (*this)[1].AsFloat(), (*this)[2].AsFloat()};
}

Vector2 DataNode::AsVector2() const {
  if (!J(node).is_array() || J(node).size() != 2) Fail("must be a list [x, y]");
  return {(*this)[0].AsFloat(), (*this)[1].AsFloat()};
}

std::vector<std::string> DataNode::AsStringList() const {
  if (!J(node).is_array()) Fail("must be a list of text");
  std::vector<std::string> out;
  for (size_t i = 0; i < J(node).size(); ++i) out.push_back((*this)[i].AsString());
  return out;
}

// The fallback covers only an absent key: a member that is present but null or of another type
// still throws.
std::string DataNode::StringOr(const std::string& key, const std::string& fallback) const {
  return Has(key) ? (*this)[key].AsString() : fallback;
}
double DataNode::NumberOr(const std::string& key, double fallback) const {
  return Has(key) ? (*this)[key].AsNumber() : fallback;
}
bool DataNode::BoolOr(const std::string& key, bool fallback) const {
  return Has(key) ? (*this)[key].AsBool() : fallback;
}
