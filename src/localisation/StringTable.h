#pragma once
// The game's texts in its languages (assets/strings/strings.json), keyed by the English text
// as a label shows it in the scene:
//
//   {"TAP TO PLAY": {"Russia": "…", "Korea": "…", "Japan": "…", "Spain": "…", "Germany": "…",
//                    "Chinese_Simple": "…", "Chinese_Traditional": "…"}}
//
// When the scene's screens are built, Localise gives every label that reads words a
// LocalizeString with its texts from the table, so a new screen is localised by adding its
// labels' texts here. Labels without a letter (numbers, icons) are left alone.
//
// Texts composed at run time (LocalText) are keyed by their English pattern ("LEVEL {0}"); a
// translation must use the same places as its key, or it is dropped when the table is read
// and the English pattern stands. The table answers them in the language it finds when it
// is created: the player's choice, else the device's.
#include <array>
#include <map>
#include <set>
#include <string>

#include "platform/core/SceneSingleton.h"

class Scene;

class StringTable : public SceneSingleton<StringTable> {
 public:
  using Texts = std::array<std::string, 7>;  // the languages after English, in CURRENT_LANGUAGE order

  std::map<std::string, Texts> entries;
  int32_t language = 0;  // CURRENT_LANGUAGE of the composed texts, fixed when created

  StringTable();
  void Awake() override;
  // `pattern` in the table's language; the pattern itself without a translation.
  std::string Translate(const std::string& pattern) const;

  static std::string DefaultPath();
  // Throws DataError for a file that is not an object of objects of texts, or names another language.
  static std::map<std::string, Texts> Load(const std::string& path);
  // The same, but a missing file gives an empty table (the labels keep their English) and a log line.
  static std::map<std::string, Texts> LoadIfPresent(const std::string& path);
  // Every text of the table, for the fonts to carry its letters.
  static std::string AllText(const std::map<std::string, Texts>& entries);

  // Adds a LocalizeString to every label of the scene that reads words and has none.
  void Localise(Scene& scene) const;
  // True the first time a missing text of `key` in `language` is reported in this scene.
  bool FirstReport(const std::string& key, int32_t language);

 private:
  std::set<std::pair<std::string, int32_t>> reported;
};
