#include "localisation/StringTable.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "localisation/LocalizeString.h"
#include "platform/core/DataNode.h"
#include "platform/core/FieldRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Scene.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextPattern.h"

namespace {
// Letters of any script (ASCII letters or any multi-byte character) outside markup tags.
bool ReadsWords(const std::string& text) {
  bool inTag = false;
  for (const unsigned char c : text) {
    if (c == '<' || c == '>')
      inTag = c == '<';
    else if (!inTag && (std::isalpha(c) || c >= 0x80))
      return true;
  }
  return false;
}

// The texts of `text` in the languages after English: its own entry, or, for a sample of a
// composed text ("LEVEL 1" in the scene), the entry of the pattern it follows, filled in. Of
// the patterns it follows, the one with the most fixed text wins ("LEVEL {0}\nCompleted" over
// "LEVEL {0}").
std::optional<StringTable::Texts> TextsOf(const std::string& text,
                                          const std::map<std::string, StringTable::Texts>& entries) {
  if (const auto it = entries.find(text); it != entries.end()) return it->second;
  const StringTable::Texts* best = nullptr;
  std::vector<std::string> bestArgs;
  size_t bestFixed = 0;
  for (const auto& [pattern, texts] : entries) {
    auto args = TextPattern::Match(pattern, text);
    if (!args) continue;
    size_t filled = 0;
    for (const std::string& arg : *args) filled += arg.size();
    if (best && text.size() - filled <= bestFixed) continue;
    best = &texts;
    bestArgs = std::move(*args);
    bestFixed = text.size() - filled;
  }
  if (!best) return std::nullopt;
  StringTable::Texts out;
  for (size_t i = 0; i < best->size(); ++i)
    if (!LocalizeString::IsBlank((*best)[i])) out[i] = TextPattern::Fill((*best)[i], bestArgs);
  return out;
}

void LocaliseTree(const Transform& t, const std::map<std::string, StringTable::Texts>& entries) {
  GameObject& obj = t.gameObject();
  const Label* label = obj.GetComponent<Label>();
  if (label && !obj.GetComponent<LocalizeString>() && ReadsWords(label->text)) {
    auto& loc = obj.AddComponent<LocalizeString>();
    loc.English = loc.Default_String = label->text;
    if (const auto texts = TextsOf(label->text, entries))
      for (size_t i = 0; i < texts->size(); ++i)
        loc.TextOf(static_cast<LocalizeString::CURRENT_LANGUAGE>(i + 1)) = (*texts)[i];
  }
  for (const Transform* child : t.children()) LocaliseTree(*child, entries);
}
}  // namespace

// Managers compose texts as they wake, before this component's turn: the language and the
// translator are ready as soon as the table exists.
StringTable::StringTable()
    : language(
          static_cast<int32_t>(LocalizeString::ChosenLanguage().value_or(LocalizeString::CURRENT_LANGUAGE::ENGLISH))) {
  TextPattern::InstallTranslator([](const std::string& pattern) {
    const StringTable* table = instance;
    return table ? table->Translate(pattern) : pattern;
  });
}

void StringTable::Awake() {
  // The player's language: read by the labels when the game starts, so a change shows at the next start.
  FieldRegistry::Add(
      "StringTable.gameLanguage", serial(), [] { return FieldValue(LocalizeString::kGameLanguage.Get()); },
      [](const FieldValue& v) -> std::string {
        const std::string* name = std::get_if<std::string>(&v.value);
        const auto& names = LocalizeString::LanguageNames();
        if (!name || (!name->empty() && std::find(names.begin(), names.end(), *name) == names.end()))
          return "a language name (ENGLISH, RUSSIA, …) or \"\" for the device's";
        LocalizeString::kGameLanguage.Set(*name);
        return "";
      });
}

std::string StringTable::DefaultPath() { return Paths::assetsPath() + "/strings/strings.json"; }

std::map<std::string, StringTable::Texts> StringTable::Load(const std::string& path) {
  const DataNode root = DataNode::LoadFile(path);
  if (!root.isObject()) throw DataError(root.Describe() + ": the string table is an object of texts");
  const auto& fields = LocalizeString::TextFieldNames();
  std::map<std::string, Texts> out;
  for (const std::string& key : root.Keys()) {
    const DataNode row = root[key];
    if (!row.isObject()) throw DataError(row.Describe() + ": an object of a text per language");
    Texts texts;
    for (const std::string& language : row.Keys()) {
      const auto it = std::find(fields.begin() + 1, fields.end(), language);
      if (it == fields.end()) throw DataError(row[language].Describe() + ": no language named '" + language + "'");
      std::string text = row[language].AsString();
      // A translation that lost or gained a place would drop a number or show a brace.
      if (TextPattern::Places(text) != TextPattern::Places(key)) {
        Log::Warning("Localisation: the " + language + " text of \"" + key + "\" has other places than the key; " +
                     "it reads in English");
        text.clear();
      }
      texts[static_cast<size_t>(it - fields.begin() - 1)] = std::move(text);
    }
    out[key] = std::move(texts);
  }
  return out;
}

std::map<std::string, StringTable::Texts> StringTable::LoadIfPresent(const std::string& path) {
  if (std::filesystem::exists(path)) return Load(path);
  Log::Warning("Localisation: no string table at " + path + "; every label keeps its English text");
  return {};
}

std::string StringTable::AllText(const std::map<std::string, Texts>& entries) {
  std::string all;
  for (const auto& [key, texts] : entries) {
    all += key;
    for (const std::string& t : texts) all += t;
  }
  return all;
}

void StringTable::Localise(Scene& scene) const {
  for (const GameObject* root : scene.RootObjects()) LocaliseTree(root->transform(), entries);
}

std::string StringTable::Translate(const std::string& pattern) const {
  if (language <= 0) return pattern;
  const auto it = entries.find(pattern);
  if (it == entries.end()) return pattern;
  const std::string& text = it->second[static_cast<size_t>(language - 1)];
  return LocalizeString::IsBlank(text) ? pattern : text;
}

bool StringTable::FirstReport(const std::string& key, int32_t language) {
  return reported.insert({key, language}).second;
}
