/*
 * Keeps two indexes in step: the entries under each field name, newest last, and the names each
 * owner has exposed. Add writes both; lookups answer from the last entry of a name, and
 * RemoveOwner uses the second index to visit only that owner's names. Both maps live in CoreState,
 * so the calls that touch them go through CoreState::Get().
 */
#include "platform/core/FieldRegistry.h"

#include <algorithm>

#include "platform/core/CoreState.h"

namespace {
using Entry = FieldTable::Entry;
std::map<std::string, std::vector<Entry>>& Entries() { return CoreState::Get().fields.entries; }
std::unordered_map<uint64_t, std::set<std::string>>& NamesByOwner() { return CoreState::Get().fields.namesByOwner; }

// Reads into a local buffer first, so a bad element leaves `out` untouched. `count` must not
// exceed 4, the size of that buffer, and `out` must point at that many adjacent floats.
std::string ReadFloats(const FieldValue& v, float* out, size_t count) {
  const auto* list = v.asList();
  if (!list || list->size() != count) return "expected a list of " + std::to_string(count) + " numbers";
  float values[4];
  for (size_t i = 0; i < count; ++i)
    if (!FieldRegistry::FromValue((*list)[i], values[i]).empty())
      return "expected a list of " + std::to_string(count) + " finite numbers";
  std::copy(values, values + count, out);
  return {};
}
}  // namespace

void FieldRegistry::Add(std::string name, uint64_t owner, Getter get, Setter set) {
  // Copies the name before the next line moves it away.
  NamesByOwner()[owner].insert(name);
  auto& list = Entries()[std::move(name)];
  // Exposing a name again replaces the owner's old entry and makes it the newest.
  std::erase_if(list, [owner](const Entry& e) { return e.owner == owner; });
  list.push_back({owner, std::move(get), std::move(set)});
}

void FieldRegistry::RemoveOwner(uint64_t owner) {
  const auto names = NamesByOwner().find(owner);
  if (names == NamesByOwner().end()) return;
  auto& entries = Entries();
  for (const std::string& name : names->second) {
    const auto it = entries.find(name);
    if (it == entries.end()) continue;
    std::erase_if(it->second, [owner](const Entry& e) { return e.owner == owner; });
    // An emptied list must go, because Get and Set call back() unchecked. With owners 3 and 7 on
    // one name, removing 7 lets 3 answer again.
    if (it->second.empty()) entries.erase(it);
  }
  NamesByOwner().erase(names);
}

bool FieldRegistry::Has(const std::string& name) { return Entries().contains(name); }

FieldValue FieldRegistry::Get(const std::string& name, bool* found) {
  const auto it = Entries().find(name);
  if (found) *found = it != Entries().end();
  return it == Entries().end() ? FieldValue{} : it->second.back().get();
}

std::string FieldRegistry::Set(const std::string& name, const FieldValue& value) {
  const auto it = Entries().find(name);
  if (it == Entries().end()) return "unknown field " + name;
  // A null setter marks a field from ExposeReadOnly.
  if (!it->second.back().set) return "field " + name + " is read-only";
  const std::string err = it->second.back().set(value);
  return err.empty() ? err : name + ": " + err;
}

std::vector<std::string> FieldRegistry::Names() {
  std::vector<std::string> out;
  for (const auto& [name, list] : Entries()) out.push_back(name);
  return out;
}

std::string FieldRegistry::FromValue(const FieldValue& v, bool& out) {
  if (const auto* b = v.asBool()) return out = *b, std::string{};
  return "expected true or false";
}
std::string FieldRegistry::FromValue(const FieldValue& v, std::string& out) {
  if (const auto* s = v.asString()) return out = *s, std::string{};
  return "expected a string";
}
std::string FieldRegistry::FromValue(const FieldValue& v, Vector2& out) { return ReadFloats(v, &out.x, 2); }
std::string FieldRegistry::FromValue(const FieldValue& v, Vector3& out) { return ReadFloats(v, &out.x, 3); }
std::string FieldRegistry::FromValue(const FieldValue& v, Color& out) { return ReadFloats(v, &out.r, 4); }
