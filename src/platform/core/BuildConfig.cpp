/*
 * Holds one JSON configuration for the whole process and answers queries by dotted field path.
 * Load() reads a file and hands its text to LoadText(), which replaces the state. The typed
 * readers go through Require() and Lookup(), so a missing field or a wrong type reaches the caller
 * as a ConfigError. String() consults the overrides before the tree, while Number(), Bool(),
 * StringList() and Find() read the tree alone.
 */
#include "platform/core/BuildConfig.h"

#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "platform/core/DataNode.h"

namespace {
struct ConfigState {
  std::string path;
  std::optional<DataNode> root;
  std::map<std::string, std::string> overrides;  // string fields replaced for this run
};
ConfigState& State() {
  static ConfigState s;
  return s;
}

// The reference holds only until the next LoadText() or Unload(), which replace the root.
const DataNode& Root(const std::string& field) {
  if (!State().root) throw ConfigError("the build configuration is not loaded (asked for '" + field + "')");
  return *State().root;
}

// The node at a dotted path, or nothing.
std::optional<DataNode> Lookup(const std::string& field) {
  DataNode node = Root(field);
  std::stringstream parts(field);
  // "a.b.c" steps into a, then b, then c, and the first absent part ends the search. An empty
  // field has no parts and yields the root itself.
  for (std::string part; std::getline(parts, part, '.');) {
    if (!node.Has(part)) return std::nullopt;
    node = node[part];
  }
  return node;
}

// Reads a value, turning a type mismatch into a ConfigError that names the field.
template <class Read>
auto Require(const std::string& field, Read read) {
  const auto node = Lookup(field);
  if (!node) throw BuildConfig::FieldError(field, "is missing");
  try {
    return read(*node);
  } catch (const DataError& e) {
    throw ConfigError(e.what());
  }
}

}  // namespace

void BuildConfig::LoadText(const std::string& text, const std::string& origin) {
  ConfigState& s = State();
  // The old tree and its overrides go before parsing starts, so a failed load leaves nothing
  // loaded; only the origin stays, as the path.
  s = ConfigState{};
  s.path = origin;
  try {
    DataNode root = DataNode::Parse(text, origin);
    if (!root.isObject()) throw ConfigError(origin + ": not a valid JSON object");
    s.root = std::move(root);
  } catch (const DataError&) {
    s.root.reset();
    throw ConfigError(origin + ": not a valid JSON object");
  } catch (...) {
    s.root.reset();
    throw;
  }
}

void BuildConfig::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Thrown before LoadText() runs, so an unreadable file leaves the earlier configuration in
  // place.
  if (!in) throw ConfigError(path + ": cannot read the build configuration file");
  std::stringstream buf;
  buf << in.rdbuf();
  LoadText(buf.str(), path);
}

std::optional<DataNode> BuildConfig::Find(const std::string& field) { return Lookup(field); }

bool BuildConfig::IsLoaded() { return State().root.has_value(); }
const std::string& BuildConfig::FilePath() { return State().path; }
void BuildConfig::Unload() { State() = ConfigState{}; }

bool BuildConfig::Has(const std::string& field) {
  // IsLoaded() comes first because Lookup() throws when nothing is loaded. This way the readers
  // with a fallback return it in that case.
  return IsLoaded() && (State().overrides.contains(field) || Lookup(field).has_value());
}

std::string BuildConfig::String(const std::string& field) {
  if (const auto it = State().overrides.find(field); it != State().overrides.end()) return it->second;
  return Require(field, [](const DataNode& n) { return n.AsString(); });
}

// The fallback covers an absent field only; one that is present with the wrong type still throws.
std::string BuildConfig::StringOr(const std::string& field, const std::string& fallback) {
  return Has(field) ? String(field) : fallback;
}

double BuildConfig::Number(const std::string& field) {
  return Require(field, [](const DataNode& n) { return n.AsNumber(); });
}

double BuildConfig::NumberOr(const std::string& field, double fallback) {
  return Has(field) ? Number(field) : fallback;
}

bool BuildConfig::Bool(const std::string& field) {
  return Require(field, [](const DataNode& n) { return n.AsBool(); });
}

bool BuildConfig::BoolOr(const std::string& field, bool fallback) { return Has(field) ? Bool(field) : fallback; }

std::vector<std::string> BuildConfig::StringList(const std::string& field) {
  return Require(field, [](const DataNode& n) { return n.AsStringList(); });
}

ConfigError BuildConfig::FieldError(const std::string& field, const std::string& what) {
  // With path "app.json", field "a.b" and "is missing", the message reads: app.json: field 'a.b'
  // is missing.
  return ConfigError(State().path + ": field '" + field + "' " + what);
}

// The field need not exist in the file. A second override of it replaces the first, and both are
// gone after the next LoadText() or Unload().
void BuildConfig::Override(const std::string& field, const std::string& value) {
  if (!IsLoaded()) throw ConfigError("the build configuration is not loaded (override of '" + field + "')");
  State().overrides[field] = value;
}
