/*
 * Keeps one process-wide JSON configuration and answers typed lookups by dotted field name. A load
 * must succeed first; Load reads the file and hands its text to LoadText, which parses and checks
 * it. Typed getters go through Require, Lookup and Pointer, then test the value's type. The
 * fallback variants ask Has first, so the fallback covers an absent field or an unloaded
 * configuration, while a present field of the wrong type still throws.
 */
#include "platform/BuildConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/SettingsCipher.h"

using nlohmann::json;

namespace {
struct ConfigState {
  std::string path;
  json data;
  bool loaded = false;
};
ConfigState& State() {
  static ConfigState s;
  return s;
}

[[noreturn]] void Fail(const std::string& field, const std::string& what) {
  throw ConfigError(State().path + ": field '" + field + "' " + what);
}

// Turns a dotted name into a JSON pointer: "a.b" becomes "/a/b", and "a.0" becomes "/a/0", which
// reaches the first entry of a list.
json::json_pointer Pointer(const std::string& field) {
  std::string p;
  std::stringstream ss(field);
  for (std::string part; std::getline(ss, part, '.');) p += "/" + part;
  return json::json_pointer(p);
}

// A null result means the field is absent, while an unloaded configuration throws. The pointer
// refers into the held document, so it must not be kept across a load or Unload.
const json* Lookup(const std::string& field) {
  if (!State().loaded) throw ConfigError("the build configuration is not loaded (asked for '" + field + "')");
  const auto ptr = Pointer(field);
  return State().data.contains(ptr) ? &State().data.at(ptr) : nullptr;
}

const json& Require(const std::string& field) {
  const json* v = Lookup(field);
  if (!v) Fail(field, "is missing");
  return *v;
}

void CheckStoreKeys() {
  const json* keys = Lookup("storeKeys");
  if (!keys) Fail("storeKeys", "is missing");
  if (!keys->is_array() || keys->size() != 5) Fail("storeKeys", "must be a list of five keys");
  // The type is tested before get, which would throw the JSON library's own error for a key that
  // is not text.
  for (const auto& k : *keys)
    if (!k.is_string() || !SettingsCipher::IsValidStoreKey(k.get<std::string>()))
      Fail("storeKeys", "must hold keys of 8 letters or digits");
}
}  // namespace

void BuildConfig::LoadText(const std::string& text, const std::string& origin) {
  ConfigState& s = State();
  s.path = origin;
  // Cleared before parsing, so a failed load leaves nothing readable instead of old data under the
  // new path.
  s.loaded = false;
  json parsed = json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) throw ConfigError(origin + ": not a valid JSON object");
  s.data = std::move(parsed);
  // Must be set before CheckStoreKeys, because Lookup refuses to work while it is false; the catch
  // takes it back if the keys are rejected.
  s.loaded = true;
  try {
    CheckStoreKeys();
  } catch (...) {
    s.loaded = false;
    throw;
  }
}

void BuildConfig::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ConfigError(path + ": cannot read the build configuration file");
  std::stringstream buf;
  buf << in.rdbuf();
  LoadText(buf.str(), path);
}

bool BuildConfig::IsLoaded() { return State().loaded; }
const std::string& BuildConfig::FilePath() { return State().path; }
void BuildConfig::Unload() { State() = ConfigState{}; }

bool BuildConfig::Has(const std::string& field) { return State().loaded && Lookup(field) != nullptr; }

std::string BuildConfig::String(const std::string& field) {
  const json& v = Require(field);
  if (!v.is_string()) Fail(field, "must be text");
  return v.get<std::string>();
}

std::string BuildConfig::StringOr(const std::string& field, const std::string& fallback) {
  return Has(field) ? String(field) : fallback;
}

double BuildConfig::Number(const std::string& field) {
  const json& v = Require(field);
  if (!v.is_number()) Fail(field, "must be a number");
  return v.get<double>();
}

double BuildConfig::NumberOr(const std::string& field, double fallback) { return Has(field) ? Number(field) : fallback; }

bool BuildConfig::Bool(const std::string& field) {
  const json& v = Require(field);
  if (!v.is_boolean()) Fail(field, "must be true or false");
  return v.get<bool>();
}

bool BuildConfig::BoolOr(const std::string& field, bool fallback) { return Has(field) ? Bool(field) : fallback; }

std::vector<std::string> BuildConfig::StringList(const std::string& field) {
  const json& v = Require(field);
  if (!v.is_array()) Fail(field, "must be a list of text");
  std::vector<std::string> out;
  for (const auto& e : v) {
    if (!e.is_string()) Fail(field, "must be a list of text");
    out.push_back(e.get<std::string>());
  }
  return out;
}

std::array<std::string, 5> BuildConfig::StoreKeys() {
  const auto list = StringList("storeKeys");
  // Indexing without a size check relies on CheckStoreKeys having required exactly five entries at
  // load time.
  return {list[0], list[1], list[2], list[3], list[4]};
}

void BuildConfig::Override(const std::string& field, const std::string& value) {
  if (!State().loaded) throw ConfigError("the build configuration is not loaded (override of '" + field + "')");
  // The value is stored as JSON text, which String accepts but Number and Bool reject. Objects
  // missing along the path are created.
  State().data[Pointer(field)] = value;
}
