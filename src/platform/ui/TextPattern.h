#pragma once
// Texts composed at run time from a pattern with numbered places ("LEVEL {0}", "{0} LEFT").
// The English pattern is also the key of its translations: the game installs a translator
// that answers a pattern in the player's language, and every composed label goes through
// Format, so the engine's own overlays speak the game's language too.
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TextPattern {
 public:
  // A pattern's text in the player's language; the pattern itself when there is none.
  using Translator = std::function<std::string(const std::string& pattern)>;

  // Replaces the running engine's translator; an empty one leaves every pattern in English.
  static void InstallTranslator(Translator translator);
  static std::string Translate(const std::string& pattern);

  // The translated pattern with each {n} replaced by the n-th argument.
  static std::string Format(const std::string& pattern, std::initializer_list<std::string> args = {});
  // Only the replacement: {n} without an n-th argument, and any other brace, stay as written.
  static std::string Fill(std::string_view pattern, std::span<const std::string> args);
  // The place numbers a pattern uses, each once.
  static std::set<size_t> Places(std::string_view pattern);
  // The arguments that Fill would need to turn `pattern` into `text` ("LEVEL {0}" and
  // "LEVEL 12" give {"12"}), each place taking as few letters as it can (at least one);
  // nothing when `text` does not follow the pattern or the pattern has no place.
  static std::optional<std::vector<std::string>> Match(std::string_view pattern, std::string_view text);
};
